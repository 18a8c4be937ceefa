// Exports checked with independent readers: the SVG rasterised by rsvg-convert, the GIF decoded
// by giflib, the HP-GL plotted by hp2xx, each against the program's own replay of the file.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/every_command.h"
#include "support/read_png.h"
#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

// RT.PIC as the every-command script saves it, made once.
const fs::path& every_record_file() {
    // The first call runs the program and later calls return the same path. The tests share this
    // file and its folder, so a test that changed either would change what the others compare
    // against.
    static const fs::path pic = [] {
        const RunResult drawn = run_cgadraw(every_command);
        // An EXPECT, since an ASSERT returns without a value and does not compile in a lambda that
        // returns a path. A failed run therefore still hands its path on, and the readers of the
        // file fail after it.
        EXPECT_EQ(drawn.exit_status, 0) << drawn.standard_error;
        return drawn.drive_a / "RT.PIC";
    }();
    return pic;
}

// Each call exports into a new temporary folder, so tests can use the same name twice without
// meeting an older output. `more` goes to the export's command line as it stands.
fs::path exported(const fs::path& input, const std::string& name,
                  const std::vector<std::string>& more = {}) {
    fs::path out = make_temp_folder() / name;
    const CommandResult run = run_export(input, out, more);
    EXPECT_EQ(run.exit_status, 0) << run.standard_error;
    return out;
}

// The replay itself: one image pixel per emulated pixel.
PngPixels replay_of(const fs::path& input, const std::string& mode = "1") {
    // Without --raw the PNG comes out scaled, 1600x1200 for mode 1. With it the image is 320x200
    // in mode 1 and 640x200 in mode 2, so its coordinates are the program's own.
    return read_png(exported(input, "replay.png", {"--raw", "--mode", mode}));
}

// Pixels lie row by row from the top left: in a 320-wide image (10, 2) is entry 650. Nothing
// checks the range, and an x past the right edge would read the next row, so callers keep x and y
// inside.
std::uint32_t at(const PngPixels& png, int x, int y) {
    return png.pixels[static_cast<std::size_t>(y * png.width + x)];
}

std::string file_text(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = read_file_bytes(path);
    return {bytes.begin(), bytes.end()};
}

