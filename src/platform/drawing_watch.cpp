// What a primitive changed, for the drawing observer: the rows it may touch are kept before
// it draws and compared after.
#include <algorithm>
#include <cstring>

#include "platform/graphics_services.h"

namespace {

constexpr int bytes_per_row = 80;

}  // namespace

void GraphicsServices::begin_watch(int top, int bottom, int left, int right) {
    if (!observer_ || machine_.screen_mode == 0) return;
    watch_top_ = std::clamp(top, 0, 199);
    watch_bottom_ = std::clamp(bottom, 0, 199);
    const int shift = machine_.screen_mode == 2 ? 3 : 2;  // pixels a byte: 8 or 4
    watch_first_byte_ = std::clamp(std::min(left, right) >> shift, 0, bytes_per_row - 1);
    watch_last_byte_ = std::clamp(std::max(left, right) >> shift, 0, bytes_per_row - 1);
    watched_rows_.resize(static_cast<std::size_t>(200 * bytes_per_row));
    for (int y = watch_top_; y <= watch_bottom_; ++y) {
        const auto from =
            machine_.adapter.memory.begin() + scan_line_offsets[static_cast<std::size_t>(y)];
        std::copy_n(from, bytes_per_row, watched_rows_.begin() + (y - watch_top_) * bytes_per_row);
    }
}

void GraphicsServices::end_watch(const DrawnPrimitive& primitive) {
    if (!observer_ || machine_.screen_mode == 0) return;
    changes_.clear();
    const bool one_bit = machine_.screen_mode == 2;
    const int pixels_per_byte = one_bit ? 8 : 4, bits = one_bit ? 1 : 2;
    const int mask = one_bit ? 1 : 3;
    for (int y = watch_top_; y <= watch_bottom_; ++y) {
        const std::uint8_t* now =
            machine_.adapter.memory.data() + scan_line_offsets[static_cast<std::size_t>(y)];
        const std::uint8_t* was = watched_rows_.data() + (y - watch_top_) * bytes_per_row;
        const int span = watch_last_byte_ - watch_first_byte_ + 1;
        if (std::memcmp(now + watch_first_byte_, was + watch_first_byte_,
                        static_cast<std::size_t>(span)) == 0)
            continue;  // most rows of a primitive's bounds are as they were
        for (int b = watch_first_byte_; b <= watch_last_byte_; ++b) {
            if (now[b] == was[b]) continue;
            for (int i = 0; i < pixels_per_byte; ++i) {
                const int shift = 8 - bits * (i + 1);
                const int value = (now[b] >> shift) & mask;
                if (value == ((was[b] >> shift) & mask)) continue;
                changes_.push_back({static_cast<std::uint16_t>(b * pixels_per_byte + i),
                                    static_cast<std::uint8_t>(y),
                                    static_cast<std::uint8_t>(value)});
            }
        }
    }
    watch_bottom_ = -1;
    observer_->drawn(primitive, changes_);
}
