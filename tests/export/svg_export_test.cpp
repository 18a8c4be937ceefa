// The SVG as an editor and a renderer meet it: rsvg-convert at many sizes shows the fills and
// puts as the picture does, one background, one stroke width, coordinates on the pixel grid, the
// drawing clipped to the screen, a group per record named by its kind, a text's strokes as
// one path titled with its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "export/drawing_trace.h"
#include "export/exporters.h"
#include "support/every_command.h"
#include "support/read_png.h"
#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Each pixel of the finished picture that a fill or a put shows, as the last to cover it and
// with nothing drawn on or beside it since: a put covers its whole block, a fill what it
// painted.
std::vector<bool> area_pixels(const DrawingTrace& trace) {
    const int width = trace.width();
    const auto at = [&](int x, int y) { return static_cast<std::size_t>(y * width + x); };
    std::vector<int> covered_by(static_cast<std::size_t>(width * 200), -1);
    std::vector<int> touched(static_cast<std::size_t>(width * 200), -1);
    for (std::size_t i = 0; i < trace.steps.size(); ++i) {
        const TracedStep& step = trace.steps[i];
        const DrawnPrimitive& d = step.primitive;
        const int n = static_cast<int>(i);
        if (d.kind == PrimitiveKind::block) {
            for (int y = d.y1; y <= d.y2; ++y)
                for (int x = d.x1; x <= d.x2; ++x) covered_by[at(x, y)] = n;
        } else if (d.kind == PrimitiveKind::flood_fill) {
            for (const PixelChange& p : step.changed) covered_by[at(p.x, p.y)] = n;
        } else {
            for (const PixelChange& p : step.changed)
                for (int y = std::max(p.y - 1, 0); y <= std::min(p.y + 1, 199); ++y)
                    for (int x = std::max(p.x - 1, 0); x <= std::min(p.x + 1, width - 1); ++x)
                        touched[at(x, y)] = n;
        }
    }
    std::vector<bool> area(covered_by.size());
    for (std::size_t i = 0; i < area.size(); ++i)
        area[i] = covered_by[i] >= 0 && covered_by[i] > touched[i];
    return area;
}

// Each pixel that is ink, with ink all around it: background there is a seam or a pinhole.
std::vector<bool> inside_ink(const DrawingTrace& trace) {
    const int width = trace.width();
    std::vector<bool> inside(static_cast<std::size_t>(width * 200));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < width; ++x) {
            bool ink = true;
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, 199); ++ny)
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx)
                    ink = ink && trace.pixel(nx, ny) != 0;
            inside[static_cast<std::size_t>(y * width + x)] = ink;
        }
    return inside;
}

ExportSource source_of(const fs::path& file) {
    ExportSource source;
    source.input = file;
    source.drives['A'] = file.parent_path();
    source.home = {CGADRAW_DATA_DIR};
    return source;
}

std::string list_file(const std::vector<std::string>& records) {
    std::string line = " 8 0";
    for (const std::string& record : records) line += record;
    return "\"" + line +
           "\"\r\n\"1 160    100    0      1      1      0      0      1\"\r\n\"TEXT\"\r\n";
}

std::string number(int value) {
    const std::string text = std::to_string(value);
    return std::string(7 - text.size(), ' ') + text;
}

// Fills meeting the lines that bound them: a filled circle, a box cut by two lines and filled
// on each side, a filled circle over those fills, a put across a fill's edge.
fs::path fills_drawing() {
    fs::path file = make_temp_folder() / "FILLS.PIC";
    const auto point = [](int x, int y) { return number(x) + number(y); };
    const std::string text = list_file(
        {"`", "C" + point(100, 100) + point(50, 40), "P" + point(100, 100) + "23",
         "B" + point(180, 40) + point(280, 160), "." + point(180, 150), "l" + point(280, 50),
         "l" + point(250, 160), "P" + point(270, 150) + "13", "P" + point(200, 60) + "23", "]",
         "C" + point(230, 100) + point(20, 20), "P" + point(230, 100) + "31",
         "G" + point(80, 85) + point(120, 115), "A0", "T" + point(150, 140)});
    write_file_bytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
    return file;
}

