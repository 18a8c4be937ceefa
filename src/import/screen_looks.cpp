// The looks come from the program's own colour setting and the renderer, so a picture is
// made in exactly the colours a screen load will show.
#include "import/screen_looks.h"

#include "platform/render.h"
#include "screen/screen.h"

namespace {

// Stands in for the user and the hardware where a Program is needed just to set registers: no key
// arrives, the clock stands at 0, and waits and tones do nothing.
class NoHost : public Host {
  public:
    std::optional<std::string> poll_key(const Adapter&) override { return std::nullopt; }
    double now_ticks() override { return 0; }
    void wait_until(double, const Adapter&) override {}
    void start_tone(double, double) override {}
    void set_num_lock(bool) override {}
};

// The registers the program sets for the palette and background in the mode.
Adapter registers_of(int mode, int palette, int background) {
    NoHost host;
    Machine machine;
    Program p{host, machine};
    p.pc.graphics.set_screen_mode(mode);
    // The mode is given to both the graphics and the session before the colours are set and
    // applied. The adapter is returned by value, so it outlives the machine made here.
    p.session.display.mode = mode;
    set_palette(p.session, static_cast<float>(palette));
    set_background(p.session, static_cast<float>(background));
    apply_screen_colours(p);
    return p.pc.graphics.adapter();
}

constexpr std::uint8_t high_resolution = 0x10;

}  // namespace

// Wider than what screen_looks lists: palette 3 with backgrounds 16 to 31, or mode 2 with
// backgrounds up to 255, can be asked for though the search passes them over.
bool look_allowed(int mode, int palette, int background) {
    if (mode == 2) return palette == 0 && background >= 0 && background <= 255;
    return mode == 1 && palette >= 0 && palette <= 3 && background >= 0 && background <= 31;
}

ScreenLook screen_look(int mode, int palette, int background) {
    Adapter probe = registers_of(mode, palette, background);
    ScreenLook look;
    look.mode = mode;
    look.palette = palette;
    look.background = background;
    // Taken from the register and not from the mode, because palette 3 in mode 1 also gives the
    // 640 grid.
    const bool two = (probe.mode_control & high_resolution) != 0;
    look.width = two ? 640 : 320;
    look.levels = two ? 2 : 4;
    // Four pixels of values 0..3 (or two of 0 and 1) in the first byte, rendered.
    probe.memory.fill(0);
    probe.cursor_shown = false;
    // 0x1B is 00 01 10 11 in pairs of bits, the values 0 to 3 in turn; 0x40 starts with the single
    // bits 0 and 1.
    probe.memory[0] = two ? 0x40 : 0x1B;
    const std::vector<std::uint32_t> frame = render_video(probe, true);
    // In the rendered frame a pixel of the 320 grid is two wide, so its values are read at 0, 2, 4
    // and 6; on the 640 grid they stand at 0 and 1.
    for (int v = 0; v < look.levels; ++v)
        look.colours[static_cast<std::size_t>(v)] =
            frame[static_cast<std::size_t>(v * (two ? 1 : 2))];
    return look;
}

std::vector<ScreenLook> screen_looks(int mode) {
    std::vector<ScreenLook> looks;
    if (mode == 2) {
        for (int background = 0; background < 16; ++background)
            looks.push_back(screen_look(2, 0, background));
        return looks;
    }
    for (int palette = 0; palette < 3; ++palette)
        for (int background = 0; background < 32; ++background)
            looks.push_back(screen_look(1, palette, background));
    for (int background = 0; background < 16; ++background)
        looks.push_back(screen_look(1, 3, background));
    return looks;
}

ScreenLook default_look(int mode) {
    return screen_look(mode, 0, mode == 2 ? 15 : 8);
}

DisplayMemory display_memory_of(const ScreenLook& look, const std::vector<std::uint8_t>& values) {
    DisplayMemory memory{};
    const int bits = look.levels == 2 ? 1 : 2;
    const int per_byte = 8 / bits;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < look.width; ++x) {
            const int value = values[static_cast<std::size_t>(y * look.width + x)];
            // The leftmost pixel takes the highest bits. With four colours, x = 5 goes to byte 1
            // of its row and is shifted by 8 - 2 * 2 = 4.
            const int shift = 8 - bits * (x % per_byte + 1);
            // Pixels are combined into memory that starts at zero, so each value must be below the
            // look's levels or it would spill into its neighbour's bits.
            memory[static_cast<std::size_t>(scan_line_offset(y) + x / per_byte)] |=
                static_cast<std::uint8_t>(value << shift);
        }
    return memory;
}
