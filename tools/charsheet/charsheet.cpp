// Shows the whole 8x8 character set as a PNG, to look at the glyphs as the user sees them:
//   charsheet OUT.png [mode]   mode 1 (320x200, the default), 2 (640x200) or 0 (text)
// Sixteen rows of sixteen characters, then a framed box of single and double lines and the
// shades and blocks side by side, so that joins between cells show.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/headless_host.h"
#include "platform/pc_services.h"
#include "platform/render.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: charsheet OUT.png [mode]\n");
        return 2;
    }
    const int mode = argc > 2 ? std::atoi(argv[2]) : 1;
    if (mode < 0 || mode > 2) {
        std::fprintf(stderr, "charsheet: mode is 0, 1 or 2\n");
        return 2;
    }
    HeadlessHost host{{}};
    Machine machine;
    PcServices pc{host, machine};
    pc.graphics.set_screen_mode(mode);
    if (mode == 0) pc.graphics.set_text_colors(15, 1);
    // Two columns a character in 320x200 leave a gap between cells; the wider modes also show
    // each row once more without gaps.
    for (int row = 0; row < 16; ++row) {
        pc.text.locate(row + 1, 1);
        std::string spaced, packed;
        for (int column = 0; column < 16; ++column) {
            const char ch = static_cast<char>(row * 16 + column);
            spaced += ch;
            spaced += ' ';
            packed += ch;
        }
        pc.text.print_text(spaced);
        if (mode != 1) pc.text.print_text("  " + packed);
    }
    const char* box[] = {
        "\xC9\xCD\xCD\xD1\xCD\xCD\xBB \xDA\xC4\xC4\xD2\xC4\xC4\xBF \xB0\xB1\xB2\xDB",
        "\xBA  \xB3  \xBA \xB3  \xBA  \xB3 \xB0\xB1\xB2\xDB",
        "\xC7\xC4\xC4\xC5\xC4\xC4\xB6 \xC6\xCD\xCD\xCE\xCD\xCD\xB5 \xDC\xDC\xDF\xDF",
        "\xBA  \xB3  \xBA \xB3  \xBA  \xB3 \xDD\xDE\xDD\xDE",
        "\xC8\xCD\xCD\xCF\xCD\xCD\xBC \xC0\xC4\xC4\xD0\xC4\xC4\xD9 \xFE\xFE\xFE\xFE"};
    for (int i = 0; i < 5; ++i) {
        pc.text.locate(18 + i, 2);
        pc.text.print_text(box[i]);
    }
    if (!write_png(argv[1], render_video(pc.graphics.adapter(), true))) {
        std::fprintf(stderr, "charsheet: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
