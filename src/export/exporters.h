#pragma once
// The export formats, each written from a traced replay, as it goes where it can.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "export/drawing_trace.h"

// Where an export's bytes go as they are made: a file, or a string.
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

struct StringSink : ByteSink {
    std::string bytes;
    void write(std::string_view more) override { bytes += more; }
};

// A vector drawing: the background, then a group for each record.
// It is written as the input is replayed (ExportInputError when the input cannot be read).
void write_svg(const ExportSource& source, ByteSink& out);
std::string svg_document(const ExportSource& source);  // the same, as a string

// Where and how an HP-GL plot lies on the paper.
struct PlotSettings {
    std::string paper;    // empty: 240 x 180 mm from the origin; else a name of plot_papers()
    std::string plotter;  // empty: 0.025 mm units; else a name of plot_devices()
    bool ordered = true;  // strokes joined and ordered for the least pen-up travel
};

// The paper and plotter names --paper and --plotter take, in one line each ("a4, a3, ...").
std::string plot_papers();
std::string plot_devices();
bool is_plot_paper(const std::string& name);
bool is_plot_device(const std::string& name);

// A replay of the drawing, its steps told to the listener as they are drawn.
using Replayer = std::function<DrawingTrace(StepListener&)>;

// HP-GL for pen plotters: one pen per colour, strokes and hatching of what stays visible. The
// drawing is replayed twice: to learn what each step's pixels become, then to plot.
std::string hpgl_plot(const Replayer& replay, const PlotSettings& settings = {});

// An animation of the drawing being made; records_per_second 0 lets the length decide. It is
// made as the input is replayed (ExportInputError when the input cannot be read).
void write_gif_animation(const ExportSource& source, int records_per_second, ByteSink& out);

// The finished picture 4:3 as seen, or one image pixel per emulated pixel (raw, the palette's
// index the pixel's value), as the bytes of a PNG file.
std::optional<std::string> png_picture(const DrawingTrace& trace, bool raw);
