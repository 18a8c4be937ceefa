// Papers a plot is fitted to and the plotters whose units differ.
#include <algorithm>
#include <array>
#include <string_view>

#include "export/plot_layout.h"

namespace {

struct Paper {
    std::string_view name;
    double long_mm, short_mm;  // plotted landscape
};

// Names match exactly, including case, and their order here is the order plot_papers() lists them
// in.
constexpr std::array<Paper, 9> papers{{{"a4", 297, 210},
                                       {"a3", 420, 297},
                                       {"a2", 594, 420},
                                       {"a1", 841, 594},
                                       {"a0", 1189, 841},
                                       {"letter", 279.4, 215.9},
                                       {"legal", 355.6, 215.9},
                                       {"tabloid", 431.8, 279.4},
                                       {"ledger", 431.8, 279.4}}};

struct Device {
    std::string_view name;
    double units_per_mm;
};

// Most HP-GL plotters step 0.025 mm; the 7550A steps 0.02488 mm.
constexpr double usual_units_per_mm = 40;
constexpr std::array<Device, 5> devices{{{"7440a", usual_units_per_mm},
                                         {"7470a", usual_units_per_mm},
                                         {"7475a", usual_units_per_mm},
                                         {"7550a", 1 / 0.02488},
                                         {"7585b", usual_units_per_mm}}};

constexpr double margin_mm = 10;
constexpr double default_width_mm = 240;  // with no paper named: 240 x 180 mm from the origin

template <class Table>
std::string names_of(const Table& table) {
    std::string out;
    // The separator is empty only while out is, so the list reads "a4, a3, a2" with no comma at
    // either end.
    for (const auto& entry : table) out += (out.empty() ? "" : ", ") + std::string(entry.name);
    return out;
}

// Linear search that returns a pointer into the table itself, which stays valid because both
// tables have static storage; null means no entry has that name.
template <class Table>
const auto* find(const Table& table, const std::string& name) {
    for (const auto& entry : table)
        if (entry.name == name) return &entry;
    // The cast gives this return the same pointer type as the one above; a bare nullptr would
    // break the deduction of const auto*.
    return static_cast<decltype(&table[0])>(nullptr);
}

}  // namespace

std::string plot_papers() {
    return names_of(papers);
}
std::string plot_devices() {
    return names_of(devices);
}
bool is_plot_paper(const std::string& name) {
    return find(papers, name) != nullptr;
}
bool is_plot_device(const std::string& name) {
    return find(devices, name) != nullptr;
}

PlotLayout plot_layout(const PlotSettings& settings, int screen_width) {
    const Device* device = find(devices, settings.plotter);
    // An unknown plotter name is not an error: it falls back to 40 units per mm.
    const double units = device ? device->units_per_mm : usual_units_per_mm;
    // These values stand when the paper name matches no entry, leaving the picture's corner at the
    // origin.
    double width_mm = default_width_mm, left_mm = 0, bottom_mm = 0;
    if (const Paper* paper = find(papers, settings.paper)) {
        // The largest 4:3 area inside the margins, in the middle of the sheet.
        const double room_x = paper->long_mm - 2 * margin_mm,
                     room_y = paper->short_mm - 2 * margin_mm;
        // Height limits a4: room is 277 x 190, so the width is 190 * 4 / 3 = 253.3 mm. Width
        // limits letter: 259.4 is less than 195.9 * 4 / 3 = 261.2.
        width_mm = std::min(room_x, room_y * 4 / 3);
        left_mm = (paper->long_mm - width_mm) / 2;
        bottom_mm = (paper->short_mm - width_mm * 3 / 4) / 2;
    }
    PlotLayout layout;
    layout.left = left_mm * units;
    layout.bottom = bottom_mm * units;
    // The two units differ whenever the pixels are not square: the default 240 mm at 40 units per
    // mm gives 15 across for a 640-wide screen, but 36 down. screen_width must not be zero.
    layout.unit_x = width_mm * units / screen_width;
    layout.unit_y = width_mm * 3 / 4 * units / 200;
    return layout;
}