// At every size, the outlines of fills and puts and the lines they meet leave no seam, no
// pinhole and no stroke showing where the picture has none: rsvg-convert shows the pixels
// that fills and puts cover as the finished picture has them, sampled at each pixel's centre
// (at 1600x1200, the PNG as seen), and no background within the picture's ink.
TEST(SvgExport, FillsAndPutsRenderAsThePictureShowsThemAtEverySize) {
    const RunResult drawn = run_cgadraw(every_command);
    ASSERT_EQ(drawn.exit_status, 0) << drawn.standard_error;
    const struct {
        int width, height;
    } sizes[] = {{320, 200},  {333, 207},  {480, 300},   {640, 400},  {800, 600},
                 {1001, 751}, {1024, 768}, {1600, 1200}, {3200, 2400}};
    for (const fs::path& file : {drawn.drive_a / "RT.PIC", fills_drawing()}) {
        SCOPED_TRACE(file.filename().string());
        const ExportSource source = source_of(file);
        const DrawingTrace trace = trace_input(source);
        const std::vector<bool> area = area_pixels(trace), ink = inside_ink(trace);
        const std::array<std::uint32_t, 4> colours = trace.colours();
        const fs::path folder = make_temp_folder();
        const std::string svg = svg_document(source);
        write_file_bytes(folder / "d.svg", std::vector<std::uint8_t>(svg.begin(), svg.end()));
        const std::optional<std::string> png = png_picture(trace, false);
        ASSERT_TRUE(png);
        write_file_bytes(folder / "seen.png", std::vector<std::uint8_t>(png->begin(), png->end()));
        const PngPixels seen = read_png(folder / "seen.png");
        ASSERT_EQ(seen.width, 1600);
        for (const auto& [width, height] : sizes) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
            const fs::path out = folder / "rendered.png";
            const std::string command = "rsvg-convert -w " + std::to_string(width) + " -h " +
                                        std::to_string(height) + " -o '" + out.string() + "' '" +
                                        (folder / "d.svg").string() + "'";
            ASSERT_EQ(std::system(command.c_str()), 0);
            const PngPixels rendered = read_png(out);
            ASSERT_EQ(rendered.width, width);
            std::size_t covered = 0, equal = 0, unlike_seen = 0, specks = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const int px = (2 * x + 1) * trace.width() / (2 * width),
                              py = (2 * y + 1) * 200 / (2 * height);
                    const std::size_t i = static_cast<std::size_t>(y * width + x);
                    if (ink[static_cast<std::size_t>(py * trace.width() + px)])
                        specks += rendered.pixels[i] == colours[0];
                    if (!area[static_cast<std::size_t>(py * trace.width() + px)]) continue;
                    const std::uint32_t want =
                        colours[static_cast<std::size_t>(trace.pixel(px, py))];
                    if (width == 1600)
                        unlike_seen += want != seen.pixels[static_cast<std::size_t>(y * 1600 + x)];
                    covered += 1;
                    equal += rendered.pixels[i] == want;
                }
            std::printf(
                "%s at %dx%d: %zu of %zu covered pixels as the picture has them, %zu "
                "pixels of background inside ink\n",
                file.filename().c_str(), width, height, equal, covered, specks);
            EXPECT_EQ(unlike_seen, 0u);
            EXPECT_EQ(specks, 0u);
            ASSERT_GT(covered, static_cast<std::size_t>(width * height / 200));
            EXPECT_GE(equal * 1000, covered * 999) << covered - equal << " of " << covered;
        }
    }
}

TEST(SvgExport, IsAnEditableDocument) {
    const RunResult drawn = run_cgadraw(every_command);
    ASSERT_EQ(drawn.exit_status, 0) << drawn.standard_error;
    const std::string svg = svg_document(source_of(drawn.drive_a / "RT.PIC"));
    EXPECT_EQ(count_of(svg, "id=\"background\""), 1u);
    EXPECT_EQ(count_of(svg, "width=\"320\" height=\"200\""), 2u);  // the background and the clip
    EXPECT_NE(svg.find("clip-path=\"url(#screen)\""), std::string::npos);
    std::set<std::string> widths;
    const std::regex width(R"(stroke-width="([^"]*)\")");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), width);
         it != std::sregex_iterator(); ++it)
        widths.insert((*it)[1]);
    EXPECT_EQ(widths, std::set<std::string>{"1"});
    // Every coordinate on the grid of pixel edges and centres.
    const std::regex coordinate(R"(\b(?:x|y|x1|y1|x2|y2|cx|cy)="([^"]*)\")");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), coordinate);
         it != std::sregex_iterator(); ++it) {
        const double v = std::stod((*it)[1]);
        EXPECT_EQ(v * 2, std::floor(v * 2)) << (*it)[0];
    }
    for (const char* kind : {"<g id=\"line-", "<g id=\"box-", "<g id=\"circle-", "<g id=\"fill-",
                             "<g id=\"put-", "<g id=\"text-"})
        EXPECT_NE(svg.find(kind), std::string::npos) << kind;
    const std::size_t text = svg.find("<g id=\"text-");
    ASSERT_NE(text, std::string::npos);
    EXPECT_EQ(svg.substr(svg.find('\n', text) + 1, 19), "<title>HI</title>\n<");
    EXPECT_EQ(svg.compare(svg.find("<title>HI</title>\n") + 18, 6, "<path "), 0);
}

}  // namespace