// The search resumes one character after each hit, so overlapping matches would count too. The tag
// texts counted here cannot overlap themselves.
std::size_t count_of(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(SvgExport, RasterisedAtTheScreensSizeItMatchesTheReplayInEitherMode) {
    for (const auto& [mode, width] : {std::pair{"1", 320}, std::pair{"2", 640}}) {
        SCOPED_TRACE(mode);
        const PngPixels replay = replay_of(every_record_file(), mode);
        ASSERT_EQ(replay.width, width);
        const fs::path svg = exported(every_record_file(), "rt.svg", {"--mode", mode});
        const std::string text = file_text(svg);
        // The viewBox follows the mode's pixel grid, while the nominal size stays 640x480 in both
        // modes: the coordinates are emulated pixels and the shape shown is 4:3.
        EXPECT_NE(text.find("viewBox=\"0 0 " + std::to_string(width) + " 200\""),
                  std::string::npos);
        EXPECT_NE(text.find("width=\"640\" height=\"480\""), std::string::npos);
        // The list's lines, circles, boxes and lettering stay vector elements.
        EXPECT_GE(count_of(text, "<line "), 10u);
        EXPECT_GE(count_of(text, "<ellipse "), 1u);
        // Matches this exact text, so the order and spacing of the attributes in the SVG matter to
        // the count.
        EXPECT_GE(count_of(text, "fill=\"none\" stroke="), 2u);
        EXPECT_GE(count_of(text, "<path "), 1u);

        const fs::path png = svg.parent_path() / "rendered.png";
        // Giving both -w and -h squeezes the 4:3 picture back to one rendered pixel per emulated
        // pixel, which lets the two images be compared index by index.
        const std::string command = "rsvg-convert -w " + std::to_string(width) + " -h 200 -o '" +
                                    png.string() + "' '" + svg.string() + "'";
        // A missing rsvg-convert fails here as well, since the shell then returns a non-zero
        // status.
        ASSERT_EQ(std::system(command.c_str()), 0);
        const PngPixels rendered = read_png(png);
        // Has to hold before the loop below, which indexes the rendered image by the replay's
        // size.
        ASSERT_EQ(rendered.pixels.size(), replay.pixels.size());
        std::size_t equal = 0;
        for (std::size_t i = 0; i < replay.pixels.size(); ++i)
            equal += rendered.pixels[i] == replay.pixels[i];
        // One pixel in a hundred may differ, as a vector renderer need not choose the same pixels
        // along an edge: up to 640 of 64,000 in mode 1 and 1,280 of 128,000 in mode 2.
        EXPECT_GE(equal * 100, replay.pixels.size() * 99)
            << equal << " of " << replay.pixels.size();
    }
}

// Every frame composed over the ones before it, as a viewer shows them.
struct DecodedGif {
    int width = 0, height = 0, frames = 0;
    bool loops = false;
    // In hundredths of a second, the unit a GIF stores. A frame without a graphics control block
    // adds no entry.
    std::vector<int> delays_cs;
    std::vector<std::uint32_t> first, last;  // 0xRRGGBB
};

// A file that cannot be opened or read gives a result with zero size and zero frames, which the
// callers' ASSERTs on width or frame count then catch.
DecodedGif decode_gif(const fs::path& path) {
    DecodedGif out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return out;
    if (DGifSlurp(gif) != GIF_OK) {
        // The handle is open even when reading its contents failed, so it is closed on this path
        // too.
        DGifCloseFile(gif, &error);
        return out;
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    out.frames = gif->ImageCount;
    // Starts black; a pixel that no frame paints stays 0. The canvas carries over from frame to
    // frame, which is what lets a later frame hold just the part that changed.
    std::vector<std::uint32_t> canvas(static_cast<std::size_t>(out.width * out.height), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            // The length is compared first, so the 11-character string is built from a block that
            // has 11 bytes. The repeat count that follows in the file is not looked at.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::string(reinterpret_cast<char*>(block.Bytes), 11) == "NETSCAPE2.0")
                out.loops = true;
        }
        GraphicsControlBlock control{};
        // The zeroed block would make colour 0 transparent. This value matches no index, so a
        // frame without a control block is painted whole.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK)
            out.delays_cs.push_back(control.DelayTime);
        // A frame's own colour table takes precedence over the file's shared one, as the GIF
        // format has it.
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        const GifImageDesc& d = image.ImageDesc;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[y * d.Width + x];
                // A transparent pixel leaves what earlier frames put there.
                if (index == control.TransparentColor) continue;
                const GifColorType c = map->Colors[index];
                // The frame's offset places it on the canvas: with Left 10 and Top 2 on a 640-wide
                // screen, the frame's pixel (3, 1) goes to 3 * 640 + 13 = 1933.
                canvas[static_cast<std::size_t>((d.Top + y) * out.width + d.Left + x)] =
                    static_cast<std::uint32_t>(c.Red << 16 | c.Green << 8 | c.Blue);
            }
        // Copied now, because the next frame paints over the same canvas.
        if (i == 0) out.first = canvas;
    }
    out.last = canvas;
    // Closing frees the frames and colour tables, so whatever the result needs has been copied out
    // by now.
    DGifCloseFile(gif, &error);
    return out;
}

TEST(GifExport, PlaysTheDrawingBeingMadeAndEndsOnTheReplay) {
    const PngPixels replay = replay_of(every_record_file());
    const DecodedGif gif = decode_gif(exported(every_record_file(), "rt.gif"));
    ASSERT_EQ(gif.width, 640);
    ASSERT_EQ(gif.height, 480);
    EXPECT_TRUE(gif.loops);
    EXPECT_GT(gif.frames, 5);
    // A GIF that showed the finished drawing from its first frame would pass the other checks but
    // not this one.
    EXPECT_NE(gif.first, gif.last);
    // Columns double evenly, but 200 rows spread over 480 cannot: y * 200 / 480 sends rows 0 to 2
    // to replay row 0, rows 3 and 4 to row 1, and rows 5 to 7 to row 2. The division must round
    // down just as the export's scaling does, since no mismatch is allowed.
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            wrong +=
                gif.last[static_cast<std::size_t>(y * 640 + x)] != at(replay, x / 2, y * 200 / 480);
    EXPECT_EQ(wrong, 0);
}

