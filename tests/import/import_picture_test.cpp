// Photographs brought in as screen images: how close they look, that a screen load shows them
// in the colours chosen, and that bad pictures are refused whole.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "import/picture_import.h"
#include "platform/screen_image.h"
#include "support/read_png.h"
#include "support/run_cgadraw.h"
#include "web/picture_upload.h"

namespace fs = std::filesystem;

namespace {

const fs::path photos = fs::path(CGADRAW_TEST_DIR) / "pictures" / "photos";
const char* const photo_names[] = {"chelsea.png", "coffee.png", "rocket.jpg"};

// The screen image as the program sees it: the blur of sigma 1 screen pixel compared in OKLab
// with the photograph fitted the same way, against each pixel mapped to the nearest colour of
// the palette a session starts with.
TEST(PictureImport, PhotographsLookCloserThanTheNearestColoursOfTheStartPalette) {
    // Both the baseline and the import are rated by seen_error against the same fitted photograph,
    // so the two figures can be compared directly.
    for (const char* name : photo_names) {
        SCOPED_TRACE(name);
        const Picture picture = read_picture(photos / name, 640, 480);
        FittedPictures fitted(picture);
        const ScreenLook start = default_look(1);
        const double nearest = seen_error(
            fitted, start, dithered(fitted.at_width(320), look_light(start), Dither::none));
        // Empty settings leave the palette, the background and the dither to the import.
        const ImportedScreen imported = import_picture(picture, {});
        // The error must be at least 30 percent below that of the plain nearest colours in the
        // start palette.
        EXPECT_LE(imported.error, 0.7 * nearest) << "nearest " << nearest;
        // The figures for each dither in the look chosen.
        std::cout << name << ": palette " << imported.look.palette << " background "
                  << imported.look.background << ", nearest colour in the start palette " << nearest
                  << ";";
        // Rates each dither again in the look the import settled on. None may do better than the
        // one it chose, which shows that the choice was the best for that look.
        for (Dither d : all_dithers) {
            const double error = seen_error(
                fitted, imported.look,
                dithered(fitted.at_width(imported.look.width), look_light(imported.look), d));
            std::cout << " " << dither_name(d) << " " << error
                      << (d == imported.dither ? " (chosen)" : "");
            // The small allowance covers rounding, since the chosen dither is worked out a second
            // time here.
            EXPECT_GE(error, imported.error - 1e-9) << dither_name(d);
        }
        std::cout << "\n";
    }
}

TEST(PictureImport, SettingsGivenAreKeptAndTheOtherModeHasTwoColours) {
    const Picture picture = read_picture(photos / "coffee.png", 640, 480);
    // The settings are, in order, the mode, the dither, the palette and the background. Fixed ones
    // must come back unchanged even where another choice would look closer.
    const ImportedScreen given = import_picture(picture, {1, Dither::bayer4, 1, 0});
    EXPECT_EQ(given.look.palette, 1);
    EXPECT_EQ(given.look.background, 0);
    EXPECT_EQ(given.dither, Dither::bayer4);
    const ImportedScreen two =
        import_picture(picture, {2, std::nullopt, std::nullopt, std::nullopt});
    EXPECT_EQ(two.look.width, 640);
    EXPECT_EQ(two.look.levels, 2);
    // With two levels the pixel values can be only 0 and 1.
    for (std::uint8_t v : two.values) ASSERT_LE(v, 1);
}

TEST(ScreenImageColours, KeptInTheFillerAndReadBackOnlyWhenWhole) {
    DisplayMemory memory{};
    const std::vector<std::uint8_t> plain = screen_image_file(memory, 0, display_memory_size);
    const std::vector<std::uint8_t> kept =
        screen_image_file(memory, 0, display_memory_size, ImageColours{1, 2, 17});
    // The colours take the place of filler bytes and add none, so the file is as long as one
    // without them. Everything up to and including the end mark must also be the same: seven bytes
    // of header, the display memory and the mark.
    ASSERT_EQ(kept.size(), plain.size());
    EXPECT_TRUE(
        std::equal(plain.begin(), plain.begin() + 7 + display_memory_size + 1, kept.begin()));
    // The place of the end mark, just after the header and the memory. The reader is given the
    // bytes from the mark onward, not the whole file.
    const std::size_t mark = 7 + display_memory_size;
    EXPECT_EQ(kept_image_colours(std::span(kept).subspan(mark)), (ImageColours{1, 2, 17}));
    EXPECT_EQ(kept_image_colours(std::span(plain).subspan(mark)), std::nullopt);
    // One number is left out, the first or the second is out of range, the background has too many
    // digits, or the line end is gone. Each gives no colours at all, not a part of them.
    for (const std::string damaged :
         {"CGADRAW COLOURS 1 2\r\n", "CGADRAW COLOURS 3 0 0\r\n", "CGADRAW COLOURS 1 9 0\r\n",
          "CGADRAW COLOURS 1 0 1234\r\n", "CGADRAW COLOURS 1 0 12"}) {
        // The end mark comes first, as in a real file, so a refusal is due to the damaged text and
        // not to its place.
        std::vector<std::uint8_t> trailer{0x1A};
        trailer.insert(trailer.end(), damaged.begin(), damaged.end());
        EXPECT_EQ(kept_image_colours(trailer), std::nullopt) << damaged;
    }
}

// The page hands over what the browser decoded: RGBA, transparent parts over black.
TEST(PictureImport, ThePagesRgbaPicturesComeInAsTheCommandLinesDo) {
    const Picture picture = read_picture(photos / "coffee.png", 640, 480);
    std::vector<std::uint8_t> rgba;
    Picture seen = picture;
    // The same loop builds the input and the expectation. The input keeps the photograph's colours
    // under the transparent pixels, while the expected picture has black there, so code that
    // ignored the alpha would give another result.
    for (std::size_t i = 0; i < picture.rgb.size() / 3; ++i) {
        // The left half transparent.
        const bool clear =
            static_cast<int>(i % static_cast<std::size_t>(picture.width)) < picture.width / 2;
        for (std::size_t c = 0; c < 3; ++c) {
            rgba.push_back(picture.rgb[3 * i + c]);
            if (clear) seen.rgb[3 * i + c] = 0;
        }
        rgba.push_back(clear ? 0 : 255);
    }
    ImportedScreen chosen;
    const std::vector<std::uint8_t> file =
        screen_image_of_rgba(rgba.data(), picture.width, picture.height, chosen);
    // The expected file comes from the ordinary import of the blackened picture. Comparing whole
    // files covers the pixels as well as the colours kept in the filler.
    const ImportedScreen expected = import_picture(seen, {});
    EXPECT_EQ(chosen.look.palette, expected.look.palette);
    EXPECT_EQ(chosen.look.background, expected.look.background);
    EXPECT_EQ(file,
              screen_image_file(expected.memory, 0, display_memory_size,
                                ImageColours{1, expected.look.palette, expected.look.background}));
    // A picture without width is refused with an exception, before any file is made.
    EXPECT_THROW(screen_image_of_rgba(rgba.data(), 0, 10, chosen), ImportError);
}

// A screen load shows the file's pixels (the colour bar, the read-out and the cursor aside)
// in the palette and background it keeps; without them the start colours stay.
TEST(PictureImport, ScreenLoadShowsThePixelsInTheColoursChosen) {
    const fs::path drive = make_temp_folder();
    const CommandResult made = run_import(photos / "chelsea.png", drive / "CAT.BSC");
    ASSERT_EQ(made.exit_status, 0) << made.standard_error;
    EXPECT_NE(made.standard_output.find("palette "), std::string::npos) << made.standard_output;
    std::vector<std::uint8_t> file = read_file_bytes(drive / "CAT.BSC");
    ASSERT_EQ(file.size(), 16512u);
    // The colours are read back from the file, and the printed line must name the same ones, so
    // the report cannot differ from what a load will use.
    const std::optional<ImageColours> colours =
        kept_image_colours(std::span(file).subspan(7 + display_memory_size));
    ASSERT_TRUE(colours);
    EXPECT_NE(made.standard_output.find("palette " + std::to_string(colours->palette) +
                                        ", background " + std::to_string(colours->background)),
              std::string::npos)
        << made.standard_output;
    // The same pixels without the kept colours.
    std::vector<std::uint8_t> plain = file;
    // Overwrites everything after the end mark with the filler byte. The pixels are untouched, so
    // any difference between the two loads comes from the colours.
    std::fill(plain.begin() + 7 + display_memory_size + 1, plain.end(), 0x1A);
    write_file_bytes(drive / "PLAIN.BSC", plain);

    const ScreenLook look = screen_look(1, colours->palette, colours->background);
    // Both files are loaded by the same keys. CAT must appear in the look it keeps, PLAIN in the
    // one a session starts with.
    for (const auto& [name, expected] :
         {std::pair{"CAT", look}, std::pair{"PLAIN", default_look(1)}}) {
        SCOPED_TRACE(name);
        RunOptions options;
        options.drive_a = drive;
        options.png_path = (drive / (std::string(name) + ".png")).string();
        const RunResult run =
            run_cgadraw(std::string("Enter Enter C-F6 \"") + name + "\" Enter", options);
        ASSERT_EQ(run.exit_status, 0) << run.standard_error;
        const PngPixels shown = read_png(options.png_path);
        ASSERT_EQ(shown.width, 640);
        // The grid the registers show (palette 3 shows 320x200 memory as 640x200).
        const int grid = expected.width == 640 ? 2 : 1, wide = 640 / expected.width;
        // A result that holds nothing but the file's bytes, so the stored pixels are read by the
        // same function as those of the run. It serves for PLAIN too, whose pixels are the same.
        RunResult stored;
        stored.bsc = file;
        int differing = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < expected.width; ++x) {
                // Brings both grids to one scale: x 300 of 640 gives 150, and x 150 of 320 stays
                // 150.
                const int at = x * wide / 2;  // in 320x200 pixels
                // Leaves out the bottom four rows, a strip 131 wide and 10 high at the top left,
                // and a square of 23 by 23 pixels round (160, 100), where the program draws over
                // the picture.
                const bool aside = y >= 196 || (y < 10 && at < 131) ||
                                   (std::abs(at - 160) < 12 && std::abs(y - 100) < 12);
                if (aside) continue;
                const int value = run.pixel(x, y, grid);
                differing += value != stored.pixel(x, y, grid);
                // Each pixel in the colour of its value under the registers the load set.
                ASSERT_EQ(shown.pixels[static_cast<std::size_t>(2 * y * 640 + wide * x)],
                          expected.colours[static_cast<std::size_t>(value)])
                    << x << "," << y;
            }
        EXPECT_EQ(differing, 0);
    }
    // An export of the file shows it in the same colours.
    ASSERT_EQ(run_export(drive / "CAT.BSC", drive / "cat.png").exit_status, 0);
    const PngPixels seen = read_png(drive / "cat.png");
    ASSERT_EQ(seen.width, 1600);
    // Reduces the export to its distinct colours. Each must be one of the look's levels exactly,
    // so a blend made while enlarging the picture would fail.
    std::set<std::uint32_t> colours_seen(seen.pixels.begin(), seen.pixels.end());
    for (std::uint32_t c : colours_seen)
        EXPECT_NE(std::find(look.colours.begin(), look.colours.begin() + look.levels, c),
                  look.colours.begin() + look.levels)
            << std::hex << c;
}

