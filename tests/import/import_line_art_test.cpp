// SVG and HP-GL brought in as vector files: the records each shape becomes, the program's own
// exports brought back replaying pixel for pixel, long drawings in linked parts, and bad files
// refused whole.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "import/hpgl_reader.h"
#include "import/line_art_records.h"
#include "import/picture_file.h"
#include "import/svg_reader.h"
#include "support/read_png.h"
#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

// Copies the bytes one for one into a string, so the CR LF pairs and quotes that records_of
// searches for are still there.
std::string text_of(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = read_file_bytes(path);
    return {bytes.begin(), bytes.end()};
}

// The records of a vector file's command list, one string each ("L 300 20", "C 160 100 50 30").
std::vector<std::string> records_of(const fs::path& pic) {
    // The list ends where a new line opens with a quote, a 1 and a space. Without such a line the
    // whole text is taken as the list. The CR LF and quotes between the list's elements stay in,
    // but they are not record letters, so the pattern below passes over them. The five characters
    // dropped next are the opening quote, two for the background, a space and the palette digit,
    // as in the quoted 8 0 of the drawing below.
    const std::string text = text_of(pic);
    std::vector<std::string> records;
    const std::string list = text.substr(
        0, text.find("\r\n\"1 ") == std::string::npos ? text.size() : text.find("\"1 "));
    // Record letters and their numbers, in order; the header (background, palette) first.
    const std::regex item(R"~(([\[\]'`.LlBC])((?:\s*-?\d+)*))~");
    // A new list starts in colour 3: its "`" stands after the header.
    std::string body = list.substr(5);
    // At most one leading "`" goes, and no other colour letter does. A list whose first shape has
    // another colour therefore keeps that letter as its first record, and the expected strings
    // below show it.
    if (!body.empty() && body[0] == '`') body.erase(0, 1);
    // Each match is a record letter and the numbers after it; a colour letter has none and becomes
    // a record by itself. Characters outside the letter class are skipped without an error.
    for (std::sregex_iterator it(body.begin(), body.end(), item), end; it != end; ++it) {
        // A save pads its numbers to a fixed width, so each run of blanks shrinks to one: "L
        // 300     20" becomes "L 300 20".
        std::string numbers = std::regex_replace((*it)[2].str(), std::regex(R"~(\s+)~"), " ");
        records.push_back((*it)[1].str() + numbers);
    }
    return records;
}

// Calls the reader and the writer directly, without the command line. The width given to the
// reader has to agree with the mode given to the writer: 640 pixels across for mode 2, 320
// otherwise. Each call writes into a temporary folder of its own.
std::vector<std::string> imported_records(const std::string& svg, int mode = 1) {
    const fs::path out = make_temp_folder() / "ART.PIC";
    write_line_art(read_svg(svg, mode == 2 ? 640 : 320), mode, out);
    return records_of(out);
}

// A document whose user units are the screen's pixels, as this program's exports have them.
std::string on_screen(const std::string& body) {
    // The view box is 8:5 and the page 4:3. With preserveAspectRatio "none" it is stretched over
    // the whole page, 2 across and 2.4 down for each unit. Without it the drawing would be scaled
    // evenly and set between margins, and the coordinates in the tests would no longer be pixel
    // numbers.
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"480\" viewBox=\"0 0 "
           "320 200\" "
           "preserveAspectRatio=\"none\">" +
           body + "</svg>";
}

// One string for the whole list lets a failed comparison print all the records at once. The bar
// after each record keeps the borders between them visible.
std::string joined(const std::vector<std::string>& records) {
    std::string out;
    for (const std::string& r : records) out += r + "|";
    return out;
}

