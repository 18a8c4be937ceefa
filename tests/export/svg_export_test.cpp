// The SVG as an editor and a renderer meet it: rsvg-convert at 1600x1200 shows the fills and
// puts as the PNG does, one background, one stroke width, coordinates on the pixel grid, the
// drawing clipped to the screen, a group per record named by its kind, a text's strokes as
// one path titled with its text.
#include <gtest/gtest.h>

#include <cmath>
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

TEST(SvgExport, FillsAndPutsRenderAsThePngShowsThemInAnEditableDocument) {
    const RunResult drawn = run_cgadraw(every_command);
    ASSERT_EQ(drawn.exit_status, 0) << drawn.standard_error;
    ExportSource source;
    source.input = drawn.drive_a / "RT.PIC";
    source.drives['A'] = drawn.drive_a;
    source.home = {CGADRAW_DATA_DIR};
    const DrawingTrace trace = trace_input(source);
    const std::string svg = svg_document(source);
    const fs::path folder = make_temp_folder();
    write_file_bytes(folder / "rt.svg", std::vector<std::uint8_t>(svg.begin(), svg.end()));
    const std::optional<std::string> png = png_picture(trace, false);
    ASSERT_TRUE(png);
    write_file_bytes(folder / "seen.png", std::vector<std::uint8_t>(png->begin(), png->end()));
    const std::string command = "rsvg-convert -w 1600 -h 1200 -o '" +
                                (folder / "rendered.png").string() + "' '" +
                                (folder / "rt.svg").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const PngPixels rendered = read_png(folder / "rendered.png"),
                    seen = read_png(folder / "seen.png");
    ASSERT_EQ(rendered.width, 1600);
    ASSERT_EQ(seen.width, 1600);

    // The pixels a fill or a put left as they are in the finished picture.
    std::vector<int> last_kind(320 * 200, -1);
    for (const TracedStep& step : trace.steps)
        for (const PixelChange& p : step.changed)
            last_kind[static_cast<std::size_t>(p.y * 320 + p.x)] =
                static_cast<int>(step.primitive.kind);
    std::size_t area = 0, equal = 0;
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1600; ++x) {
            const int kind = last_kind[static_cast<std::size_t>(y / 6 * 320 + x / 5)];
            if (kind != static_cast<int>(PrimitiveKind::flood_fill) &&
                kind != static_cast<int>(PrimitiveKind::block))
                continue;
            const std::size_t i = static_cast<std::size_t>(y * 1600 + x);
            area += 1;
            equal += rendered.pixels[i] == seen.pixels[i];
        }
    ASSERT_GT(area, 5000u);
    EXPECT_GE(equal * 1000, area * 999) << equal << " of " << area;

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