TEST(GifExport, ThePaceSetsRecordsPerFrameAndTheFramesDelay) {
    // At 2 records a second each record can have its own frame. At 500 a second, 25 frames a
    // second have to carry 20 records each, hence fewer frames for the same drawing.
    const DecodedGif slow = decode_gif(exported(every_record_file(), "slow.gif", {"--pace", "2"}));
    const DecodedGif fast =
        decode_gif(exported(every_record_file(), "fast.gif", {"--pace", "500"}));
    ASSERT_GT(slow.frames, 2);
    EXPECT_EQ(slow.delays_cs.front(), 50);  // a record every half second
    EXPECT_EQ(fast.delays_cs.front(), 4);   // 25 frames a second, many records each
    EXPECT_LT(fast.frames, slow.frames);
    // The pace may change the way to the finished picture, not the picture itself.
    EXPECT_EQ(fast.last, slow.last);
}

TEST(PngExport, AsSeenIsFourByThreeInSharpBlocksOfTheReplaysColours) {
    const PngPixels replay = replay_of(every_record_file());
    ASSERT_EQ(replay.width, 320);
    ASSERT_EQ(replay.height, 200);
    const PngPixels seen = read_png(exported(every_record_file(), "rt.png"));
    ASSERT_EQ(seen.width, 1600);
    ASSERT_EQ(seen.height, 1200);
    // Each replay pixel becomes a block 5 wide and 6 high: 320 * 5 = 1600 and 200 * 6 = 1200. Both
    // factors are whole numbers, so every block has the same size and an exact match can be asked
    // for.
    int wrong = 0;
    for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width; ++x) wrong += at(seen, x, y) != at(replay, x / 5, y / 6);
    EXPECT_EQ(wrong, 0);
}

// hp2xx at 10 dots a millimetre over the plot's own range: an emulated pixel (0.75 x 0.9 mm)
// is 7.5 x 9 dots, the picture 2 dots in from the top and left.
constexpr double dots_across = 7.5, dots_down = 9, dots_margin = 2;

// Both counts are zero when plot and replay agree. They differ in unit: a single misplaced stroke
// can add many stray dots but few missing pixels.
struct PlotInk {
    int stray = 0;    // plotted dots with no ink of the replay within a pixel
    int missing = 0;  // pixels of the replay's ink with no plotted dot within a pixel
};

