#pragma once
// The export formats, each written from a traced replay into a string of bytes.
#include <string>

#include "export/drawing_trace.h"

// A vector drawing: the background, then each primitive as an element of its own kind.
std::string svg_document(const DrawingTrace& trace);

// HP-GL for pen plotters: one pen per colour, strokes and hatching of what stays visible.
std::string hpgl_plot(const DrawingTrace& trace);

// An animation of the drawing being made; records_per_second 0 lets the length decide.
std::string gif_animation(const DrawingTrace& trace, int records_per_second);

// The finished picture 4:3 as seen, or one image pixel per emulated pixel (raw), as a PNG
// file; false when it cannot be written.
bool write_png_picture(const DrawingTrace& trace, bool raw, const std::string& path);
