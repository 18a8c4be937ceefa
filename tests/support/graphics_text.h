#pragma once
// Reading text back from a graphics screen: the cells are compared with the same text printed
// on a blank screen of the same mode.
#include <string_view>

#include "host/headless_host.h"
#include "platform/pc_services.h"
#include "support/run_cgadraw.h"

// True when the cells from (row, column) on show exactly `text`; pixel(x, y) reads the screen.
template <class ReadPixel>
bool cells_show_text(int mode, ReadPixel pixel, int row, int column, std::string_view text) {
    HeadlessHost host({});
    Machine reference_machine;
    PcServices reference{host, reference_machine};
    reference.graphics.set_screen_mode(mode);
    reference.text.locate(row, column);
    reference.text.print_text(text);
    const int first_x = (column - 1) * 8;
    const int last_x = first_x + static_cast<int>(text.size()) * 8 - 1;
    for (int y = (row - 1) * 8; y < row * 8; ++y) {
        for (int x = first_x; x <= last_x; ++x) {
            if (pixel(x, y) != reference.graphics.read_pixel(x, y)) return false;
        }
    }
    return true;
}

inline bool shows_text(const PcServices& pc, int row, int column, std::string_view text) {
    return cells_show_text(
        pc.graphics.screen_mode(), [&](int x, int y) { return pc.graphics.read_pixel(x, y); }, row,
        column, text);
}

// The same on the display memory a headless run left, in display mode 1 or 2.
inline bool shows_text(const RunResult& run, int mode, int row, int column, std::string_view text) {
    return cells_show_text(
        mode, [&](int x, int y) { return run.pixel(x, y, mode); }, row, column, text);
}
