#pragma once
// The scanline flood fill behind flood_fill, on bare display memory so it can be tested with
// any working-memory size.
#include <cstddef>

#include "platform/adapter.h"

// Pending seeds the fill may hold at once: its whole working memory (4 bytes a seed).
constexpr std::size_t fill_seed_capacity = 32768;

enum class FillOutcome { complete, out_of_memory };

// Paints the region around (x, y) in graphics mode 1 (320x200) or 2 (640x200): every pixel
// reached without crossing the border value. A neighbouring run is entered only where it
// holds a pixel that is neither border nor paint, so runs already of the paint value stop
// the fill. With the seeds exhausted the fill stops where it is; what it painted stays.
FillOutcome fill_region(DisplayMemory& memory, int mode, int x, int y, int paint, int border,
                        std::size_t seed_capacity = fill_seed_capacity);
