// Picture blocks: a rectangle of display memory copied out bit for bit, and combined back.
// Both modes have 640 bits a scan line, so the work is on bits, not pixels: a block taken
// in one mode can be put in the other.
#include <algorithm>

#include "platform/display_services.h"

namespace {

constexpr int bits_per_line = 640;
constexpr int block_header_size = 4;

int bit_of(const DisplayMemory& memory, int y, int bit) {
    return (memory[scan_line_offset(y) + (bit >> 3)] >> (7 - (bit & 7))) & 1;
}

void set_bit(DisplayMemory& memory, int y, int bit, int value) {
    std::uint8_t& byte = memory[scan_line_offset(y) + (bit >> 3)];
    const int mask = 1 << (7 - (bit & 7));
    byte = static_cast<std::uint8_t>(value ? byte | mask : byte & ~mask);
}

int read_word(ConstBlockArray block, int at) {
    return block[at] | (block[at + 1] << 8);
}

void write_word(BlockArray block, int at, int value) {
    block[at] = static_cast<std::uint8_t>(value & 0xFF);
    block[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

int combine(int action, int stored, int screen) {
    switch (action) {
        case put_pset:
            return stored;
        case put_preset:
            return stored ^ 1;
        case put_xor:
            return stored ^ screen;
        case put_or:
            return stored | screen;
        default:
            return stored & screen;
    }
}

}  // namespace

void DisplayServices::get_block(int x1, int y1, int x2, int y2, BlockArray block) {
    require_graphics();
    const int left = clamp_x(std::min(x1, x2)), right = clamp_x(std::max(x1, x2));
    const int top = clamp_y(std::min(y1, y2)), bottom = clamp_y(std::max(y1, y2));
    const int bits_per_pixel = mode_ == 2 ? 1 : 2;
    const int width_bits = (right - left + 1) * bits_per_pixel;
    const int rows = bottom - top + 1;
    const int row_bytes = (width_bits + 7) / 8;
    if (block_header_size + rows * row_bytes > static_cast<int>(block.size())) throw Fault{fault_illegal_call, 0};
    write_word(block, 0, width_bits);
    write_word(block, 2, rows);
    const int first_bit = left * bits_per_pixel;
    for (int row = 0; row < rows; ++row) {
        std::uint8_t* out = block.data() + block_header_size + row * row_bytes;
        std::fill(out, out + row_bytes, std::uint8_t{0});
        for (int bit = 0; bit < width_bits; ++bit)
            if (bit_of(adapter_.memory, top + row, first_bit + bit))
                out[bit >> 3] = static_cast<std::uint8_t>(out[bit >> 3] | (0x80 >> (bit & 7)));
    }
}

void DisplayServices::put_block(int x, int y, ConstBlockArray block, int action) {
    require_graphics();
    if (action < put_pset || action > put_and) throw Fault{fault_illegal_call, 0};
    if (static_cast<int>(block.size()) < block_header_size) throw Fault{fault_illegal_call, 0};
    const int width_bits = read_word(block, 0);
    const int rows = read_word(block, 2);
    const int row_bytes = (width_bits + 7) / 8;
    // An empty block (never taken) has nothing to put: refused like one that does not fit.
    if (width_bits == 0 || rows == 0) throw Fault{fault_illegal_call, 0};
    if (block_header_size + rows * row_bytes > static_cast<int>(block.size())) throw Fault{fault_illegal_call, 0};
    const int top = clamp_y(y);
    const int first_bit = clamp_x(x) * (mode_ == 2 ? 1 : 2);
    if (first_bit + width_bits > bits_per_line || top + rows > 200) throw Fault{fault_illegal_call, 0};
    begin_watch(top, top + rows - 1);
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* in = block.data() + block_header_size + row * row_bytes;
        for (int bit = 0; bit < width_bits; ++bit) {
            const int stored = (in[bit >> 3] >> (7 - (bit & 7))) & 1;
            const int screen = bit_of(adapter_.memory, top + row, first_bit + bit);
            set_bit(adapter_.memory, top + row, first_bit + bit, combine(action, stored, screen));
        }
    }
    end_watch({PrimitiveKind::block, clamp_x(x), top, clamp_x(x), top, 0});
}
