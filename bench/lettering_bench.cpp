// Lettering at its heaviest: a full 40-character line of the most detailed font, drawn across
// the whole screen, and a font file read from disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "host/headless_host.h"
#include "platform/pc_services.h"
#include "session/program.h"
#include "text/text.h"

namespace {

struct Lettering {
    HeadlessHost host{{}};
    Machine machine;
    Program program{host, machine};
    Lettering() {
        program.pc.graphics.set_screen_mode(1);
        // draw_text ends with the cursor image, which start-up would have captured.
        program.pc.graphics.get_block(0, 0, 4, 4, program.session.images.cursor_sprite);
        program.pc.files.disk().set_home(
            {std::filesystem::path(__FILE__).parent_path().parent_path() / "data"});
    }
};

void draw_full_line(benchmark::State& state, const char* font) {
    Lettering l;
    load_font(l.program, font, FontUse::entry);
    Session& s = l.program.session;
    const std::string text = "The quick brown fox jumps over the lazy!";
    for (auto _ : state) {
        s.text.origin_x = 2;
        s.text.origin_y = 195;
        s.text.scale_x = 317.0f / static_cast<float>(40 * s.text.cell_width);
        s.text.scale_y = 190.0f / static_cast<float>(s.text.cell_height);
        draw_text(l.program, text);
    }
}
BENCHMARK_CAPTURE(draw_full_line, gothic, "4");
BENCHMARK_CAPTURE(draw_full_line, outline, "2");

void read_font(benchmark::State& state) {
    Lettering l;
    const char* fonts[] = {"4", "2"};
    int k = 0;
    for (auto _ : state) load_font(l.program, fonts[k++ & 1], FontUse::replay);
}
BENCHMARK(read_font);

}  // namespace
