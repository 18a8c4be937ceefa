// A font file of any content: loaded, then every glyph drawn at several scales and angles,
// from the middle of the screen and from near its corner.
#include "fuzz_session.h"
#include "text/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_file(fuzz_folders().home / "FONT.Z", data, size);
    FuzzProgram fuzz;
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
    constexpr Placement placements[] = {
        {1, 1, 0, 160, 100}, {0.05f, 0.05f, 90, 160, 100}, {4, 0.5f, 45, 2, 197},
        {25, 25, 200, 300, 10}, {-1, 2, -30, 160, 100},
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
