// A million values written as number text and read back: coordinates, fractions, and values
// large and small enough for the exponent form.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/number_text.h"

namespace {

std::vector<float> values(std::size_t count) {
    std::vector<float> v;
    v.reserve(count);
    std::uint32_t x = 7;
    for (std::size_t i = 0; i < count; ++i) {
        x = x * 1664525u + 1013904223u;
        // The shift leaves 24 bits, which a float holds exactly, so unit is at least 0 and always
        // below 1.
        const float unit = static_cast<float>(x >> 8) / 16777216.0f;
        switch (i % 4) {
            case 0:
                // Whole numbers from -200 to 499; the cast to int comes first so that the
                // subtraction can go negative.
                v.push_back(static_cast<float>(static_cast<int>(x >> 16) % 700 - 200));
                break;
            case 1:
                v.push_back(unit * 640 - 320);
                break;
            case 2:
                v.push_back(unit * 3.0e9f);
                break;
            default:
                // Values of either sign, no further than 0.000005 from zero.
                v.push_back((unit - 0.5f) * 1.0e-5f);
                break;
        }
    }
    return v;
}

void number_text_round_trip(benchmark::State& state) {
    const std::vector<float> v = values(1'000'000);
    for (auto _ : state) {
        float sum = 0;
        // Each value goes to text and back at once. The sum only keeps the results in use; it is
        // not compared with the input.
        for (float value : v) sum += read_number(number_text(value));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(number_text_round_trip)->Unit(benchmark::kMillisecond);

}  // namespace
