// Makes the program's icon from its own start-up logo: the framed picture of the logo as it
// shows on the 4:3 screen, written as a 256x256 PNG and as an SVG of the logo's pixels.
//
//   iconmake DATA_FOLDER ICON.png ICON.svg
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dispatch/dispatch.h"
#include "host/headless_host.h"
#include "platform/render.h"

namespace {

// The framed picture of the logo with a margin of its background, in emulated pixels (320x200,
// each pixel 1.2 times as high as wide on the 4:3 screen): nearly square as seen.
constexpr int left = 16, top = 57, width = 105, height = 87;
constexpr double pixel_height = 1.2;
constexpr int icon_size = 256;

// The screen as the start-up leaves it at the logo, one colour per emulated pixel.
std::vector<std::uint32_t> logo_screen(const std::filesystem::path& data) {
    HeadlessHost host({});
    Machine machine;
    machine.disk.set_home({data});
    Program program{host, machine};
    try {
        start_up(program);
    } catch (const RunEnded&) {  // waiting at the logo for a key
    }
    const std::vector<std::uint32_t> video = render_video(program.pc.graphics.adapter(), true);
    std::vector<std::uint32_t> screen(320 * 200);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            screen[static_cast<std::size_t>(y * 320 + x)] =
                video[static_cast<std::size_t>(y * 2 * video_width + x * 2)];
    return screen;
}

std::uint32_t at(const std::vector<std::uint32_t>& screen, int x, int y) {
    return screen[static_cast<std::size_t>((top + y) * 320 + left + x)];
}

// Each icon pixel the average of a 4x4 grid of samples of the picture as seen, centred.
std::vector<std::uint32_t> icon_pixels(const std::vector<std::uint32_t>& screen) {
    const double scale = icon_size / std::max<double>(width, height * pixel_height);
    const double shown_w = width * scale, shown_h = height * pixel_height * scale;
    const double off_x = (icon_size - shown_w) / 2, off_y = (icon_size - shown_h) / 2;
    const std::uint32_t background = at(screen, 0, 0);
    std::vector<std::uint32_t> icon;
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) {
            unsigned sum[3] = {0, 0, 0};
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const double px = (x + (sx + 0.5) / 4 - off_x) / scale;
                    const double py = (y + (sy + 0.5) / 4 - off_y) / (scale * pixel_height);
                    const bool inside = px >= 0 && py >= 0 && px < width && py < height;
                    const std::uint32_t c =
                        inside ? at(screen, static_cast<int>(px), static_cast<int>(py))
                               : background;
                    for (int i = 0; i < 3; ++i) sum[i] += (c >> (16 - 8 * i)) & 0xFF;
                }
            icon.push_back(((sum[0] / 16) << 16) | ((sum[1] / 16) << 8) | (sum[2] / 16));
        }
    return icon;
}

std::string colour_text(std::uint32_t c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(c));
    return text;
}

// One rectangle for each run of a colour in a row, over the background's square.
std::string icon_svg(const std::vector<std::uint32_t>& screen) {
    const double shown_h = height * pixel_height;
    const double side = std::max<double>(width, shown_h);
    const std::uint32_t background = at(screen, 0, 0);
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 " +
        std::to_string(side) + " " + std::to_string(side) + "\" shape-rendering=\"crispEdges\">\n";
    svg += "<rect width=\"" + std::to_string(side) + "\" height=\"" + std::to_string(side) +
           "\" fill=\"" + colour_text(background) + "\"/>\n";
    char transform[96];
    std::snprintf(transform, sizeof transform, "<g transform=\"translate(%g %g) scale(1 %g)\">\n",
                  (side - width) / 2, (side - shown_h) / 2, pixel_height);
    svg += transform;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width;) {
            const std::uint32_t c = at(screen, x, y);
            int end = x + 1;
            while (end < width && at(screen, end, y) == c) ++end;
            if (c != background)
                svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
                       "\" width=\"" + std::to_string(end - x) + "\" height=\"1\" fill=\"" +
                       colour_text(c) + "\"/>\n";
            x = end;
        }
    return svg + "</g>\n</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: iconmake DATA_FOLDER ICON.png ICON.svg\n");
        return 2;
    }
    const std::vector<std::uint32_t> screen = logo_screen(argv[1]);
    if (!write_png(argv[2], icon_size, icon_size, icon_pixels(screen))) {
        std::fprintf(stderr, "iconmake: cannot write %s\n", argv[2]);
        return 1;
    }
    std::ofstream svg(argv[3], std::ios::binary);
    svg << icon_svg(screen);
    svg.close();
    if (!svg) {
        std::fprintf(stderr, "iconmake: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
