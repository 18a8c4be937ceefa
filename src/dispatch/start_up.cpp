// Start-up: the first screen, the three captured interface images, the logo and the notice.
#include <cstdio>

#include "commands/commands.h"
#include "dispatch/dispatch.h"
#include "files/files.h"
#include "frame/frame.h"
#include "help/help.h"
#include "platform/number_text.h"
#include "player/player.h"
#include "screen/screen.h"

namespace {

// Fault locations of the start-up steps that touch the disk.
constexpr int first_logo_location = 1010;
constexpr int second_logo_location = 1020;

// The cursor square, the action-menu highlight bar and the colour marker are drawn once and
// kept as blocks, so that later commands only put them.
void capture_interface_images(Program& p) {
    Session& s = p.session;
    p.pc.graphics.draw_macro("BM 163,102 L4U4R4D4");
    p.pc.graphics.get_block(159, 98, 163, 102, s.images.cursor_sprite);
    p.pc.graphics.fill_box(0, 0, 48, 10, 3);
    p.pc.graphics.get_block(0, 0, 48, 10, s.images.menu_highlight);
    p.pc.graphics.draw_line(0, 11, 10, 11, 3);
    p.pc.graphics.get_block(0, 11, 30, 11, s.images.colour_marker);
}

void load_logo(Program& p, const char* name, int offset, int location) {
    try {
        at_location(location, [&] { p.pc.files.load_screen_image(name, offset); });
    } catch (const Fault& fault) {
        // Nothing can go on without the logo: say which file failed, then end as on any
        // fault nothing handles.
        std::fprintf(stderr, "cgadraw: cannot load the logo picture %s: %s\n", name,
                     fault_message(fault.code).c_str());
        p.pc.text.locate(12, 1);
        p.pc.text.print_text(name);
        p.pc.text.print_text(": ");
        p.pc.text.print_text(fault_message(fault.code), true);
        throw;
    }
}

// Sixteen bars sweep the logo band, each flashing a random colour before it goes black.
void logo_wipe(Program& p) {
    for (int x = 0; x <= 300; x += 20) {
        p.pc.graphics.fill_box(x, 50, x + 20, 150, to_int(4 * p.pc.random.next_unit()));
        // A short pause so the sweep can be seen; headless time is virtual.
        p.pc.host.wait_until(p.pc.host.now_ticks() + 0.5, p.pc.graphics.adapter());
        p.pc.graphics.fill_box(x, 50, x + 20, 150, 0);
    }
}

// A screen image by its extension, else a vector file.
void open_at_start(Program& p, const std::string& name) {
    const bool screen_image = name.size() > 4 && name.compare(name.size() - 4, 4, ".BSC") == 0;
    if (screen_image)
        load_screen_file(p, name);
    else
        load_vector_chain(p, name);
}

}  // namespace

void start_up(Program& p, RecoveryCopy* recovery, const std::string& open) {
    p.session = Session{};

    // A default Session is the start-up state: background 8, cursor, reference point and frame
    // at the centre, the list's first element its header.
    set_display_mode(p, 1);
    p.pc.graphics.clear_screen();
    p.pc.graphics.set_colors(8, 0);

    capture_interface_images(p);

    p.pc.graphics.clear_screen();
    show_cursor(p);
    draw_colour_bar(p);
    show_coordinates(p);

    load_logo(p, "KOLTLOGO.1", 2037, first_logo_location);
    load_logo(p, "KOLTLOGO.2", 10269, second_logo_location);
    set_key_text(p.session, std::string(1, p.pc.text.wait_key()));
    logo_wipe(p);
    show_start_notice(p);
    show_default_drive(p);
    const bool recovered = recovery && offer_recovery(p, *recovery);
    if (!open.empty() && recovered)
        p.pc.host.report(open + " not opened: the recovered drawing is in hand");
    else if (!open.empty())
        open_at_start(p, open);
    main_loop(p, recovery);
}
