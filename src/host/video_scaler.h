#pragma once
// The 640x400 video image scaled into a window-sized picture on the CPU, for windows without a GPU:
// the same picture the GPU path shows (smooth: nearest to the integer prescale, then linear;
// sharp: nearest), computed per window pixel from precomputed taps, so any rectangle of the
// window is redrawn alone with exactly the pixels a whole redraw gives. A blinking cursor then
// costs the few pixels around it instead of the whole window.
#include <cstdint>
#include <vector>

#include "host/video_layout.h"

struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelArea&) const = default;
};

// The smallest area holding every pixel that differs between two images of 640x400.
PixelArea changed_area(const std::uint32_t* before, const std::uint32_t* after);

class VideoScaler {
  public:
    VideoScaler(const VideoLayout& layout, Scaling scaling);
    const VideoLayout& layout() const { return layout_; }
    Scaling scaling() const { return scaling_; }
    // The window pixels that show anything of the image area.
    PixelArea window_area(const PixelArea& image_area) const;
    // Draws the window pixels of the area (clipped to the picture) from the image into a
    // window-sized picture of the given width in pixels.
    void draw(const std::uint32_t* image, const PixelArea& area, std::uint32_t* window,
              int window_width) const;

  private:
    // One window column or row: the two image columns or rows it blends, and the weight of
    // the second in 256ths.
    struct Tap {
        int first, second, weight;
    };
    static std::vector<Tap> taps(int length, int image_length, int prescale, Scaling scaling);
    VideoLayout layout_;
    Scaling scaling_;
    std::vector<Tap> columns_, rows_;
};
