// The colour bar at the bottom, the palette registers and the blank margins of a clean view.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/number_text.h"
#include "screen/screen.h"

// Draws the colour bar and turns the session's colour settings into register values. The setters
// only store a value: a new palette or background shows once apply_screen_colours runs, a new
// drawing colour once the bar is redrawn. Refilling the swatches first wipes the old marker inside
// them, since XOR over it would erase it instead.
void draw_colour_bar(Program& p) {
    Session& s = p.session;
    if (s.player.drawing_only) return;
    p.pc.graphics.fill_box(0, 197, 50, 199, 0);
    p.pc.graphics.fill_box(52, 197, 102, 199, 1);
    if (s.display.mode == 1) {
        p.pc.graphics.fill_box(104, 197, 154, 199, 2);
        p.pc.graphics.fill_box(156, 197, 206, 199, 3);
    }
    // The marker is captured at start-up; before that, or for a colour without a swatch,
    // the bar is drawn without it.
    const std::vector<std::uint8_t>& marker = s.images.colour_marker;
    // The first four bytes are the image's width and height, low byte first; a zero in either
    // means there is nothing to put.
    const bool captured =
        marker.size() >= 4 && (marker[0] | marker[1]) != 0 && (marker[2] | marker[3]) != 0;
    const int swatches = s.display.mode == 1 ? 4 : 2;
    if (!captured || !(s.display.colour >= 0 && s.display.colour < swatches)) return;
    // Swatches start 52 columns apart, so colour 2 puts the marker at 114, inside the swatch from
    // 104 to 154.
    p.pc.graphics.put_block(s.display.colour * 52 + 10, 198, marker, put_xor);
}

void apply_palette(Program& p) {
    Session& s = p.session;
    const int background = to_int(s.display.background);
    // Palettes 2 and 3 are chosen by the mode control value alone, so no palette number is passed;
    // any other value goes on to set_colors.
    if (s.display.palette == 2) {
        p.pc.graphics.set_mode_control(0x0E);
        p.pc.graphics.set_colors(background, std::nullopt);
    } else if (s.display.palette == 3) {
        p.pc.graphics.set_mode_control(0xBE);
        p.pc.graphics.set_colors(background, std::nullopt);
    } else {
        p.pc.graphics.set_mode_control(0x0A);
        p.pc.graphics.set_colors(background, to_int(s.display.palette));
    }
}

void apply_screen_colours(Program& p) {
    Session& s = p.session;
    if (s.display.mode != 2) {
        apply_palette(p);
        return;
    }
    constexpr std::array<std::uint8_t, 4> mode_controls = {0x1A, 0x0A, 0x0E, 0x1A};
    // The mask keeps the index within the four entries: palette 5 uses entry 1.
    p.pc.graphics.set_mode_control(
        mode_controls[static_cast<std::size_t>(to_int(s.display.palette) & 3)]);
    p.pc.graphics.set_color_select(static_cast<std::uint8_t>(to_int(s.display.background) & 0xFF));
}

void apply_image_colours(Program& p, const std::optional<ImageColours>& colours) {
    Session& s = p.session;
    // Every mode but 2 counts as 1 here. Colours meant for the other mode leave the settings and
    // registers untouched.
    if (!colours || colours->mode != (s.display.mode == 2 ? 2 : 1)) return;
    s.display.palette = static_cast<float>(colours->palette);
    s.display.background = static_cast<float>(colours->background);
    apply_screen_colours(p);
}

// Clears a frame around the picture; with x_max at 319, columns 3 to 317 and rows 3 to 195 stay.
void blank_margins(Program& p) {
    Session& s = p.session;
    const int right = s.display.x_max;
    p.pc.graphics.fill_box(0, 0, 2, 199, 0);
    p.pc.graphics.fill_box(2, 196, right, 199, 0);
    p.pc.graphics.fill_box(right - 1, 0, right, 196, 0);
    p.pc.graphics.fill_box(0, 0, right, 2, 0);
    if (s.cursor.coordinate_display) {
        // Fifteen blanks of 8 pixels reach only column 119 and row 7, so the border lines at
        // column 128 and row 8 are erased separately.
        p.pc.graphics.draw_line(128, 1, 128, 8, 0);
        p.pc.graphics.draw_line(128, 8, 2, 8, 0);
        p.pc.text.locate(1, 1);
        p.pc.text.print_text(std::string(15, ' '), true);
    }
}

void set_drawing_colour(Session& s, int colour) {
    s.display.colour = colour;
}
void set_background(Session& s, float background) {
    s.display.background = background;
}
void set_palette(Session& s, float palette) {
    s.display.palette = palette;
}
// From here on draw_colour_bar returns at once, but a bar already on the screen stays until
// something clears it.
void show_drawing_only(Session& s) {
    s.player.drawing_only = true;
}

// The cursor is put by XOR, so it must not be showing when this is called, or it would vanish.
void show_interface(Program& p) {
    draw_colour_bar(p);
    show_coordinates(p);
    show_cursor(p);
}