// The plot of `input` rendered by hp2xx against the replay of the file.
PlotInk plot_ink_against_replay(const fs::path& input) {
    const PngPixels replay = replay_of(input);
    // The top left pixel stands for the paper, and any other colour counts as ink. The comparison
    // is thus about where ink lies, not about which pen drew it.
    const std::uint32_t paper = at(replay, 0, 0);
    const fs::path plt = exported(input, "rt.plt");
    const fs::path png = plt.parent_path() / "plotted.png";
    // The range of 9600 by 7200 units at 40 to the millimetre is 240 by 180 mm, and 254 dots an
    // inch is 10 a millimetre, so the plot should be at least 2400 by 1800 dots. The -t option
    // keeps true size; scaling to fit would break the dot-to-pixel sums below.
    const std::string command = "hp2xx -q -m png -d 254 -t -x 0 -X 9600 -y 0 -Y 7200 -f '" +
                                png.string() + "' '" + plt.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    const PngPixels plotted = read_png(png);
    EXPECT_GE(plotted.width, 2400);
    EXPECT_GE(plotted.height, 1800);
    PlotInk ink;
    // One flag per replay pixel, set when some plotted dot falls on it or on a neighbour. It is
    // filled during the pass over the dots and read in the pass over the replay that follows.
    std::vector<bool> inked(replay.pixels.size(), false);
    for (int y = 0; y < plotted.height; ++y) {
        for (int x = 0; x < plotted.width; ++x) {
            if (at(plotted, x, y) == 0xFFFFFF) continue;
            // Undoes the margin and the scale: the dot at (77, 92) belongs to pixel (10, 10), from
            // 75 / 7.5 and 90 / 9. The cast rounds towards zero, so dots within the margin count
            // as pixel 0.
            const int ex = static_cast<int>((x - dots_margin) / dots_across);
            const int ey = static_cast<int>((y - dots_margin) / dots_down);
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int px = ex + dx, py = ey + dy;
                    // Neighbours off the picture are skipped before any lookup; px = 320 would
                    // otherwise land on the first pixel of the next row. A dot well outside the
                    // picture has no neighbour left and counts as stray.
                    if (px < 0 || py < 0 || px >= 320 || py >= 200) continue;
                    if (at(replay, px, py) != paper) near = true;
                    // Marked whether or not the replay has ink there, so one dot covers a 3 by 3
                    // square. This gives the missing count the same one-pixel tolerance as the
                    // stray count.
                    inked[static_cast<std::size_t>(py * 320 + px)] = true;
                }
            ink.stray += !near;
        }
    }
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            ink.missing +=
                at(replay, x, y) != paper && !inked[static_cast<std::size_t>(y * 320 + x)];
    return ink;
}

// A pen-down path of at least four corners whose every side is level or upright: a box
// plotted with its corners.
bool has_square_box(const std::string& plot) {
    // Every PD is tried in turn, taking the points from the last PU before it up to the semicolon
    // that ends the PD. The pen-up position is the path's first corner, so it has to be included.
    for (std::size_t at = plot.find("PD"); at != std::string::npos; at = plot.find("PD", at + 2)) {
        const std::size_t start = plot.rfind("PU", at) + 2;
        const std::string points = plot.substr(start, plot.find(';', at) - start);
        std::vector<long> n;
        // Pulls out the whole numbers and steps over every other character one at a time:
        // "10,20;PD10,50" gives 10, 20, 10, 50.
        for (std::size_t i = 0; i < points.size();) {
            const std::size_t end = points.find_first_not_of("-0123456789", i);
            if (end != i) n.push_back(std::stol(points.substr(i, end - i)));
            i = end == std::string::npos ? points.size() : end + 1;
        }
        // Ten numbers are five points, the start and the ends of four sides, which is the least a
        // closed box needs.
        if (n.size() < 10) continue;
        bool square = true;
        // Compares each point with the one before it: x equal means an upright side, y equal a
        // level one. A single slanting side rules the path out.
        for (std::size_t i = 2; i + 1 < n.size(); i += 2)
            square = square && (n[i] == n[i - 2] || n[i + 1] == n[i - 1]);
        if (square) return true;
    }
    return false;
}