TEST(SvgImport, EachShapeBecomesItsRecords) {
    // The records are what records_of returns, so the "`" of colour 3 at the head of the list is
    // not among them.
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> records;  // after the colour record
    };
    // A point goes to the pixel it falls in: 20.5 becomes 20, and 10 stays 10. The group's
    // rectangle runs from (0, 0) to (10, 5), which doubled and moved by (10, 20) gives the corners
    // (10, 20) and (30, 30). The turned square is no longer a box, so it becomes lines: its side
    // of 40 reaches 28.28 each way, and the corners (128.28, 78.28), (100, 106.57) and (71.72,
    // 78.28) lose their fractions.
    const std::vector<Case> cases = {
        {"line",
         R"~(<line x1="20.5" y1="30.5" x2="100.5" y2="60.5" stroke="#ffff55"/>)~",
         {". 20 30", "L 100 60"}},
        {"polyline",
         R"~(<polyline points="10,10 50,10 50,40" stroke="yellow" fill="none"/>)~",
         {". 10 10", "L 50 10", "L 50 40"}},
        {"rect",
         R"~(<rect x="30.5" y="40.5" width="90" height="50" fill="none" stroke="yellow"/>)~",
         {"B 30 40 120 90"}},
        {"circle",
         R"~(<circle cx="160.5" cy="100.5" r="20" fill="none" stroke="yellow"/>)~",
         {"C 160 100 20 20"}},
        {"ellipse",
         R"~(<ellipse cx="60" cy="70" rx="30" ry="10" fill="none" stroke="yellow"/>)~",
         {"C 60 70 30 10"}},
        {"transformed group",
         R"~(<g transform="translate(10,20) scale(2)"><rect x="0" y="0" width="10" height="5" fill="none" stroke="yellow"/>)~"
         R"~(<circle cx="20" cy="10" r="5" fill="none" stroke="yellow"/></g>)~",
         {"B 10 20 30 30", "C 50 40 10 10"}},
        {"rotated rect",
         R"~(<rect x="0" y="0" width="40" height="40" transform="translate(100 50) rotate(45)" fill="none" stroke="yellow"/>)~",
         {". 100 50", "L 128 78", "L 100 106", "L 71 78", "L 100 50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> records = imported_records(on_screen(c.body));
        // The header's palette and background, the colour (3, nearest to yellow), the shapes.
        ASSERT_GE(records.size(), 1u);
        // All the records are compared. If yellow went to a colour other than 3, its letter would
        // stand first here and the comparison would fail.
        std::vector<std::string> shapes(records.begin(), records.end());
        EXPECT_EQ(joined(shapes), joined(c.records)) << joined(records);
    }
}

// A path with lines, a cubic, a quadratic and an arc: flattened within half a pixel, every
// vertex on the curve it stands for.
TEST(SvgImport, PathCurvesAreFlattenedWithinHalfAPixel) {
    const std::vector<std::string> records = imported_records(on_screen(
        R"~(<path d="M 20 100 C 20 20 180 20 180 100 Q 250 180 300 100 A 40 30 0 0 1 300 160 Z" stroke="yellow" fill="none"/>)~"));
    // Four straight lines would also join the ends of these segments, so the number of records
    // shows that the curves were divided.
    ASSERT_GE(records.size(), 20u) << joined(records);
    // The cubic's vertices, between x 20 and 180, lie on the curve (x(t), y(t)) within a pixel
    // after each is set on its pixel.
    int on_cubic = 0;
    for (const std::string& r : records) {
        int x = 0, y = 0;
        // Picks out the cubic's inner vertices by position. The quadratic and the arc lie to the
        // right of x 180, and the closing line ends on x 20, which is left out. Colour letters
        // carry no numbers and fail the scan.
        if (std::sscanf(r.c_str() + 1, "%d %d", &x, &y) != 2 || x <= 20 || x >= 180 || y > 100)
            continue;
        double nearest = 1e9;
        // Looks for the nearest of 2001 points along the cubic, worked out from its four control
        // points. Neighbouring points are at most 0.12 pixel apart, so the sampling adds little to
        // the distance.
        for (int k = 0; k <= 2000; ++k) {
            const double t = k / 2000.0, u = 1 - t;
            const double cx =
                u * u * u * 20 + 3 * u * u * t * 20 + 3 * u * t * t * 180 + t * t * t * 180;
            const double cy =
                u * u * u * 100 + 3 * u * u * t * 20 + 3 * u * t * t * 20 + t * t * t * 100;
            // A record holds whole pixel numbers, so the distance is taken from the middle of the
            // pixel, half a unit further on each way.
            nearest = std::min(nearest, std::hypot(cx - (x + 0.5), cy - (y + 0.5)));
        }
        // The bound is the half pixel allowed for flattening plus half the diagonal of a pixel,
        // 0.71, the furthest a point can lie from the middle of the pixel that holds it: about
        // 1.21 in all.
        EXPECT_LE(nearest, 0.5 + std::sqrt(0.5)) << r;
        ++on_cubic;
    }
    // Without a least number of vertices the loop above would pass even if it had skipped all the
    // records.
    EXPECT_GE(on_cubic, 8);
    EXPECT_EQ(records.back(), "L 20 100");  // closed back to its start
}

TEST(SvgImport, ViewBoxAndSizeFitTheScreenKeepingTheShape) {
    // 100 x 75 units (4:3) shown at 400 x 300: a unit is 3.2 x 2.67 screen pixels.
    const std::string square =
        R"~(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300" viewBox="0 0 100 75">)~"
        R"(<circle cx="50" cy="37.5" r="10" stroke="yellow" fill="none"/></svg>)";
    // The middle (50, 37.5) lands on (160, 100). The radius 10 gives 32 across and 26.67 down,
    // written as 27: radii are rounded, while points lose their fraction.
    EXPECT_EQ(joined(imported_records(square)), "C 160 100 32 27|");
    // A tall picture (1:2) keeps its shape: letterboxed at the sides, 200 rows high.
    const std::string tall = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 100">)~"
                             R"(<line x1="0" y1="0" x2="50" y2="100" stroke="yellow"/></svg>)";
    // The screen is 4:3, so its 200 rows are as high as 240 of its columns are wide. A 1:2 picture
    // is then 120 columns wide and stands between x 100 and 220. The line's end at y 200, one past
    // the last row, is written as it is.
    EXPECT_EQ(joined(imported_records(tall)), ". 100 0|L 220 200|");
    // In 640x200 the same line is twice as wide in pixels.
    EXPECT_EQ(joined(imported_records(tall, 2)), "]|. 200 0|L 440 200|");
}