// The start of a PNG of the given size: a valid header chunk and no pixel data.
std::vector<std::uint8_t> png_header_only(std::uint32_t width, std::uint32_t height) {
    // The signature, then the first chunk's length of 13 and its type. The sizes follow with the
    // highest byte first, as PNG stores its numbers.
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A,
                                       0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(v >> shift));
    // Eight bits a sample, colour type 2 (red, green and blue), then the standard compression and
    // filter methods and no interlacing.
    for (std::uint8_t b : {8, 2, 0, 0, 0}) bytes.push_back(b);
    // The checksum covers the chunk's type and data, 4 + 13 = 17 bytes from offset 12, but not its
    // length. It has to be right, or a reader could refuse the file for a damaged chunk before it
    // looks at the size.
    const uLong crc = crc32(0, bytes.data() + 12, 17);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
    return bytes;
}

TEST(PictureImport, BadPicturesAreRefusedInOneLineAndNothingIsWritten) {
    const fs::path folder = make_temp_folder();
    const std::vector<std::uint8_t> cat = read_file_bytes(photos / "chelsea.png");
    const std::vector<std::uint8_t> rocket = read_file_bytes(photos / "rocket.jpg");
    // A GIF of the program's own: an animation of a drawing.
    const fs::path gif = folder / "drawing.gif";
    {
        const RunResult drawn =
            run_cgadraw("Enter Enter F7 Right*30 Down*20 Enter C-F2 \"RING\" Enter");
        ASSERT_EQ(drawn.exit_status, 0);
        ASSERT_EQ(run_export(drawn.drive_a / "RING.PIC", gif).exit_status, 0);
    }
    const std::vector<std::uint8_t> gif_bytes = read_file_bytes(gif);
    // The whole GIF must import first. This shows that the refusal of the shortened one below
    // comes from the cut.
    ASSERT_EQ(run_import(gif, folder / "GIF.BSC").exit_status, 0);

    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string reason;
    };
    // Three files hold something other than their ending says, and the message names the format
    // the ending promised. The huge header announces 100000 by 100000 pixels in a file of a few
    // dozen bytes, so the refusal has to come from the announced size.
    const std::vector<Case> cases = {
        {"text.png", {'h', 'e', 'l', 'l', 'o'}, "is not a PNG file"},
        {"png.jpg", cat, "is not a JPEG file"},
        {"jpeg.gif", rocket, "is not a GIF file"},
        {"empty.png", {}, "is empty"},
        {"none.png", png_header_only(0, 0), "has no pixels"},
        {"huge.png", png_header_only(100000, 100000), "too large"},
        {"short.png", {cat.begin(), cat.begin() + static_cast<long>(cat.size() / 2)}, "truncated"},
        {"short.jpg",
         {rocket.begin(), rocket.begin() + static_cast<long>(rocket.size() / 2)},
         "truncated"},
        {"short.gif", {gif_bytes.begin(), gif_bytes.begin() + 900}, "truncated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_file_bytes(folder / c.name, c.bytes);
        const fs::path out = folder / "OUT.BSC";
        const CommandResult run = run_import(folder / c.name, out);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_NE(run.standard_error.find(c.name), std::string::npos) << run.standard_error;
        EXPECT_NE(run.standard_error.find(c.reason), std::string::npos) << run.standard_error;
        EXPECT_EQ(std::count(run.standard_error.begin(), run.standard_error.end(), '\n'), 1)
            << run.standard_error;
        EXPECT_FALSE(fs::exists(out));
    }
    // Nothing but the inputs and the one good import is left in the folder (no temporaries).
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    // The two beyond the cases are drawing.gif and GIF.BSC.
    EXPECT_EQ(files, cases.size() + 2);
}

// Status 2 marks a request that is wrong in itself, whereas an unusable picture gives 1. The
// photograph here is a good one, so the fault lies in the options: a vector file as the target, an
// unknown dither, a palette out of range, a palette for the two-colour mode, and a dither with no
// import.
TEST(PictureImport, RequestsThatCannotBeCarriedOutAreCommandLineErrors) {
    const fs::path folder = make_temp_folder();
    const fs::path cat = photos / "chelsea.png";
    EXPECT_EQ(run_import(cat, folder / "CAT.PIC").exit_status, 2);
    EXPECT_EQ(run_import(cat, folder / "CAT.BSC", {"--dither", "random"}).exit_status, 2);
    EXPECT_EQ(run_import(cat, folder / "CAT.BSC", {"--palette", "4"}).exit_status, 2);
    EXPECT_EQ(run_import(cat, folder / "CAT.BSC", {"--mode", "2", "--palette", "1"}).exit_status,
              2);
    EXPECT_EQ(run_command({CGADRAW_EXE, "--dither", "floyd"}).exit_status, 2);
    // The requests must be turned down before any output is created.
    EXPECT_TRUE(fs::is_empty(folder));
}

}  // namespace
