// Picture blocks: a rectangle of display memory copied out bit for bit, and combined back.
// Both modes have 640 bits a scan line, so the work is on bits, not pixels: a block taken
// in one mode can be put in the other.
#include <algorithm>

#include "platform/graphics_services.h"

namespace {

constexpr int bits_per_line = 640;
constexpr int block_header_size = 4;

constexpr int bytes_per_line = bits_per_line / 8;

// The eight bits of a line of bytes from bit `from` on (0 beyond either end): blocks are
// worked a byte at a time, whatever their bits' alignment.
unsigned bits_at(const std::uint8_t* bytes, int length, int from) {
    const int k = from >> 3, shift = from & 7;  // from may be negative: k is then -1
    const unsigned high = k >= 0 && k < length ? bytes[k] : 0u;
    const unsigned low = k + 1 >= 0 && k + 1 < length ? bytes[k + 1] : 0u;
    return ((high << 8 | low) >> (8 - shift)) & 0xFFu;
}

int read_word(ConstBlockArray block, int at) {
    return block[at] | (block[at + 1] << 8);
}

void write_word(BlockArray block, int at, int value) {
    block[at] = static_cast<std::uint8_t>(value & 0xFF);
    block[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The stored bits combined with the screen's, eight at a time.
unsigned combine(int action, unsigned stored, unsigned screen) {
    switch (action) {
        case put_pset:
            return stored;
        case put_preset:
            return ~stored & 0xFFu;
        case put_xor:
            return stored ^ screen;
        case put_or:
            return stored | screen;
        default:
            return stored & screen;
    }
}

}  // namespace

void GraphicsServices::get_block(int x1, int y1, int x2, int y2, BlockArray block) {
    require_graphics();
    const int left = clamp_x(std::min(x1, x2)), right = clamp_x(std::max(x1, x2));
    const int top = clamp_y(std::min(y1, y2)), bottom = clamp_y(std::max(y1, y2));
    const int bits_per_pixel = machine_.screen_mode == 2 ? 1 : 2;
    const int width_bits = (right - left + 1) * bits_per_pixel;
    const int rows = bottom - top + 1;
    const int row_bytes = (width_bits + 7) / 8;
    if (block_header_size + rows * row_bytes > static_cast<int>(block.size()))
        throw Fault{fault_illegal_call, 0};
    write_word(block, 0, width_bits);
    write_word(block, 2, rows);
    const int first_bit = left * bits_per_pixel;
    for (int row = 0; row < rows; ++row) {
        std::uint8_t* out = block.data() + block_header_size + row * row_bytes;
        const std::uint8_t* line = machine_.adapter.memory.data() + scan_line_offset(top + row);
        for (int k = 0; k < row_bytes; ++k)
            out[k] = static_cast<std::uint8_t>(bits_at(line, bytes_per_line, first_bit + 8 * k));
        // The bits past the block's width are zero.
        if (width_bits % 8 != 0)
            out[row_bytes - 1] =
                static_cast<std::uint8_t>(out[row_bytes - 1] & (0xFF00u >> (width_bits % 8)));
    }
}

void GraphicsServices::put_block(int x, int y, ConstBlockArray block, int action) {
    require_graphics();
    if (action < put_pset || action > put_and) throw Fault{fault_illegal_call, 0};
    if (static_cast<int>(block.size()) < block_header_size) throw Fault{fault_illegal_call, 0};
    const int width_bits = read_word(block, 0);
    const int rows = read_word(block, 2);
    const int row_bytes = (width_bits + 7) / 8;
    // An empty block (never taken) has nothing to put: refused like one that does not fit.
    if (width_bits == 0 || rows == 0) throw Fault{fault_illegal_call, 0};
    if (block_header_size + rows * row_bytes > static_cast<int>(block.size()))
        throw Fault{fault_illegal_call, 0};
    const int top = clamp_y(y);
    const int first_bit = clamp_x(x) * (machine_.screen_mode == 2 ? 1 : 2);
    if (first_bit + width_bits > bits_per_line || top + rows > 200)
        throw Fault{fault_illegal_call, 0};
    const int bits_per_pixel = machine_.screen_mode == 2 ? 1 : 2;
    const int right = (first_bit + width_bits - 1) / bits_per_pixel, bottom = top + rows - 1;
    begin_watch(PrimitiveKind::block, top, bottom, first_bit / bits_per_pixel, right);
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* in = block.data() + block_header_size + row * row_bytes;
        std::uint8_t* line = machine_.adapter.memory.data() + scan_line_offset(top + row);
        const int end_bit = first_bit + width_bits;
        for (int byte = first_bit >> 3; byte * 8 < end_bit; ++byte) {
            // The screen bits of this byte that the block covers.
            unsigned mask = 0xFFu;
            if (byte * 8 < first_bit) mask &= 0xFFu >> (first_bit - byte * 8);
            if (byte * 8 + 8 > end_bit) mask &= (0xFFu << (byte * 8 + 8 - end_bit)) & 0xFFu;
            const unsigned stored = bits_at(in, row_bytes, byte * 8 - first_bit);
            const unsigned put = combine(action, stored, line[byte]);
            line[byte] = static_cast<std::uint8_t>((line[byte] & ~mask) | (put & mask));
        }
    }
    end_watch({PrimitiveKind::block, clamp_x(x), top, right, bottom, 0});
}
