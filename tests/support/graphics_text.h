#pragma once
// Reading text back from a graphics screen: the cells are compared with the same text printed
// on a blank screen of the same mode.
#include <string_view>

#include "host/headless_host.h"
#include "platform/display_services.h"

// True when the cells from (row, column) on show exactly `text`.
inline bool shows_text(const DisplayServices& pc, int row, int column, std::string_view text) {
    HeadlessHost host({});
    DisplayServices reference(host);
    reference.set_screen_mode(pc.screen_mode());
    reference.locate(row, column);
    reference.print_text(text);
    const int first_x = (column - 1) * 8;
    const int last_x = first_x + static_cast<int>(text.size()) * 8 - 1;
    for (int y = (row - 1) * 8; y < row * 8; ++y) {
        for (int x = first_x; x <= last_x; ++x) {
            if (pc.read_pixel(x, y) != reference.read_pixel(x, y)) return false;
        }
    }
    return true;
}
