#pragma once
// A program on the headless host, driven by a key script, with the cursor image, the menu
// bar and the colour marker captured as start-up captures them, for calling commands directly.
#include <algorithm>
#include <string>

#include "host/headless_host.h"
#include "host/key_script.h"
#include "screen/screen.h"

struct CommandFixture {
    HeadlessHost host;
    Machine machine;
    Program program;
    PcServices& pc;

    explicit CommandFixture(const std::string& script = "")
        : host(parse_key_script(script)), program(host, machine), pc(program.pc) {
        Session& s = program.session;
        pc.graphics.set_screen_mode(1);
        pc.graphics.draw_macro("BM 163,102 L4U4R4D4");
        pc.graphics.get_block(159, 98, 163, 102, s.images.cursor_sprite);
        pc.graphics.fill_box(0, 0, 48, 10, 3);
        pc.graphics.get_block(0, 0, 48, 10, s.images.menu_highlight);
        pc.graphics.draw_line(0, 11, 10, 11, 3);
        pc.graphics.get_block(0, 11, 30, 11, s.images.colour_marker);
        pc.graphics.clear_screen();
    }
    Session& s() { return program.session; }
    // The variable cursor's frame, live and shown alike.
    void frame(float left, float top, float right, float bottom) {
        Session& f = program.session;
        f.frame.left = f.frame.shown_left = left;
        f.frame.top = f.frame.shown_top = top;
        f.frame.right = f.frame.shown_right = right;
        f.frame.bottom = f.frame.shown_bottom = bottom;
    }
    // Puts the cursor image on the picture, as it stands between commands.
    void show() { show_cursor(program); }
    long tones(const std::string& line) const {
        const auto& log = host.sound_log();
        return std::count(log.begin(), log.end(), line);
    }
};
