#pragma once
// A picture fitted to the screen as seen: 4:3, letterboxed, resampled to the mode's pixels
// (not square: 320x200 pixels are 5:6 as seen, 640x200 ones 5:12) in linear light.
#include <vector>

#include "import/oklab.h"
#include "import/picture_file.h"

struct ScreenPicture {
    int width = 320, height = 200;
    int left = 0, top = 0, right = 320, bottom = 200;  // the picture's part, the rest is bars
    std::vector<Linear> pixels;                        // width x height, bars black

    Linear at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Where a picture of that size lies on a screen `width` pixels wide.
ScreenPicture fitted_frame(int picture_width, int picture_height, int width);

// The picture resampled with a cubic (Catmull-Rom) filter widened to the reduction.
ScreenPicture fit_to_screen(const Picture& picture, int width);

// The screen's own pixels (values into colours) as a ScreenPicture of the same frame.
ScreenPicture shown_picture(const ScreenPicture& frame, const std::vector<std::uint8_t>& values,
                            const std::vector<Linear>& colours);

// Gaussian blur with sigma 1 screen pixel, then OKLab: the picture as the eye takes it in.
std::vector<Lab> blurred_lab(const ScreenPicture& picture);

// Mean OKLab distance over the whole screen: bars shown in the background colour count
// against it, as they would be seen.
double mean_distance(const ScreenPicture& frame, const std::vector<Lab>& a,
                     const std::vector<Lab>& b);
