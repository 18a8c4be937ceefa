// The graphics cursor's XOR image: drawn once it shows, drawn again it is gone.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/number_text.h"
#include "screen/screen.h"

void xor_cursor_at(Program& p, float x, float y) {
    const std::vector<std::uint8_t>& sprite = p.session.images.cursor_sprite;
    // The text screen has no picture to mark, and an image not captured yet has nothing to put.
    if (p.pc.graphics.screen_mode() == 0 || sprite.size() < 4) return;
    const int width_bits = sprite[0] | sprite[1] << 8;
    const int rows = sprite[2] | sprite[3] << 8;
    const int row_bytes = (width_bits + 7) / 8;
    if (width_bits == 0 || rows == 0 ||
        4 + static_cast<std::size_t>(rows * row_bytes) > sprite.size())
        return;
    // A replayed point may lie far off the screen: the corner is worked out in 64 bits.
    const long long left = to_int(x - 2), top = to_int(y - 2);
    // The image keeps its two-bit layout in 640x200, where it is 10 pixels wide: at the right
    // bound it reaches past the edge, and a block must lie on the screen. Only the part that
    // fits is drawn; drawing the same again still restores it.
    const int bits_per_pixel = p.pc.graphics.screen_mode() == 2 ? 1 : 2;
    const long long screen_width = p.pc.graphics.screen_mode() == 2 ? 640 : 320;
    const long long room_bits = (screen_width - std::max(left, 0LL)) * bits_per_pixel;
    const long long room_rows = 200 - std::max(top, 0LL);
    // Wholly past the right or bottom edge (a replayed point off a narrower screen): nothing
    // of it shows, and a block put there would be refused.
    if (room_bits <= 0 || room_rows <= 0) return;
    if (width_bits <= room_bits && rows <= room_rows) {
        p.pc.graphics.put_block(static_cast<int>(left), static_cast<int>(top), sprite, put_xor);
        return;
    }
    const int kept_bits = static_cast<int>(std::min<long long>(width_bits, room_bits));
    const int kept_rows = static_cast<int>(std::min<long long>(rows, room_rows));
    const int kept_row_bytes = (kept_bits + 7) / 8;
    const auto last_byte_mask = static_cast<std::uint8_t>(0xFF << (kept_row_bytes * 8 - kept_bits));
    std::vector<std::uint8_t> clipped(4 + static_cast<std::size_t>(kept_rows * kept_row_bytes));
    clipped[0] = static_cast<std::uint8_t>(kept_bits);
    clipped[1] = static_cast<std::uint8_t>(kept_bits >> 8);
    clipped[2] = static_cast<std::uint8_t>(kept_rows);
    for (int row = 0; row < kept_rows; ++row) {
        for (int i = 0; i < kept_row_bytes; ++i) {
            std::uint8_t byte = sprite[static_cast<std::size_t>(4 + row * row_bytes + i)];
            if (i == kept_row_bytes - 1) byte &= last_byte_mask;
            clipped[static_cast<std::size_t>(4 + row * kept_row_bytes + i)] = byte;
        }
    }
    p.pc.graphics.put_block(static_cast<int>(left), static_cast<int>(top), clipped, put_xor);
}

void show_cursor(Program& p) {
    xor_cursor_at(p, p.session.cursor.x, p.session.cursor.y);
}

// The video image is 640x400: two rows to an emulated row, one or two columns to a pixel.
std::optional<PointerPoint> pointer_pixel(const Session& s, std::string_view key) {
    const std::optional<PointerPoint> at = pointer_point(key);
    if (!at) return std::nullopt;
    const int width = s.display.x_max >= 639 ? 640 : 320;
    return PointerPoint{at->x * width / 640, at->y / 2};
}

void set_cursor(Session& s, float x, float y) {
    s.cursor.x = x;
    s.cursor.y = y;
}

void set_cursor_shown(Session& s, float x, float y) {
    s.cursor.shown_x = x;
    s.cursor.shown_y = y;
}

void set_reference(Session& s, float x, float y) {
    s.cursor.ref_x = x;
    s.cursor.ref_y = y;
}