TEST(HpglExport, PlottedByHp2xxItsStrokesLieWithinAPixelOfTheReplaysInk) {
    const std::string text = file_text(exported(every_record_file(), "rt.plt"));
    // Searching backwards from position 0 can match only at the very start, so this asks that the
    // plot begins with the initialise command.
    EXPECT_EQ(text.rfind("IN;", 0), 0u);
    EXPECT_NE(text.find("SP1;"), std::string::npos);
    EXPECT_NE(text.find("SP2;"), std::string::npos);
    EXPECT_NE(text.find("SP3;"), std::string::npos);
    // Boxes, fills and erases, alone and over each other: ink where the replay shows none
    // within a pixel is a stroke of something covered or never drawn, and no ink of the
    // replay is left unplotted.
    const struct {
        const char* name;
        std::string keys;
    } cases[] = {
        {"box", "F4 S-F5 \"4\"*3 \"8\"*2 Enter"},
        {"fill around a box", "\"7\"*3 F4 S-F5 \"6\"*6 \"2\"*4 Enter \"3\"*2 F8 F3 F4"},
        {"box partly erased", "F4 S-F5 \"4\"*3 \"8\"*2 Enter S-F4 \"8\"*2 Enter"},
        {"box in the paper's colour over a line",
         "F2 F10 \"4\"*5 F5 F1 S-F5 \"4\"*3 \"8\"*2 Enter"},
        {"lines to the edges the load blanks", "F4 F10 \"4\"*40 F5 F10 \"8\"*30 F5"},
        {"every command", every_command},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The every-command script brings its own start-up keys and its own save, recognised by
        // the C-F2 in it. The short cases hold drawing keys alone, so they get the two start-up
        // Enters and a save under the same name, RT.
        const std::string keys = c.keys.find("C-F2") != std::string::npos
                                     ? c.keys
                                     : "Enter Enter " + c.keys + " C-F2 \"RT\" Enter";
        const RunResult drawn = run_cgadraw(keys);
        // An ASSERT leaves the whole test, so the cases after a failed run are not tried.
        ASSERT_EQ(drawn.exit_status, 0) << drawn.standard_error;
        const PlotInk ink = plot_ink_against_replay(drawn.drive_a / "RT.PIC");
        EXPECT_EQ(ink.stray, 0);
        EXPECT_EQ(ink.missing, 0);
        if (std::string(c.name) == "box") {
            EXPECT_TRUE(has_square_box(file_text(exported(drawn.drive_a / "RT.PIC", "box.plt"))));
        }
    }
}

// Pixels where the program's screen after a load (640x400) and the raw export differ, outside
// the colour bar and the cursor image at home.
int differences_from_load(const PngPixels& screen, const PngPixels& replay) {
    // Takes a 640x400 screen and a 320x200 replay and checks neither size, so callers have to
    // supply these. Leaves out the bottom three rows and a square of 13 by 13 pixels around (161,
    // 100).
    int differ = 0;
    for (int y = 0; y < 197; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool cursor = std::abs(x - 161) <= 6 && std::abs(y - 100) <= 6;
            // A screen pixel is a 2 by 2 block in the 640x400 image, and its top left dot stands
            // for it.
            differ += !cursor && at(screen, 2 * x, 2 * y) != at(replay, x, y);
        }
    return differ;
}

// The plot's frame as its IP command gives it: left, bottom, right, top in plotter units.
std::vector<double> plot_frame(const std::string& plot) {
    const std::size_t at = plot.find("IP") + 2;
    std::vector<double> out;
    std::stringstream in(plot.substr(at, plot.find(';', at) - at));
    std::string item;
    while (std::getline(in, item, ',')) out.push_back(std::stod(item));
    return out;
}

TEST(HpglExport, APaperIsFilledWithMarginsAt4To3InThePlottersUnits) {
    // Sizes are for paper lying on its long side. A unit is 0.025 mm at 40 to the millimetre; the
    // 7550a case uses 0.02488 mm, about 40.2 to the millimetre.
    const struct {
        std::vector<std::string> options;
        double long_mm, short_mm, units_per_mm;
    } cases[] = {{{"--paper", "a4"}, 297, 210, 40},
                 {{"--paper", "letter"}, 279.4, 215.9, 40},
                 {{"--paper", "a3", "--plotter", "7550a"}, 420, 297, 1 / 0.02488}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options[1]);
        const std::string plot = file_text(exported(every_record_file(), "paper.plt", c.options));
        const std::vector<double> f = plot_frame(plot);
        ASSERT_EQ(f.size(), 4u);
        // A margin of 10 mm, 400 units on A4. The slack of one unit in the checks below leaves
        // room for rounding to whole units.
        const double margin = 10 * c.units_per_mm;
        EXPECT_GE(f[0], margin - 1);
        EXPECT_GE(f[1], margin - 1);
        EXPECT_LE(f[2], c.long_mm * c.units_per_mm - margin + 1);
        EXPECT_LE(f[3], c.short_mm * c.units_per_mm - margin + 1);
        EXPECT_NEAR((f[2] - f[0]) / (f[3] - f[1]), 4.0 / 3.0, 0.002);
        // It fills the paper one way: its margins are equal across or down.
        const double across = f[0] + f[2] - c.long_mm * c.units_per_mm,
                     down = f[1] + f[3] - c.short_mm * c.units_per_mm;
        // Which way is tight depends on the paper. A4 leaves 11080 by 7600 units inside its
        // margins, and 7600 high needs 10133 across, so the height is the limit. Letter leaves
        // 10376 by 7836, and 7836 high would need 10448, so there the width is.
        EXPECT_TRUE(std::abs(f[0] - margin) < 2 || std::abs(f[1] - margin) < 2);
        EXPECT_LT(std::abs(across), 2);
        EXPECT_LT(std::abs(down), 2);
    }
}

