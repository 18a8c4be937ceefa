// The hosts' hot paths: the audio callback's synthesis and key script parsing.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/key_script.h"
#include "host/tone_synth.h"

namespace {

// One audio callback's worth (512 samples at 48 kHz, about 10 ms) while a tone sounds.
void BM_ToneSynthCallback(benchmark::State& state) {
    ToneSynth synth(48000);
    std::vector<float> buffer(512);
    for (auto _ : state) {
        if (!synth.sounding()) synth.start(800, 4);
        synth.render(buffer.data(), static_cast<int>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(buffer.size()));
}
BENCHMARK(BM_ToneSynthCallback);

// A long script of mixed tokens, quoted text and repeats.
void BM_ParseKeyScript(benchmark::State& state) {
    std::string script;
    for (int i = 0; i < 2000; ++i) script += "F10 Right*3 C-F2 \"NAME\" Enter  # save\n";
    for (auto _ : state) benchmark::DoNotOptimize(parse_key_script(script));
    state.SetBytesProcessed(state.iterations() * static_cast<long>(script.size()));
}
BENCHMARK(BM_ParseKeyScript);

}  // namespace
