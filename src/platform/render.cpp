// Display memory and registers to the picture: a pure function, redone whenever either changes.
#include "platform/render.h"

#include <algorithm>
#include <array>

#include "platform/char_font.h"

namespace {

// Indexed by colour number: bit 0 adds blue, bit 1 green, bit 2 red and bit 3 brightness. Entry 6
// breaks the pattern with a halved green, which makes it brown.
constexpr std::array<std::uint32_t, 16> colours = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Mode control bits.
constexpr std::uint8_t text_80_columns = 0x01;
constexpr std::uint8_t graphics_bit = 0x02;
constexpr std::uint8_t burst_off = 0x04;
constexpr std::uint8_t video_on = 0x08;
constexpr std::uint8_t high_resolution = 0x10;
constexpr std::uint8_t blink_enabled = 0x20;

// The four colours of 320x200 pixel values 0..3 under the current registers.
std::array<std::uint32_t, 4> four_colour_set(const Adapter& adapter) {
    const int select = adapter.color_select;
    const int bright = (select & 0x10) ? 8 : 0;
    // The low three bits of the colour numbers for pixel values 1 to 3; bright then adds 8. A
    // select of 0x31 with burst on gives colours 1, 11, 13 and 15. The burst_off bit is tested
    // first, so with it set bit 0x20 has no effect.
    std::array<int, 3> set = {2, 4, 6};
    if (adapter.mode_control & burst_off)
        set = {3, 4, 7};
    else if (select & 0x20)
        set = {3, 5, 7};
    return {colours[select & 0x0F], colours[set[0] + bright], colours[set[1] + bright],
            colours[set[2] + bright]};
}

// Each 640-pixel output row is shown twice (the picture is 200 or 25x8 lines high).
void double_row(std::uint32_t* row) {
    // Copies a finished row over the one below it, so row must not be the last row of the image
    // and must be complete before the call.
    std::copy(row, row + video_width, row + video_width);
}

void render_four_colour(const Adapter& adapter, std::uint32_t* out) {
    const auto set = four_colour_set(adapter);
    for (int y = 0; y < 200; ++y) {
        const std::uint8_t* line = adapter.memory.data() + scan_line_offset(y);
        std::uint32_t* row = out + 2 * y * video_width;
        for (int b = 0; b < 80; ++b) {
            const int byte = line[b];
            for (int p = 0; p < 4; ++p) {
                // The leftmost pixel sits in the top two bits: byte 0x1B gives the values 0, 1, 2,
                // 3 from left to right.
                const std::uint32_t c = set[(byte >> (6 - 2 * p)) & 3];
                row[8 * b + 2 * p] = c;
                row[8 * b + 2 * p + 1] = c;
            }
        }
        double_row(row);
    }
}

void render_two_colour(const Adapter& adapter, std::uint32_t* out) {
    const std::uint32_t lit = colours[adapter.color_select & 0x0F];
    for (int y = 0; y < 200; ++y) {
        const std::uint8_t* line = adapter.memory.data() + scan_line_offset(y);
        std::uint32_t* row = out + 2 * y * video_width;
        for (int b = 0; b < 80; ++b) {
            const int byte = line[b];
            // One bit a pixel, bit 7 leftmost. Clear bits are black whatever the registers say;
            // colour select only picks the lit colour.
            for (int p = 0; p < 8; ++p) row[8 * b + p] = ((byte >> (7 - p)) & 1) ? lit : 0;
        }
        double_row(row);
    }
}

// Text cells in this mode: how many to a row and how wide each is in the image.
struct CellGrid {
    int columns;
    int cell_width;
};

// In graphics modes the high resolution bit decides the width and the 80 column bit is ignored, so
// draw_cursor can use the same grid over graphics as over text.
CellGrid cell_grid(std::uint8_t control) {
    const bool narrow_cells =
        (control & graphics_bit) ? (control & high_resolution) : (control & text_80_columns);
    return narrow_cells ? CellGrid{80, 8} : CellGrid{40, 16};
}

void render_text(const Adapter& adapter, bool blink_on, std::uint32_t* out) {
    const auto [columns, cell_width] = cell_grid(adapter.mode_control);
    const bool wide = cell_width == 16;  // 40 columns
    const bool blinking = adapter.mode_control & blink_enabled;
    for (int cell_row = 0; cell_row < 25; ++cell_row) {
        // A cell is two bytes, character then attribute, so a text row takes 160 bytes in 80
        // columns and 80 bytes in 40.
        const std::uint8_t* cells = adapter.memory.data() + 2 * cell_row * columns;
        std::uint32_t* top = out + 16 * cell_row * video_width;
        for (int column = 0; column < columns; ++column) {
            const std::uint8_t attribute = cells[2 * column + 1];
            const auto& glyph = char_glyph(cells[2 * column]);
            // With blinking enabled, attribute bit 7 is the blink flag and leaves only eight
            // backgrounds. Attribute 0x9E is then colour 14 on 1, drawn as plain background in the
            // off phase; with blinking disabled it is a steady 14 on 9.
            const std::uint32_t back =
                colours[blinking ? (attribute >> 4) & 7 : (attribute >> 4) & 15];
            const std::uint32_t fore =
                blinking && (attribute & 0x80) && !blink_on ? back : colours[attribute & 15];
            for (int line = 0; line < 8; ++line) {
                std::uint32_t* pixel = top + 2 * line * video_width + column * cell_width;
                const int bits = glyph[line];
                for (int p = 0; p < cell_width; ++p)
                    pixel[p] = ((bits << (wide ? p / 2 : p)) & 0x80) ? fore : back;
            }
        }
        // Doubling waits until the whole text row is drawn, because it copies the full image width
        // and not one cell.
        for (int line = 0; line < 8; ++line) double_row(top + 2 * line * video_width);
    }
}

// The cursor is an underline on the last two of the cell's eight lines, as a PC's line input
// shows it: in text mode in the cell's foreground, in graphics in the colour text is drawn in.
constexpr int cursor_first_line = 6;

void draw_cursor(const Adapter& adapter, std::uint32_t* out) {
    const std::uint8_t control = adapter.mode_control;
    const CellGrid grid = cell_grid(control);
    const int row = adapter.cursor_row, column = adapter.cursor_column;
    // A cursor outside the grid is not drawn. The check also keeps the attribute lookup and the
    // pixel writes below within the current text page and image.
    if (row < 0 || row >= 25 || column < 0 || column >= grid.columns) return;
    std::uint32_t colour;
    if (!(control & graphics_bit))
        colour = colours[adapter.memory[2 * (row * grid.columns + column) + 1] & 15];
    else if (control & high_resolution)
        colour = colours[adapter.color_select & 0x0F];
    else
        colour = four_colour_set(adapter)[3];
    for (int line = cursor_first_line; line < 8; ++line) {
        std::uint32_t* pixel = out + (16 * row + 2 * line) * video_width + column * grid.cell_width;
        std::fill(pixel, pixel + grid.cell_width, colour);
        std::fill(pixel + video_width, pixel + video_width + grid.cell_width, colour);
    }
}

}  // namespace

std::uint32_t standard_colour(int index) {
    // Only the low four bits count, so an index outside 0 to 15 wraps: 16 gives colour 0.
    return colours[index & 15];
}

// Whichever branch runs writes the full 640x400 pixels, so out may hold an old picture on entry.
void render_video_into(const Adapter& adapter, bool blink_on, std::uint32_t* out) {
    const std::uint8_t control = adapter.mode_control;
    if (!(control & video_on))
        std::fill(out, out + video_width * video_height, 0u);
    else if (!(control & graphics_bit))
        render_text(adapter, blink_on, out);
    else if (control & high_resolution)
        render_two_colour(adapter, out);
    else
        render_four_colour(adapter, out);
    // Comes last because the underline overwrites picture pixels. The cursor follows blink_on even
    // when the mode's blink bit is clear, since that bit only affects text attributes.
    if ((control & video_on) && adapter.cursor_shown && blink_on) draw_cursor(adapter, out);
}

std::vector<std::uint32_t> render_video(const Adapter& adapter, bool blink_on) {
    std::vector<std::uint32_t> pixels(video_width * video_height);
    render_video_into(adapter, blink_on, pixels.data());
    return pixels;
}