// The export replays as Ctrl-F1 loads: the program's screen after the load (read-out off)
// equals the export everywhere but the colour bar and the cursor image at home.
TEST(ExportReplay, IsWhatALoadInTheProgramShows) {
    RunOptions options;
    // The drive is the shared folder itself, so the keys below load from it and must not save to
    // it.
    options.drive_a = every_record_file().parent_path();
    options.png_path = (make_temp_folder() / "loaded.png").string();
    const RunResult loaded = run_cgadraw("Enter Enter C-F9 C-F1 \"RT\" Enter", options);
    ASSERT_EQ(loaded.exit_status, 0) << loaded.standard_error;
    const PngPixels screen = read_png(options.png_path);
    const PngPixels replay = replay_of(every_record_file());
    EXPECT_EQ(differences_from_load(screen, replay), 0);
}

// Writes a drawing file by hand as the tests need it: every line in quotes and ended by CR LF.
// Quotes inside a line are not escaped, so lines must not contain any.
std::string list_file(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\"" + line + "\"\r\n";
    return out;
}

void put_file(const fs::path& path, const std::string& text) {
    write_file_bytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// The line that follows the elements, or the link name, in each hand-made list file here; "TEXT"
// comes after it.
const std::string plain_deformation = "1 160    100    0      1      1      0      0      1";

TEST(ExportReplay, FollowsTheLinkedPartsAndFailsWhenOneIsMissing) {
    const fs::path folder = make_temp_folder();
    std::vector<std::string> first{" 1 1`.     10     20"};
    for (int i = 1; i < 99; ++i) first.push_back("");
    first[1] = "";
    std::vector<std::string> lines(first.begin(), first.begin() + 1);
    // Blank elements fill the list up to element 98, so that the empty line and the name of the
    // next part come at their places, 99 and 100. With fewer of them the name would be read as an
    // ordinary element.
    for (int i = 1; i <= 98; ++i) lines.push_back("    ");
    lines.push_back("");
    lines.push_back("HOUSE.1IC");
    lines.push_back(plain_deformation);
    lines.push_back("TEXT");
    put_file(folder / "HOUSE.PIC", list_file(lines));
    // The second part has one element and no link name, so the chain ends here.
    put_file(folder / "HOUSE.1IC", list_file({"    `.     30     40", plain_deformation, "TEXT"}));
    // Just the first part is named to the export; the second has to be found in the same folder
    // through the link.
    const PngPixels replay = replay_of(folder / "HOUSE.PIC");
    const std::uint32_t paper = at(replay, 0, 0);
    EXPECT_NE(at(replay, 10, 20), paper);  // the first part
    EXPECT_NE(at(replay, 30, 40), paper);  // the part that continues it

    // The input itself is still whole. The export has to fail over the part it links to, name that
    // part, and write no output rather than half a drawing.
    fs::remove(folder / "HOUSE.1IC");
    const fs::path out = folder / "house.svg";
    const CommandResult run = run_export(folder / "HOUSE.PIC", out);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.standard_error.find("HOUSE.1IC"), std::string::npos) << run.standard_error;
    EXPECT_FALSE(fs::exists(out));
}

