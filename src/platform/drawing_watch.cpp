// What a primitive changed, for the drawing observer: the bytes it may touch are kept before
// it draws and compared after.
#include <algorithm>
#include <cstring>

#include "platform/graphics_services.h"

namespace {

constexpr int bytes_per_row = 80;
// Rows are copied and compared in words of eight bytes; with another length the last word would
// run past the end of the row.
static_assert(bytes_per_row % 8 == 0, "a row is whole words");

}  // namespace

// The answer is also kept in watching_pixels_, where end_watch looks to choose between comparing
// bytes and reporting the primitive with no pixels.
bool GraphicsServices::start_watch(PrimitiveKind kind) {
    watching_pixels_ = observer_ && machine_.screen_mode != 0 && observer_->wants_pixels(kind);
    return watching_pixels_;
}

// Must run before the primitive draws, with end_watch after it. Left and right may come in either
// order, but top must not exceed bottom, or no row is kept.
void GraphicsServices::begin_watch(PrimitiveKind kind, int top, int bottom, int left, int right) {
    if (!start_watch(kind)) return;
    const int shift = machine_.screen_mode == 2 ? 3 : 2;  // pixels a byte: 8 or 4
    // Pixel columns become byte columns: x 10 to 100 is bytes 1 to 12 in mode 2 and 2 to 25 in
    // mode 1.
    const WatchedBytes bytes{
        static_cast<std::uint8_t>(std::clamp(std::min(left, right) >> shift, 0, bytes_per_row - 1)),
        static_cast<std::uint8_t>(
            std::clamp(std::max(left, right) >> shift, 0, bytes_per_row - 1))};
    top = std::clamp(top, 0, 199);
    bottom = std::clamp(bottom, 0, 199);
    for (int y = top; y <= bottom; ++y) watched_bytes_[static_cast<std::size_t>(y)] = bytes;
    keep_watched_rows(top, bottom);
}

// Needs rows within 0 to 199 whose entries in watched_bytes_ are already filled in; the span may
// differ from row to row.
void GraphicsServices::keep_watched_rows(int top, int bottom) {
    watch_top_ = top;
    watch_bottom_ = bottom;
    // Sized for the whole screen, so row y is found at y * 80 whatever the top row. Bytes outside
    // the watched words may be left from an earlier primitive.
    watched_rows_.resize(static_cast<std::size_t>(200 * bytes_per_row));
    for (int y = top; y <= bottom; ++y) {
        // The whole words that hold the row's watched bytes, as end_watch compares them.
        const WatchedBytes bytes = watched_bytes_[static_cast<std::size_t>(y)];
        // Bytes 1 to 12 widen to 0 up to 16, two whole words.
        const int from = bytes.first / 8 * 8, to = bytes.last / 8 * 8 + 8;
        std::memcpy(
            watched_rows_.data() + y * bytes_per_row + from,
            machine_.adapter.memory.data() + scan_line_offsets[static_cast<std::size_t>(y)] + from,
            static_cast<std::size_t>(to - from));
    }
}

void GraphicsServices::end_watch(const DrawnPrimitive& primitive) {
    if (!observer_ || machine_.screen_mode == 0) return;
    // The observer gets a view of this list, which the next report clears, so it must copy what it
    // wants to keep.
    changes_.clear();
    if (!watching_pixels_) {
        observer_->drawn(primitive, changes_);
        return;
    }
    const bool one_bit = machine_.screen_mode == 2;
    const int pixels_per_byte = one_bit ? 8 : 4, bits = one_bit ? 1 : 2;
    const int mask = one_bit ? 1 : 3;
    for (int y = watch_top_; y <= watch_bottom_; ++y) {
        const std::uint8_t* now =
            machine_.adapter.memory.data() + scan_line_offsets[static_cast<std::size_t>(y)];
        const std::uint8_t* was = watched_rows_.data() + y * bytes_per_row;
        const WatchedBytes bytes = watched_bytes_[static_cast<std::size_t>(y)];
        // Eight bytes compared at a time: most of the bytes a primitive may change it leaves.
        for (int w = bytes.first / 8; w <= bytes.last / 8; ++w) {
            std::uint64_t now_word = 0, was_word = 0;
            std::memcpy(&now_word, now + w * 8, sizeof now_word);
            std::memcpy(&was_word, was + w * 8, sizeof was_word);
            if (now_word == was_word) continue;
            // The end words also hold bytes outside the span; for bytes 1 to 12 the first word
            // checks 1 to 7 and the second 8 to 12.
            const int last = std::min(w * 8 + 7, static_cast<int>(bytes.last));
            for (int b = std::max(w * 8, static_cast<int>(bytes.first)); b <= last; ++b) {
                if (now[b] == was[b]) continue;
                for (int i = 0; i < pixels_per_byte; ++i) {
                    // The leftmost pixel sits in the highest bits: with two bits a pixel the
                    // shifts run 6, 4, 2, 0.
                    const int shift = 8 - bits * (i + 1);
                    const int value = (now[b] >> shift) & mask;
                    if (value == ((was[b] >> shift) & mask)) continue;
                    changes_.push_back({static_cast<std::uint16_t>(b * pixels_per_byte + i),
                                        static_cast<std::uint8_t>(y),
                                        static_cast<std::uint8_t>(value)});
                }
            }
        }
    }
    // Leaves an empty row range, so a report without a new begin_watch compares nothing against
    // the old copy.
    watch_bottom_ = -1;
    observer_->drawn(primitive, changes_);
}
