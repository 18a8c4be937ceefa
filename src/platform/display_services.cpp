// The adapter's modes and registers, and the helpers every drawing service shares.
#include "platform/display_services.h"

#include <algorithm>
#include <cstring>

namespace {

// Register values a mode set leaves behind.
struct ModeRegisters {
    std::uint8_t mode_control;
    std::uint8_t color_select;
};

// Text: 80 columns, video on, blink enabled. 320x200: colour, palette 1 bright on black.
// 640x200: one bit per pixel, lit pixels white.
constexpr ModeRegisters mode_registers[3] = {{0x29, 0x00}, {0x0A, 0x30}, {0x1A, 0x0F}};

constexpr std::uint8_t blank_char = 0x20;
constexpr std::uint8_t start_attribute = 0x07;
constexpr int start_colour = 3;

}  // namespace

DisplayServices::DisplayServices(Host& host) : host_(host) {
    set_screen_mode(1);
}

void DisplayServices::take_state_of(const DisplayServices& other) {
    machine_.adapter = other.machine_.adapter;
    mode_ = other.mode_;
    row_ = other.row_;
    column_ = other.column_;
    text_cursor_shown_ = other.text_cursor_shown_;
    text_attribute_ = other.text_attribute_;
    last_x_ = other.last_x_;
    last_y_ = other.last_y_;
    last_colour_ = other.last_colour_;
    macro_colour_ = other.macro_colour_;
    save_buffer_ = other.save_buffer_;
    machine_.tone_end_ticks = other.machine_.tone_end_ticks;
    random_state_ = other.random_state_;
    machine_.num_lock = other.machine_.num_lock;
    machine_.close_requested = other.machine_.close_requested;
}

void DisplayServices::set_screen_mode(int mode) {
    if (mode < 0 || mode > 2) throw Fault{fault_illegal_call, 0};
    mode_ = mode;
    machine_.adapter.mode_control = mode_registers[mode].mode_control;
    machine_.adapter.color_select = mode_registers[mode].color_select;
    text_attribute_ = start_attribute;
    last_colour_ = start_colour;
    macro_colour_ = start_colour;
    clear_screen();
    text_cursor_shown_ = false;
    machine_.adapter.cursor_shown = false;
}

void DisplayServices::clear_screen() {
    if (mode_ == 0) {
        machine_.adapter.memory.fill(0);
        for (int cell = 0; cell < 80 * 25; ++cell) {
            machine_.adapter.memory[2 * cell] = blank_char;
            machine_.adapter.memory[2 * cell + 1] = text_attribute_;
        }
    } else {
        begin_watch(0, 199);
        machine_.adapter.memory.fill(0);
        end_watch({PrimitiveKind::clear, 0, 0, 0, 0, 0});
    }
    row_ = 1;
    column_ = 1;
    place_cursor();
    // The graphics pen goes back to the middle of the screen.
    last_x_ = mode_ == 2 ? 320 : 160;
    last_y_ = 100;
}

void DisplayServices::set_colors(std::optional<int> background, std::optional<int> palette) {
    if (mode_ == 0) {
        // Text mode: the pair is foreground and background of later text.
        const int foreground = background.value_or(text_attribute_ & 0x0F);
        const int back = palette.value_or((text_attribute_ >> 4) & 0x07);
        set_text_colors(foreground, back);
        return;
    }
    std::uint8_t select = machine_.adapter.color_select;
    if (background) {
        const int b = *background & 0x1F;
        select = static_cast<std::uint8_t>((select & ~0x1F) | (b & 0x0F) | (b >= 8 ? 0x10 : 0));
    }
    if (palette) {
        select = static_cast<std::uint8_t>((select & ~0x20) | ((*palette & 1) << 5));
    }
    machine_.adapter.color_select = select;
}

void DisplayServices::set_text_colors(int foreground, int background) {
    const int f = foreground & 0x1F;
    text_attribute_ =
        static_cast<std::uint8_t>((f & 0x0F) | ((background & 0x07) << 4) | (f >= 16 ? 0x80 : 0));
}

void DisplayServices::set_mode_control(std::uint8_t value) {
    machine_.adapter.mode_control = value;
}

void DisplayServices::set_color_select(std::uint8_t value) {
    machine_.adapter.color_select = value;
}

int DisplayServices::clamp_x(int x) const {
    return std::clamp(x, 0, mode_ == 2 ? 639 : 319);
}

int DisplayServices::clamp_y(int y) const {
    return std::clamp(y, 0, 199);
}

int DisplayServices::pick_colour(int colour) {
    if (colour >= 0 && colour <= 3) last_colour_ = colour;
    return last_colour_;
}

void DisplayServices::require_graphics() const {
    if (mode_ == 0) throw Fault{fault_illegal_call, 0};
}

void DisplayServices::screen_buffer_move(int direction) {
    if (direction != 0) {
        std::memcpy(save_buffer_.data(), machine_.adapter.memory.data(), display_memory_size);
        // The tail repeats the first 128 bytes, as the original buffer did.
        std::memcpy(save_buffer_.data() + display_memory_size, machine_.adapter.memory.data(),
                    save_buffer_size - display_memory_size);
    } else {
        std::memcpy(machine_.adapter.memory.data(), save_buffer_.data(), display_memory_size);
    }
}

void DisplayServices::show_text_page(const TextPage& page) {
    std::copy(page.begin(), page.end(), machine_.adapter.memory.begin());
}
