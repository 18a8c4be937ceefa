// A line of 40 characters of the roman font stretched over the full width of the screen,
// drawn 10 times in one go, as replaying a lettered drawing draws it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "host/headless_host.h"
#include "session/program.h"
#include "text/text.h"

namespace {

void roman_line_ten_times(benchmark::State& state) {
    HeadlessHost host{{}};
    Machine machine;
    Program p{host, machine};
    p.pc.graphics.set_screen_mode(1);
    p.pc.graphics.get_block(0, 0, 4, 4, p.session.images.cursor_sprite);
    p.pc.files.disk().set_home({std::filesystem::path(CGADRAW_DATA_DIR)});
    load_font(p, "3", FontUse::entry);
    Session& s = p.session;
    if (s.text.cell_width <= 0) {
        state.SkipWithError("the roman font did not load");
        return;
    }
    const std::string text = "Pack my box with five dozen liquor jugs.";
    for (auto _ : state) {
        for (int k = 0; k < 10; ++k) {
            s.text.origin_x = 2;
            s.text.origin_y = 190;
            s.text.scale_x = 316.0f / static_cast<float>(40 * s.text.cell_width);
            s.text.scale_y = 180.0f / static_cast<float>(s.text.cell_height);
            draw_text(p, text);
        }
    }
    benchmark::DoNotOptimize(p.pc.graphics.adapter().memory.data());
}
BENCHMARK(roman_line_ten_times);

}  // namespace
