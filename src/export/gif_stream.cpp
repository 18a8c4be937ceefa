// GIF's LZW as the common encoders write it: a clear code first, codes one bit wider as soon
// as the next code needs it, the table cleared once it holds 4095 codes, the last code and
// the end code at the image's end.
#include "export/gif_stream.h"

#include <algorithm>

namespace {

constexpr std::uint8_t extension_introducer = 0x21, image_separator = 0x2C, trailer = 0x3B;
constexpr std::uint8_t application_label = 0xFF, graphic_control_label = 0xF9;
constexpr std::size_t passed_on_at = 64 * 1024;

}  // namespace

GifStream::GifStream(ByteSink& out, int width, int height,
                     const std::array<std::uint32_t, 8>& colours)
    : out_(out), codes_(static_cast<std::size_t>(most_codes + 1) * 8, 0) {
    bytes_ = "GIF89a";
    put_word(width);
    put_word(height);
    // A global table of 2^3 colours, 3 bits of colour resolution, background 0, square pixels.
    put_byte(0x80 | (code_size - 1) << 4 | (code_size - 1));
    put_byte(0);
    put_byte(0);
    for (const std::uint32_t rgb : colours) {
        put_byte(static_cast<std::uint8_t>(rgb >> 16));
        put_byte(static_cast<std::uint8_t>(rgb >> 8));
        put_byte(static_cast<std::uint8_t>(rgb));
    }
    // Loop for ever.
    put_byte(extension_introducer);
    put_byte(application_label);
    put_byte(11);
    bytes_ += "NETSCAPE2.0";
    for (const std::uint8_t b : {3, 1, 0, 0, 0}) put_byte(b);
}

void GifStream::put_word(int value) {
    put_byte(static_cast<std::uint8_t>(value & 0xFF));
    put_byte(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void GifStream::begin_frame(int left, int top, int width, int height, int delay_cs,
                            int transparent) {
    // Left in place for the next frame, with a transparent index.
    constexpr std::uint8_t keep_and_transparent = 1 << 2 | 1;
    for (const std::uint8_t b :
         {extension_introducer, graphic_control_label, std::uint8_t{4}, keep_and_transparent})
        put_byte(b);
    put_word(delay_cs);
    put_byte(static_cast<std::uint8_t>(transparent));
    put_byte(0);
    put_byte(image_separator);
    put_word(left);
    put_word(top);
    put_word(width);
    put_word(height);
    put_byte(0);  // no table of its own, not interlaced
    put_byte(code_size);
    block_[0] = 0;
    bits_ = 0;
    bit_count_ = 0;
    current_ = none;
    remaining_ = static_cast<long>(width) * height;
    start_table();
    put_code(clear_code);
}

void GifStream::start_table() {
    std::fill(codes_.begin(), codes_.end(), 0);
    for (std::size_t index = 0; index < run_codes_.size(); ++index)
        run_codes_[index].assign(1, static_cast<std::uint16_t>(index));
    next_code_ = end_code + 1;
    code_bits_ = code_size + 1;
    code_limit_ = 1 << code_bits_;
}

void GifStream::put_data_byte(std::uint8_t byte) {
    if (block_[0] == 255) {
        bytes_.append(reinterpret_cast<const char*>(block_.data()), 256);
        block_[0] = 0;
    }
    block_[++block_[0]] = byte;
}

void GifStream::put_code(int code) {
    bits_ |= static_cast<std::uint32_t>(code) << bit_count_;
    bit_count_ += code_bits_;
    while (bit_count_ >= 8) {
        put_data_byte(static_cast<std::uint8_t>(bits_ & 0xFF));
        bits_ >>= 8;
        bit_count_ -= 8;
    }
    // The decoder widens its codes as soon as the table's next code needs the extra bit.
    if (next_code_ >= code_limit_ && code <= most_codes) code_limit_ = 1 << ++code_bits_;
}

void GifStream::row(std::span<const std::uint8_t> indexes) {
    std::size_t i = 0;
    if (current_ == none && !indexes.empty()) {
        current_ = run_value_ = indexes[i++];
        current_run_ = 1;
    }
    while (i < indexes.size()) {
        const int index = indexes[i];
        if (current_run_ > 0 && index == run_value_) {
            // Along a run of one index the table's codes for longer runs of it are taken at
            // once, as looking each longer one up would find it.
            const std::vector<std::uint16_t>& runs = run_codes_[static_cast<std::size_t>(index)];
            if (current_run_ < runs.size()) {
                const std::size_t most = std::min(indexes.size(), i + runs.size() - current_run_);
                std::size_t end = i + 1;
                while (end < most && indexes[end] == index) ++end;
                current_run_ += end - i;
                current_ = runs[current_run_ - 1];
                i = end;
                continue;
            }
        }
        const std::size_t key = static_cast<std::size_t>(current_) * 8 + index;
        ++i;
        if (codes_[key] != 0) {
            current_ = codes_[key];
            current_run_ = 0;  // a run would have been taken above
            continue;
        }
        put_code(current_);
        if (next_code_ >= most_codes) {
            put_code(clear_code);
            start_table();
        } else {
            codes_[key] = static_cast<std::uint16_t>(next_code_);
            // The run one longer than any before it.
            if (current_run_ > 0 && index == run_value_)
                run_codes_[static_cast<std::size_t>(index)].push_back(
                    static_cast<std::uint16_t>(next_code_));
            ++next_code_;
        }
        current_ = run_value_ = index;
        current_run_ = 1;
    }
    remaining_ -= static_cast<long>(indexes.size());
    if (remaining_ <= 0) end_image();
    if (bytes_.size() >= passed_on_at) pass_on();
}

void GifStream::end_image() {
    put_code(current_);
    put_code(end_code);
    while (bit_count_ > 0) {
        put_data_byte(static_cast<std::uint8_t>(bits_ & 0xFF));
        bits_ >>= 8;
        bit_count_ -= 8;
    }
    bit_count_ = 0;
    if (block_[0] != 0) bytes_.append(reinterpret_cast<const char*>(block_.data()), block_[0] + 1u);
    put_byte(0);  // the image's data ends
}

void GifStream::finish() {
    put_byte(trailer);
    pass_on();
}

void GifStream::pass_on() {
    out_.write(bytes_);
    bytes_.clear();
}