// The full-size rectangle leaves no record, since it is taken as the background and goes into the
// header.
TEST(SvgImport, ColoursGoToTheNearestOfThePaletteAndTheBackgroundIsTheFirstFullFill) {
    // A white page: the background is the nearest to white, strokes the nearest of 1..3.
    const std::string svg = on_screen(R"~(<rect width="320" height="200" fill="white"/>)~"
                                      R"~(<line x1="1" y1="1" x2="9" y2="1" stroke="#ff0000"/>)~"
                                      R"~(<line x1="1" y1="3" x2="9" y2="3" stroke="white"/>)~");
    const fs::path out = make_temp_folder() / "ART.PIC";
    // The writer returns the background and palette it chose, and the header of the file must hold
    // the same two.
    const ArtRecords written = write_line_art(read_svg(svg, 320), 1, out);
    EXPECT_EQ(written.background, 15);
    const std::string text = text_of(out);
    EXPECT_EQ(text.substr(0, 5), "\"15 " + std::to_string(written.palette)) << text.substr(0, 20);
    // The palette is not fixed in the test, so a failure prints the one chosen. The letter "'"
    // selects value 2 for the red line, and "[" selects value 0 for the white one, which is the
    // background's colour.
    const std::vector<std::string> records = records_of(out);
    // Red: the palette's red (palette 0 bright: value 2); the background's own white: value 0.
    EXPECT_EQ(joined(records), "'|. 1 1|L 9 1|[|. 1 3|L 9 3|") << written.palette;
}

