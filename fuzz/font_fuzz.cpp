// A font file of any content: loaded, then every glyph drawn at one of several scales and
// angles, from the middle of the screen or from near its corners (glyph k at placement k mod
// 3, the next input of the same glyph elsewhere as the input's first byte shifts it).
#include "fuzz_session.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_file(fuzz_folders().home / "FONT.Z", data, size);
    static FuzzProgram fuzz;
    const FuzzProgram::Input input(fuzz);
    Session& s = fuzz.program.session;
    bool loaded = false;
    fuzz.run({"\r"}, [&](Program& p) {
        try {
            load_font(p, "Z", FontUse::entry);
            loaded = true;
        } catch (const Fault&) {
        }
    });
    if (!loaded) return 0;
    struct Placement {
        float scale_x, scale_y, angle, x, y;
    };
    // Plain; one axis tiny and the other huge, turned, at the bottom-left corner; mirrored,
    // squashed and past a full turn, near the top-right corner.
    constexpr Placement placements[] = {
        {1, 1, 0, 160, 100},
        {0.05f, 25, 90, 2, 197},
        {-4, 0.5f, 400, 300, 10},
    };
    const std::size_t shift = size > 0 ? data[0] : 0;
    fuzz.run({}, [&](Program& p) {
        for (int glyph = 1; glyph <= 99; ++glyph) {
            const Placement& at = placements[(static_cast<std::size_t>(glyph) + shift) % 3];
            s.text.scale_x = at.scale_x;
            s.text.scale_y = at.scale_y;
            s.text.angle = at.angle;
            s.text.origin_x = at.x;
            s.text.origin_y = at.y;
            draw_glyph(p, glyph);
        }
    });
    return 0;
}
