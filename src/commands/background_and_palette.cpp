// Shift-F1 steps the background colour, Shift-F2 the palette, both by writing the adapter.
#include "commands/commands.h"
#include "platform/number_text.h"
#include "screen/screen.h"

void change_background(Program& p) {
    Session& s = p.session;
    if (s.display.mode == 2) {
        // In 640x200 the colour select register picks the colour of the lit pixels.
        set_background(s, s.display.background >= 255 ? 0 : s.display.background + 1);
        p.pc.graphics.set_color_select(static_cast<std::uint8_t>(to_int(s.display.background)));
        return;
    }
    set_background(s, s.display.background >= 31 ? 0 : s.display.background + 1);
    p.pc.graphics.set_colors(to_int(s.display.background), std::nullopt);
}

void change_palette(Program& p) {
    Session& s = p.session;
    set_palette(s, s.display.palette >= 3 ? 0 : s.display.palette + 1);
    const int palette = to_int(s.display.palette);
    if (s.display.mode == 2) {
        switch (palette) {
            case 0:
                p.pc.graphics.set_mode_control(0x1A);
                p.pc.graphics.set_color_select(0x07);
                break;
            case 1:
                p.pc.graphics.set_mode_control(0x0A);
                break;
            case 2:
                p.pc.graphics.set_mode_control(0x0E);
                break;
            default:
                p.pc.graphics.set_mode_control(0x1A);
                break;
        }
        return;
    }
    switch (palette) {
        case 2:
            p.pc.graphics.set_mode_control(0x0E);
            break;  // colour burst off: the third palette
        case 3:
            p.pc.graphics.set_mode_control(0xBE);
            break;  // the picture shown as 640x200
        default:
            p.pc.graphics.set_mode_control(0x0A);
            p.pc.graphics.set_colors(std::nullopt, palette);
            break;
    }
}
