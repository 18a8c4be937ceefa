#pragma once
// Where the screen lies on the plotter's paper, in the plotter's units (y upwards).
#include "export/exporters.h"

struct PlotLayout {
    double left = 0, bottom = 0;    // the picture's lower left corner
    double unit_x = 0, unit_y = 0;  // plotter units an emulated pixel spans
    double width(int screen_width) const { return unit_x * screen_width; }
    double height() const { return unit_y * 200; }
};

PlotLayout plot_layout(const PlotSettings& settings, int screen_width);
