// A font file of any content: loaded, then every glyph drawn at several scales and angles,
// from the middle of the screen and from near its corners.
#include "fuzz_session.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_file(fuzz_folders().home / "FONT.Z", data, size);
    static FuzzProgram fuzz;
    fuzz.restart();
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
        {1, 1, 0, 160, 100}, {0.05f, 25, 90, 2, 197}, {-4, 0.5f, 400, 300, 10},
    };
    for (const Placement& at : placements) {
        s.text_scale_x = at.scale_x;
        s.text_scale_y = at.scale_y;
        s.text_angle = at.angle;
        fuzz.run({}, [&](Program& p) {
            for (int glyph = 1; glyph <= 99; ++glyph) {
                s.origin_x = at.x;
                s.origin_y = at.y;
                draw_glyph(p, glyph);
            }
        });
    }
    return 0;
}