TEST(SvgImport, WhatCannotBeDrawnIsCountedInOneLine) {
    const fs::path folder = make_temp_folder();
    // The two shapes counted are the red rectangle, drawn as an outline, and the blue line. The
    // rectangle filled with the gradient is among the things not drawn, not among the outlines.
    write_file_bytes(folder / "mixed.svg", [] {
        const std::string s = on_screen(
            R"~(<defs><linearGradient id="g"/></defs><text x="5" y="5">hi</text><image href="x.png"/>)~"
            R"~(<rect x="10" y="10" width="20" height="20" fill="url(#g)"/>)~"
            R"~(<rect x="40" y="10" width="20" height="20" fill="red"/>)~"
            R"~(<line x1="0" y1="0" x2="5" y2="5" stroke="blue"/>)~");
        return std::vector<std::uint8_t>(s.begin(), s.end());
    }());
    const CommandResult run = run_import(folder / "mixed.svg", folder / "MIXED.PIC");
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    EXPECT_NE(run.standard_output.find("2 shapes as"), std::string::npos) << run.standard_output;
    EXPECT_NE(run.standard_output.find(
                  "not drawn: 1 text, 1 gradient, 1 image; filled areas drawn as outlines: 1"),
              std::string::npos)
        << run.standard_output;
    // One line end in the output shows that the counts were not spread over several lines.
    EXPECT_EQ(std::count(run.standard_output.begin(), run.standard_output.end(), '\n'), 1);
}

// Lines, boxes and circles in all three drawing colours, in a list written as a save writes it.
// A plot holds its strokes pen by pen, not in drawing order, so no two colours cross here.
fs::path drawing_of_lines_boxes_and_circles(const fs::path& folder, int mode) {
    // Right-aligns a number in seven characters, as a saved list has it. The buffer holds those
    // seven and the closing zero, so a longer number would be cut; the largest here is 600.
    const auto f = [](int v) {
        char text[8];
        std::snprintf(text, sizeof text, "%7d", v);
        return std::string(text);
    };
    // Positions across double in the 640-wide mode while rows stay as they are, so the drawing
    // fills the same part of the screen in both modes.
    const int w = mode == 2 ? 2 : 1;
    const std::vector<std::string> records = {"]." + f(20 * w) + f(20),
                                              "L" + f(300 * w) + f(20),
                                              "L" + f(300 * w) + f(180),
                                              "'C" + f(160 * w) + f(100) + f(50 * w) + f(30),
                                              "B" + f(30 * w) + f(40) + f(120 * w) + f(90),
                                              "`C" + f(250 * w) + f(120) + f(40) + f(40),
                                              "." + f(200 * w) + f(30),
                                              "L" + f(210 * w) + f(190),
                                              "]B" + f(5 * w) + f(150) + f(100 * w) + f(195),
                                              "C" + f(60 * w) + f(60) + f(3) + f(2),
                                              "." + f(220 * w) + f(185),
                                              "l" + f(280 * w) + f(192)};
    // Elements stay under 255 characters, as the recorder keeps them.
    std::string file = "\" 8 0";
    // Counts the characters between the quotes, and the header has four.
    std::size_t length = 4;
    for (const std::string& r : records) {
        // The break comes before a record that would pass 200, so no record is split between two
        // elements. Here the first nine records bring the length to 199. The tenth has 29
        // characters and opens the second element.
        if (length + r.size() > 200) {
            file += "\"\r\n\"";
            length = 0;
        }
        file += r;
        length += r.size();
    }
    // Closes the list and adds the line that starts with a quote, a 1 and a space, the same mark
    // by which records_of finds the end of a list.
    file +=
        "\"\r\n\"1 160    100    0      0      0      1   1                  \"\r\n\"TEXT\"\r\n";
    fs::path pic = folder / "DRAWING.PIC";
    write_file_bytes(pic, std::vector<std::uint8_t>(file.begin(), file.end()));
    return pic;
}

// Each round exports the drawing, imports the export, and then exports both the original and the
// result as raw PNG images to compare them. The mode is given at all four steps, because the same
// numbers mean other places in a grid of another width.
TEST(ImportRoundTrip, OwnSvgAndHpglExportsReplayPixelForPixel) {
    for (int mode : {1, 2}) {
        for (const char* format : {"svg", "plt"}) {
            SCOPED_TRACE(std::to_string(mode) + " " + format);
            const fs::path folder = make_temp_folder();
            const fs::path original = drawing_of_lines_boxes_and_circles(folder, mode);
            const std::string m = std::to_string(mode);
            const fs::path exported = folder / (std::string("drawing.") + format);
            ASSERT_EQ(run_export(original, exported, {"--mode", m}).exit_status, 0);
            const CommandResult back = run_import(exported, folder / "BACK.PIC", {"--mode", m});
            ASSERT_EQ(back.exit_status, 0) << back.standard_error;
            ASSERT_EQ(
                run_export(original, folder / "original.png", {"--raw", "--mode", m}).exit_status,
                0);
            ASSERT_EQ(run_export(folder / "BACK.PIC", folder / "back.png", {"--raw", "--mode", m})
                          .exit_status,
                      0);
            const PngPixels a = read_png(folder / "original.png"),
                            b = read_png(folder / "back.png");
            // A raw export has one image pixel for each screen pixel, with no scaling that could
            // hide or add a difference.
            ASSERT_EQ(a.pixels.size(), static_cast<std::size_t>(mode == 2 ? 640 * 200 : 320 * 200));
            std::size_t differing = 0;
            // Differences are counted, not asserted one by one, so a failure gives one figure in
            // place of thousands of messages.
            for (std::size_t i = 0; i < a.pixels.size(); ++i)
                differing += a.pixels[i] != b.pixels[i];
            EXPECT_EQ(differing, 0u);
            // And they are the records themselves, not their pixels: boxes and circles again.
            const std::string records = joined(records_of(folder / "BACK.PIC"));
            EXPECT_NE(records.find("B "), std::string::npos) << records;
            EXPECT_NE(records.find("C "), std::string::npos) << records;
        }
    }
}

TEST(SvgImport, ADrawingTooLargeForOneListContinuesInLinkedParts) {
    std::string body;
    // The remainders keep the lines on the screen: x goes up to 309 and y up to 194.
    for (int i = 0; i < 3000; ++i)
        body += "<line x1=\"" + std::to_string(i % 300) + "\" y1=\"" + std::to_string(i % 190) +
                "\" x2=\"" + std::to_string(i % 300 + 10) + "\" y2=\"" +
                std::to_string(i % 190 + 5) + "\" stroke=\"yellow\"/>";
    const fs::path folder = make_temp_folder();
    const std::string svg = on_screen(body);
    write_file_bytes(folder / "many.svg", std::vector<std::uint8_t>(svg.begin(), svg.end()));
    const CommandResult run = run_import(folder / "many.svg", folder / "MANY.PIC");
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    // The second part has the drawing's name with a 1 in place of the P of the ending. The count
    // of 3000 checked next shows that the split dropped no shape.
    EXPECT_TRUE(fs::exists(folder / "MANY.1IC"));
    EXPECT_NE(run.standard_output.find("3000 shapes as"), std::string::npos) << run.standard_output;
    // Loaded as a load follows links: the last line of all is drawn.
    ASSERT_EQ(run_export(folder / "MANY.PIC", folder / "many.png", {"--raw"}).exit_status, 0);
    const PngPixels shown = read_png(folder / "many.png");
    // The last line ends at x 2999 % 300 + 10 = 309 and y 2999 % 190 + 5 = 154, which is pixel 154
    // * 320 + 309 = 49589. It is drawn when the load has gone through to the last part.
    const int last = 2999;
    EXPECT_NE(shown.pixels[static_cast<std::size_t>((last % 190 + 5) * 320 + last % 300 + 10)],
              shown.pixels[0]);
}

TEST(LineArtImport, BadFilesAreRefusedInOneLineAndNothingIsWritten) {
    const fs::path folder = make_temp_folder();
    // Nine entities, b to j, each name the one before ten times, so the single reference to j
    // stands for a thousand million copies of a. The file itself is small; it is the expansion
    // that must not be carried out.
    const std::string laughs = [] {
        std::string dtd =
            "<!ENTITY a \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">";
        for (char c = 'b'; c <= 'j'; ++c) {
            dtd += std::string("<!ENTITY ") + c + " \"";
            for (int i = 0; i < 10; ++i) dtd += std::string("&") + static_cast<char>(c - 1) + ";";
            dtd += "\">";
        }
        return "<?xml version=\"1.0\"?><!DOCTYPE svg [" + dtd +
               "]><svg xmlns=\"http://www.w3.org/2000/svg\"><text>&j;</text></svg>";
    }();
    // The reason is a piece of the expected message, not the whole of it; "entit" fits both the
    // singular and the plural.
    struct Case {
        std::string name, text, reason;
    };
    // The PNG signature is given with its length, so its eight bytes are taken as they stand. The
    // truncated document is cut after 60 characters, inside the height attribute, before the
    // opening tag ends. In the first bad path a line lacks its second number; in the second the
    // stray sign comes after the path was closed.
    const std::vector<Case> cases = {
        {"laughs.svg", laughs, "entit"},
        {"external.svg",
         "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>&x;</text></svg>",
         "declares entities"},
        {"picture.svg", std::string("\x89PNG\r\n\x1a\n", 8) + "rest", "not a readable SVG"},
        {"truncated.svg", on_screen("<line x1=\"1\"/>").substr(0, 60), "not a readable SVG"},
        {"html.svg", "<html><body/></html>", "root element is not svg"},
        {"empty.svg", "", "is empty"},
        {"badpath.svg", on_screen("<path d=\"M 1 1 L 2\" stroke=\"red\"/>"),
         "a path it cannot read"},
        {"afterclose.svg", on_screen("<path d=\"M 1 1 L 5 5 z } 1 1\" stroke=\"red\"/>"),
         "a path it cannot read"},
        {"crowded.svg",
         [] {
             // The points stay between x 0 and 299 on row 1, so each one is ordinary and the
             // refusal can come only from how many there are.
             std::string points;
             for (int i = 0; i < 400001; ++i) points += std::to_string(i % 300) + ",1 ";
             return on_screen("<polyline points=\"" + points + "\" stroke=\"red\"/>");
         }(),
         "too many points"},
        {"text.plt", "Dear plotter,\nplease draw.", "is not an HP-GL plot"},
        {"nothing.plt", ";;;", "holds no instructions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file_bytes(folder / c.name, std::vector<std::uint8_t>(c.text.begin(), c.text.end()));
        const CommandResult run = run_import(folder / c.name, folder / "OUT.PIC");
        // Status 1 stands for a file that cannot be used, unlike the 2 that the picture tests
        // expect for a wrong command line.
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_NE(run.standard_error.find(c.name), std::string::npos) << run.standard_error;
        EXPECT_NE(run.standard_error.find(c.reason), std::string::npos) << run.standard_error;
        EXPECT_EQ(std::count(run.standard_error.begin(), run.standard_error.end(), '\n'), 1)
            << run.standard_error;
        EXPECT_FALSE(fs::exists(folder / "OUT.PIC"));
    }
    // Only the inputs may be in the folder, so a temporary file left behind by a refused import
    // would also fail the test.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    EXPECT_EQ(files, cases.size());
}

TEST(HpglImport, PensAreColoursAndUserUnitsAndCirclesAreRead) {
    // A 4:3 input window, user units 0..320 x 0..240 (y up), pen 2 then pen 5 (colour 2 again).
    const std::string plot =
        "IN;IP0,0,3200,2400;SC0,320,0,240;SP2;PU10,230;PD100,230;SP5;PA;PU160,120;CI30;"
        "LBhello\x03;";
    const fs::path out = make_temp_folder() / "PLOT.PIC";
    write_line_art(read_hpgl(plot, 320), 1, out);
    EXPECT_EQ(joined(records_of(out)), "'|. 10 8|L 100 8|C 160 100 30 25|");
}

}  // namespace
