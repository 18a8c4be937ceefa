// Shows every character of each stroke font at a letter height, to look at the fonts as the
// user sees them:
//   fontsheet OUT_DIR [FONT_HOME [HEIGHT...]]     writes OUT_DIR/FONT_<n>_<height>px.png
// for the fonts 1..5 at 8, 24 and 100 pixels (or the heights given), drawn in 320x200 by the
// program's own stroke interpreter, one font unit as wide as it is high, each screen pixel one
// pixel of the sheet. A sheet that needs more than one screen shows its screens four side by side,
// row after row.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "platform/render.h"
#include "session/program.h"
#include "text/text.h"

namespace {

// Letters, digits, signs and the four characters after ASCII, then words whose letters are
// easily taken for one another.
const char* const sheet_lines[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
    "abcdefghijklmnopqrstuvwxyz",
    "0123456789",
    "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
    "\x7f\x80\x81\x82",
    "Quick Zebra 1986 Il1i! j] B8S",
};

constexpr int screen_columns = 4;
constexpr int screen_width = 320, screen_height = 200;
constexpr int between_screens = 2;  // grey between neighbouring screens

using Screen = std::vector<std::uint32_t>;  // one 320x200 screen, a pixel each

struct SheetWriter {
    HeadlessHost host{{}};
    Machine machine;
    Program program{host, machine};
    PcServices& pc = program.pc;
    std::vector<Screen> screens;

    void new_screen() {
        pc.graphics.set_screen_mode(1);
        pc.graphics.clear_screen();
    }
    // The rendered frame shows each pixel as 2x2: one of each is kept.
    void keep_screen() {
        const std::vector<std::uint32_t> frame = render_video(pc.graphics.adapter(), true);
        Screen screen(static_cast<std::size_t>(screen_width) * screen_height);
        for (int y = 0; y < screen_height; ++y) {
            for (int x = 0; x < screen_width; ++x) {
                screen[static_cast<std::size_t>(y * screen_width + x)] =
                    frame[static_cast<std::size_t>(2 * y * video_width + 2 * x)];
            }
        }
        screens.push_back(screen);
    }

    void draw(int height) {
        Session& s = program.session;
        const float scale = static_cast<float>(height) / static_cast<float>(s.text.cell_height);
        const float advance = static_cast<float>(s.text.cell_width) * scale;
        const int gap = std::max(2, height / 4);
        new_screen();
        float x = 2, baseline = static_cast<float>(height + 1);
        for (const char* line : sheet_lines) {
            for (const char* c = line; *c; ++c) {
                if (x + advance > 318) x = 2, baseline += static_cast<float>(height + gap);
                if (baseline > 198) {
                    keep_screen();
                    new_screen();
                    baseline = static_cast<float>(height + 1);
                }
                s.text.origin_x = x;
                s.text.origin_y = baseline;
                s.text.scale_x = s.text.scale_y = scale;
                s.text.angle = 0;
                draw_text(program, std::string(1, *c));
                x += advance;
            }
            x = 2;
            baseline += static_cast<float>(height + gap);
        }
        keep_screen();
    }

    bool write(const std::string& path) const {
        const int across = std::min<int>(screen_columns, static_cast<int>(screens.size()));
        const int down = (static_cast<int>(screens.size()) + across - 1) / across;
        const int width = across * (screen_width + between_screens) - between_screens;
        const int rows = down * (screen_height + between_screens) - between_screens;
        std::vector<std::uint32_t> sheet(static_cast<std::size_t>(width) * rows, 0x555555);
        for (std::size_t i = 0; i < screens.size(); ++i) {
            const int left = static_cast<int>(i) % across * (screen_width + between_screens);
            const int top = static_cast<int>(i) / across * (screen_height + between_screens);
            for (int y = 0; y < screen_height; ++y) {
                std::copy_n(screens[i].begin() + static_cast<std::ptrdiff_t>(y) * screen_width,
                            screen_width,
                            sheet.begin() + static_cast<std::ptrdiff_t>(top + y) * width + left);
            }
        }
        return write_png(path.c_str(), width, rows, sheet);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fontsheet OUT_DIR [FONT_HOME [HEIGHT...]]\n");
        return 2;
    }
    const std::string out_dir = argv[1];
    const std::string home = argc > 2 ? argv[2] : "data";
    std::vector<int> heights;
    for (int i = 3; i < argc; ++i) heights.push_back(std::atoi(argv[i]));
    if (heights.empty()) heights = {8, 24, 100};
    for (const int height : heights) {
        if (height < 1 || height > 190) {
            std::fprintf(stderr, "fontsheet: a height is 1 to 190 pixels\n");
            return 2;
        }
    }
    for (const char* font : {"1", "2", "3", "4", "5"}) {
        for (const int height : heights) {
            SheetWriter sheet;
            sheet.pc.files.disk().set_home({home});
            Session& s = sheet.program.session;
            // A one-pixel blank cursor image: the interpreter's cursor redraw changes nothing.
            s.images.cursor_sprite = {2, 0, 1, 0, 0};
            s.display.colour = 3;
            try {
                load_font(sheet.program, font, FontUse::entry);
            } catch (const Fault& fault) {
                std::fprintf(stderr, "fontsheet: FONT.%s in %s: fault %d\n", font, home.c_str(),
                             fault.code);
                return 1;
            }
            sheet.draw(height);
            const std::string path =
                out_dir + "/FONT_" + font + "_" + std::to_string(height) + "px.png";
            if (!sheet.write(path)) {
                std::fprintf(stderr, "fontsheet: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