TEST(ExportReplay, AScreenImageIsShownAsStored) {
    const RunResult drawn = run_cgadraw(every_command);
    ASSERT_EQ(drawn.exit_status, 0);
    const fs::path bsc = make_temp_folder() / "SHOT.BSC";
    write_file_bytes(bsc, drawn.bsc);
    const PngPixels image = replay_of(bsc);
    ASSERT_EQ(image.width, 320);
    // Its pixels carry the values the program's screen held: one colour per value.
    std::vector<std::uint32_t> colour_of(4, 0xFFFFFFFF);
    bool consistent = true;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            // Indexed by the value the program's screen held, 0 to 3. The first pixel of a value
            // sets its colour and every later one must agree. The starting mark has bits above
            // 0xRRGGBB, so no real colour equals it.
            std::uint32_t& c = colour_of[static_cast<std::size_t>(drawn.pixel(x, y))];
            if (c == 0xFFFFFFFF) c = at(image, x, y);
            consistent = consistent && c == at(image, x, y);
        }
    EXPECT_TRUE(consistent);
    // A value absent from the drawing would leave its mark in place and its colour unchecked, so
    // the drawing has to use all four.
    EXPECT_EQ(std::count(colour_of.begin(), colour_of.end(), 0xFFFFFFFF), 0);
}

TEST(ExportErrors, BadInputOrOutputNamesTheFileAndLeavesNoFileBehind) {
    const fs::path folder = make_temp_folder();
    put_file(folder / "BAD.BSC", "not an image");
    put_file(folder / "long name.PIC", list_file({" 1 1`", plain_deformation, "TEXT"}));
    fs::create_directory(folder / "DIR.PIC");
    struct Case {
        std::string input, output;
        // An output type that is not supported gives 2, while files that cannot be read or written
        // give 1.
        int status;
        std::string named;
    };
    const std::string good = every_record_file().string();
    const Case cases[] = {
        {(folder / "NONE.PIC").string(), "a.svg", 1, "NONE.PIC"},
        {(folder / "BAD.BSC").string(), "a.png", 1, "BAD.BSC"},
        {(folder / "long name.PIC").string(), "a.png", 1, "long name.PIC"},
        {(folder / "DIR.PIC").string(), "a.svg", 1, "DIR.PIC"},
        {good, "a.jpg", 2, "a.jpg"},
        {good, "no/such/folder/a.svg", 1, "a.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input + " -> " + c.output);
        // A new folder for each case, so that the emptiness check below sees what this export
        // alone left.
        const fs::path out_folder = make_temp_folder();
        const CommandResult run = run_export(c.input, out_folder / c.output);
        EXPECT_EQ(run.exit_status, c.status);
        EXPECT_NE(run.standard_error.find(c.named), std::string::npos) << run.standard_error;
        // One newline means the message is a single line.
        EXPECT_EQ(std::count(run.standard_error.begin(), run.standard_error.end(), '\n'), 1);
        // Covers partial and temporary files, and for the output in no/such/folder also any
        // folders made on the way.
        EXPECT_TRUE(fs::is_empty(out_folder));
    }
    // A failed export leaves an older file of that name as it was.
    const fs::path kept = folder / "kept.svg";
    // An export that emptied its output before reading the input would lose this text.
    put_file(kept, "old");
    EXPECT_EQ(run_export(folder / "NONE.PIC", kept).exit_status, 1);
    EXPECT_EQ(file_text(kept), "old");
}

// Files as the period left them: the last 128-byte block filled after the end mark with 0x00
// or 0x1A, or no end mark at all; and files that hold no drawing. Whatever Ctrl-F1 makes of
// each, the export draws the same.
TEST(ExportReplay, JudgesEveryFileAsTheLoadDoes) {
    // Strips the end marks the program saved, so that NOMARK really has none and the padded
    // versions get exactly one before their filler.
    std::vector<std::uint8_t> saved = read_file_bytes(every_record_file());
    while (!saved.empty() && saved.back() == 0x1A) saved.pop_back();
    // Rounds up to a whole block: 300 bytes become 301 with the mark, then 83 fillers bring them
    // to 384. When the mark itself completes a block, no filler is added.
    const auto padded = [&](std::uint8_t filler) {
        std::vector<std::uint8_t> out = saved;
        out.push_back(0x1A);
        while (out.size() % 128 != 0) out.push_back(filler);
        return out;
    };
    // The length is given because the text holds a zero byte, at which a plain literal would be
    // cut to two characters.
    const std::string binary("\x01\x02\0\xff", 4), words = "hello there\r\n";
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } files[] = {{"ZEROS", padded(0x00)},
                 {"MARKS", padded(0x1A)},
                 {"NOMARK", saved},
                 {"EMPTY", {}},
                 {"BINARY", {binary.begin(), binary.end()}},
                 {"WORDS", {words.begin(), words.end()}}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        RunOptions options;
        options.drive_a = make_temp_folder();
        write_file_bytes(options.drive_a / (std::string(file.name) + ".PIC"), file.bytes);
        options.png_path = (make_temp_folder() / "loaded.png").string();
        const RunResult loaded =
            run_cgadraw(std::string("Enter Enter C-F9 C-F1 \"") + file.name + "\" Enter", options);
        // Files without a drawing count here too: the program must come through loading them with
        // status 0.
        ASSERT_EQ(loaded.exit_status, 0) << loaded.standard_error;
        const PngPixels screen = read_png(options.png_path);
        const PngPixels replay = replay_of(options.drive_a / (std::string(file.name) + ".PIC"));
        // The comparison below assumes a replay 320 pixels wide.
        ASSERT_EQ(replay.width, 320);
        EXPECT_EQ(differences_from_load(screen, replay), 0);
    }
}

