// The adapter's modes and registers, the save buffer, and the helpers every drawing service
// shares.
#include "platform/graphics_services.h"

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

GraphicsServices::GraphicsServices(Machine& machine) : machine_(machine) {
    set_screen_mode(1);
}

void GraphicsServices::set_screen_mode(int mode) {
    if (mode < 0 || mode > 2) throw Fault{fault_illegal_call, 0};
    machine_.screen_mode = mode;
    machine_.adapter.mode_control = mode_registers[mode].mode_control;
    machine_.adapter.color_select = mode_registers[mode].color_select;
    machine_.cursor.attribute = start_attribute;
    machine_.pen.colour = start_colour;
    machine_.pen.macro_colour = start_colour;
    clear_screen();
    machine_.cursor.shown = false;
    machine_.adapter.cursor_shown = false;
}

void GraphicsServices::clear_screen() {
    if (machine_.screen_mode == 0) {
        machine_.adapter.memory.fill(0);
        for (int cell = 0; cell < 80 * 25; ++cell) {
            machine_.adapter.memory[2 * cell] = blank_char;
            machine_.adapter.memory[2 * cell + 1] = machine_.cursor.attribute;
        }
    } else {
        begin_watch(PrimitiveKind::clear, 0, 199);
        machine_.adapter.memory.fill(0);
        end_watch({PrimitiveKind::clear, 0, 0, 0, 0, 0});
    }
    // The text cursor to the top left cell, the adapter's with it.
    machine_.cursor.row = 1;
    machine_.cursor.column = 1;
    machine_.adapter.cursor_row = 0;
    machine_.adapter.cursor_column = 0;
    // The graphics pen goes back to the middle of the screen.
    machine_.pen.x = machine_.screen_mode == 2 ? 320 : 160;
    machine_.pen.y = 100;
}

void GraphicsServices::set_colors(std::optional<int> background, std::optional<int> palette) {
    if (machine_.screen_mode == 0) {
        // Text mode: the pair is foreground and background of later text.
        const int foreground = background.value_or(machine_.cursor.attribute & 0x0F);
        const int back = palette.value_or((machine_.cursor.attribute >> 4) & 0x07);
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

void GraphicsServices::set_text_colors(int foreground, int background) {
    const int f = foreground & 0x1F;
    machine_.cursor.attribute =
        static_cast<std::uint8_t>((f & 0x0F) | ((background & 0x07) << 4) | (f >= 16 ? 0x80 : 0));
}

void GraphicsServices::set_mode_control(std::uint8_t value) {
    machine_.adapter.mode_control = value;
}

void GraphicsServices::set_color_select(std::uint8_t value) {
    machine_.adapter.color_select = value;
}

int GraphicsServices::clamp_x(int x) const {
    return std::clamp(x, 0, machine_.screen_mode == 2 ? 639 : 319);
}

int GraphicsServices::clamp_y(int y) const {
    return std::clamp(y, 0, 199);
}

int GraphicsServices::pick_colour(int colour) {
    if (colour >= 0 && colour <= 3) machine_.pen.colour = colour;
    return machine_.pen.colour;
}

void GraphicsServices::require_graphics() const {
    if (machine_.screen_mode == 0) throw Fault{fault_illegal_call, 0};
}

void GraphicsServices::screen_buffer_move(int direction) {
    if (direction != 0) {
        std::memcpy(machine_.save_buffer.data(), machine_.adapter.memory.data(),
                    display_memory_size);
        // The tail repeats the first 128 bytes, as the original buffer did.
        std::memcpy(machine_.save_buffer.data() + display_memory_size,
                    machine_.adapter.memory.data(), save_buffer_size - display_memory_size);
    } else {
        std::memcpy(machine_.adapter.memory.data(), machine_.save_buffer.data(),
                    display_memory_size);
    }
}
