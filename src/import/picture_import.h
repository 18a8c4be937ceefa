#pragma once
// A picture made into a screen image: the look and the dither chosen by the error as seen.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "import/dither.h"
#include "import/picture_file.h"
#include "import/screen_looks.h"

struct PictureChoice {
    int mode = 1;
    std::optional<Dither> dither;   // none given: the best-scoring one
    std::optional<int> palette;     // none given: every one the mode allows
    std::optional<int> background;  // the same
};

struct ImportedScreen {
    ScreenLook look;
    Dither dither = Dither::floyd;
    double error = 0;                  // mean OKLab distance of the blurred pictures
    std::vector<std::uint8_t> values;  // look.width x 200
    DisplayMemory memory{};
};

// The picture's fit to the screen at the width the look needs, made once for each width.
class FittedPictures {
  public:
    explicit FittedPictures(const Picture& picture) : picture_(picture) {}
    const ScreenPicture& at_width(int width);
    const std::vector<Lab>& blurred_at_width(int width);

  private:
    const Picture& picture_;
    std::optional<ScreenPicture> fitted_[2];
    std::optional<std::vector<Lab>> blurred_[2];
};

// The error as seen of values shown in the look.
double seen_error(FittedPictures& fitted, const ScreenLook& look,
                  const std::vector<std::uint8_t>& values);

// The looks the choice allows, in the order they are tried; empty when a given palette or
// background does not exist in the mode.
std::vector<ScreenLook> looks_for(const PictureChoice& choice);

ImportedScreen import_picture(const Picture& picture, const PictureChoice& choice);

// The colours of a look as light, one for each pixel value.
std::vector<Linear> look_light(const ScreenLook& look);
