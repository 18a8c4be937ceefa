// Readers handed files of any size: a vector file and a font made 4 GB long (sparse), or one
// line of 1 GB, each turned away once its reader has read the few megabytes it allows.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/headless_host.h"
#include "player/player.h"
#include "text/text.h"

namespace fs = std::filesystem;

namespace {

// A folder of the inputs, made once: NAME.PIC and FONT.NAME for each of "SPARSE" (a file's
// start, then 4 GB of nothing) and "LINE" (one line of 1 GB).
const fs::path& inputs() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "cgadraw-huge-XXXXXX").string();
        fs::path made = ::mkdtemp(pattern.data());
        auto make = [&](const std::string& name, const std::string& start, std::uintmax_t size) {
            std::ofstream(made / name, std::ios::binary) << start;
            fs::resize_file(made / name, size);
        };
        for (const std::string& name : {std::string("SPARSE.PIC"), std::string("FONT.SPA")})
            make(name, "\" 8 0`\"\r\n\"TEXT\"\r\n", std::uintmax_t{4} << 30);
        for (const std::string& name : {std::string("LINE.PIC"), std::string("FONT.LIN")})
            make(name, std::string(1000, 'x'), std::uintmax_t{1} << 30);
        std::atexit([] { fs::remove_all(inputs()); });
        return made;
    }();
    return folder;
}

const char* input_name(std::int64_t input) {
    return input == 0 ? "SPARSE" : "LINE";
}

void huge_vector_file(benchmark::State& state) {
    HeadlessHost host{{}};
    Machine machine;
    Program p{host, machine};
    p.pc.files.disk().map_drive('A', inputs());
    const std::string name = std::string("A:") + input_name(state.range(0)) + ".PIC";
    for (auto _ : state) {
        try {
            load_vector_chain(p, name);
        } catch (const RunEnded&) {
            // The report waited for a key the host does not have: the file is still open.
            p.pc.files.disk().discard_all();
        }
    }
}
BENCHMARK(huge_vector_file)->ArgName("input")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void huge_font(benchmark::State& state) {
    HeadlessHost host{{}};
    Machine machine;
    Program p{host, machine};
    p.pc.files.disk().set_home({inputs()});
    const std::string extension = std::string(input_name(state.range(0))).substr(0, 3);
    for (auto _ : state) {
        try {
            load_font(p, extension, FontUse::replay);
        } catch (const Fault&) {
        }
    }
}
BENCHMARK(huge_font)->ArgName("input")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
