#pragma once
// A GIF file written as it is made: the screen with an eight-colour table and a loop for
// ever, then frames, each a rectangle of colour indexes compressed row by row as they come.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "export/exporters.h"

class GifStream {
  public:
    // Writes the file's head: the screen's size and colours (0xRRGGBB) and the loop.
    GifStream(ByteSink& out, int width, int height, const std::array<std::uint32_t, 8>& colours);

    // A frame shown `delay_cs` hundredths of a second, its pixels of index `transparent` left
    // as the frame before showed them; then its `height` rows of `width` indexes follow.
    void begin_frame(int left, int top, int width, int height, int delay_cs, int transparent);
    void row(std::span<const std::uint8_t> indexes);
    // The file's end, once every frame's rows are given.
    void finish();

  private:
    static constexpr int code_size = 3;  // bits of an index: eight colours
    static constexpr int clear_code = 1 << code_size, end_code = clear_code + 1;
    static constexpr int most_codes = 4095;  // the table starts again when it reaches this
    static constexpr int none = -1;

    void put_byte(std::uint8_t byte) { bytes_ += static_cast<char>(byte); }
    void put_word(int value);  // 16 bits, low byte first
    void put_code(int code);
    void put_data_byte(std::uint8_t byte);  // into the image's sub-blocks of up to 255 bytes
    void start_table();
    void end_image();
    void pass_on();  // what is made so far, to the sink

    ByteSink& out_;
    std::string bytes_;
    std::vector<std::uint16_t> codes_;  // the code of (code, index) at code * 8 + index; 0: none
    int next_code_ = 0, code_bits_ = 0, code_limit_ = 0;
    int current_ = none;  // the code of the indexes read and not yet written
    // When they are a run of one index: that index and the run's length (else 0).
    int run_value_ = 0;
    std::size_t current_run_ = 0;
    std::array<std::vector<std::uint16_t>, 8> run_codes_;  // by index: the codes of its runs
                                                           // of 1, 2, ... in the table
    long remaining_ = 0;                                   // indexes of the frame still to come
    std::uint32_t bits_ = 0;
    int bit_count_ = 0;
    std::array<std::uint8_t, 256> block_{};  // block_[0]: the bytes in it
};