TEST(PlotterKey, WritesTheListAsTheExportDoesAndLeavesPictureAndListAlone) {
    // Saving after the plot writes the list out again, so any change the plot key made to it would
    // show in AFTER.PIC.
    const std::string after = " C-F2 \"AFTER\" Enter";
    // The second drawing starts afresh with the block of the first still held: its PUT comes
    // before any GET of its own, so a load of its file puts nothing.
    for (const std::string& drawing :
         {std::string(every_command),
          std::string(every_command) + " A-F10 S-F7 \"2\"*3 Enter F4 S-F5 \"4\"*3 Enter"}) {
        // The two runs differ only in the plot keys, so any difference in screen or saved list
        // comes from plotting.
        const RunResult plotted = run_cgadraw(drawing + " S-F6 \"PLOT\" Enter" + after);
        const RunResult plain = run_cgadraw(drawing + after);
        ASSERT_EQ(plotted.exit_status, 0) << plotted.standard_error;
        ASSERT_EQ(plain.exit_status, 0) << plain.standard_error;
        // Exported from the run that never plotted, so the expected plot owes nothing to the plot
        // key. The two files must agree byte for byte.
        const fs::path exported_plot = exported(plain.drive_a / "AFTER.PIC", "rt.plt");
        EXPECT_EQ(read_file_bytes(plotted.drive_a / "PLOT.PLT"), read_file_bytes(exported_plot));
        EXPECT_EQ(plotted.bsc, plain.bsc);
        EXPECT_EQ(read_file_bytes(plotted.drive_a / "AFTER.PIC"),
                  read_file_bytes(plain.drive_a / "AFTER.PIC"));
        const PlotInk ink = plot_ink_against_replay(plain.drive_a / "AFTER.PIC");
        EXPECT_EQ(ink.stray, 0);
        EXPECT_EQ(ink.missing, 0);
    }

    // An Enter with no name typed cancels the plot; the program carries on and no plot file may
    // appear on the drive.
    const RunResult cancelled = run_cgadraw(std::string(every_command) + " S-F6 Enter");
    ASSERT_EQ(cancelled.exit_status, 0) << cancelled.standard_error;
    for (const fs::directory_entry& entry : fs::directory_iterator(cancelled.drive_a))
        EXPECT_NE(entry.path().extension(), ".PLT") << entry.path();
}

}  // namespace
