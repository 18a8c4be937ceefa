#pragma once
// A picture in which every pixel differs from its neighbours, so that a misplaced restore shows.
#include "platform/pc_services.h"

inline void draw_pattern(PcServices& pc) {
    const int width = pc.graphics.screen_mode() == 2 ? 640 : 320;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < width; ++x) pc.graphics.plot(x, y, (x * 7 + y * 3 + x / 5) % 4);
}
