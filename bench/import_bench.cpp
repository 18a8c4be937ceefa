// Import as a whole process: a 12-megapixel photograph (JPEG and PNG) made into a screen image
// with the full palette and dither search, and a 10,000-element SVG made into linked vector
// files; the time and the child's peak memory.
#include <benchmark/benchmark.h>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "import/picture_file.h"
#include "platform/render.h"
#include "process_timing.h"

namespace fs = std::filesystem;

namespace {

constexpr int photo_width = 4000, photo_height = 3000;

// A test photograph enlarged to 12 megapixels, with grain so it compresses as photos do.
Picture twelve_megapixels() {
    // The source picture is read from the test folder, so the benchmark needs the source tree as
    // well as the built program.
    const Picture small =
        read_picture(fs::path(CGADRAW_BENCH_DIR) / "../tests/pictures/photos/coffee.png", 1, 1);
    Picture big;
    big.width = photo_width;
    big.height = photo_height;
    big.rgb.resize(static_cast<std::size_t>(photo_width) * photo_height * 3);
    // A fixed seed gives the same grain, and so the same work for the importer, on each run.
    unsigned noise = 12345;
    for (int y = 0; y < photo_height; ++y)
        for (int x = 0; x < photo_width; ++x) {
            // Nearest-pixel enlargement: x stays below photo_width, so the integer division keeps
            // sx below small.width. From a source 400 wide, x = 3999 would read column 399.
            const int sx = x * small.width / photo_width, sy = y * small.height / photo_height;
            for (int c = 0; c < 3; ++c) {
                // The generator steps once per channel, so the grain varies in colour as well as
                // in brightness.
                noise = noise * 1103515245 + 12345;
                // The remainder is 0 to 8, so the grain shifts a channel by -4 to 4.
                const int v = small.rgb[static_cast<std::size_t>((sy * small.width + sx) * 3 + c)] +
                              static_cast<int>((noise >> 16) % 9) - 4;
                // Without the clamp a bright channel would wrap: 255 + 4 = 259 would be stored as
                // 3.
                big.rgb[static_cast<std::size_t>((y * photo_width + x) * 3 + c)] =
                    static_cast<std::uint8_t>(std::clamp(v, 0, 255));
            }
        }
    return big;
}

// Compresses the picture with libjpeg at quality 90, row by row. The standard error manager ends
// the whole process on a fatal error, so no error code comes back here.
void write_jpeg(const Picture& p, const fs::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors;
    // The error manager must be in place before jpeg_create_compress, which can itself report an
    // error.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(p.width);
    cinfo.image_height = static_cast<JDIMENSION>(p.height);
    cinfo.input_components = 3;
    // The colour space must be set before jpeg_set_defaults, which chooses its settings from it.
    // The quality follows the defaults because they would overwrite it.
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(
            p.rgb.data() + static_cast<std::size_t>(cinfo.next_scanline) * p.width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    // Finishing writes out what is still buffered, so it must come before fclose. libjpeg leaves
    // closing the file to its caller.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

// Packs each pixel as 0xRRGGBB for write_png: 255, 128, 0 becomes 0xFF8000.
void write_png_photo(const Picture& p, const fs::path& path) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(p.width) * p.height);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<std::uint32_t>(p.rgb[3 * i] << 16 | p.rgb[3 * i + 1] << 8 |
                                               p.rgb[3 * i + 2]);
    write_png(path.c_str(), p.width, p.height, pixels);
}

void import_photo(benchmark::State& state) {
    BenchFolder folder("import_photo");
    // The argument is 0 for JPEG and 1 for PNG, as its name in the report suggests.
    const bool jpeg = state.range(0) == 0;
    const fs::path photo = folder.path / (jpeg ? "photo.jpg" : "photo.png");
    // The photograph is made and encoded before time_runs is called, so that work stays out of the
    // reported time.
    const Picture picture = twelve_megapixels();
    jpeg ? write_jpeg(picture, photo) : write_png_photo(picture, photo);
    const fs::path out = folder.path / "PHOTO.BSC";
    const long peak_kib =
        time_runs(state, {CGADRAW_BINARY, "--import", photo.string(), "--to", out.string()});
    // Without an output file the import did not do its job, so the run is marked as an error and
    // no counters are set.
    if (!fs::exists(out)) {
        state.SkipWithError("no screen image was written");
        return;
    }
    state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
    state.counters["megapixels"] = photo_width * photo_height / 1e6;
}
BENCHMARK(import_photo)
    ->ArgName("png")
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void import_svg(benchmark::State& state) {
    BenchFolder folder("import_svg");
    const fs::path svg = folder.path / "art.svg";
    {
        // The inner block closes the stream, and so flushes it, before the child process opens the
        // file.
        std::ofstream out(svg);
        out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800\" height=\"600\" viewBox=\"0 "
               "0 800 600\">\n";
        for (int i = 0; i < 10000; ++i) {
            // Starting points spread over x 20 to 779 and y 20 to 579: i = 100 gives (680, 280).
            // The pair repeats only after 10,640 steps, so no two of the 10,000 elements start at
            // the same point.
            const int x = (i * 37) % 760 + 20, y = (i * 53) % 560 + 20;
            // The five kinds take turns, 2,000 of each.
            switch (i % 5) {
                case 0:
                    out << "<line x1=\"" << x << "\" y1=\"" << y << "\" x2=\"" << x + 15
                        << "\" y2=\"" << y + 9 << "\" stroke=\"red\"/>\n";
                    break;
                case 1:
                    out << "<rect x=\"" << x << "\" y=\"" << y
                        << "\" width=\"14\" height=\"9\" fill=\"none\" stroke=\"blue\"/>\n";
                    break;
                case 2:
                    out << "<circle cx=\"" << x << "\" cy=\"" << y
                        << "\" r=\"7\" fill=\"none\" stroke=\"green\"/>\n";
                    break;
                case 3:
                    // Both curves are relative: the first ends 15 to the right of the start, the
                    // second 10 further. The "s" form leaves out its first control point, which
                    // the reader must mirror from the curve before.
                    out << "<path d=\"M" << x << " " << y
                        << " c 5 -10 10 10 15 0 s 5 10 10 0\" fill=\"none\" stroke=\"black\"/>\n";
                    break;
                default:
                    // The rotation is about the polyline's own first point, so that point stays
                    // put while the other two turn by 10 degrees.
                    out << "<polyline points=\"" << x << "," << y << " " << x + 5 << "," << y + 8
                        << " " << x + 10 << "," << y
                        << "\" fill=\"none\" stroke=\"#808080\" transform=\"rotate(10 " << x << " "
                        << y << ")\"/>\n";
                    break;
            }
        }
        out << "</svg>\n";
    }
    const fs::path out = folder.path / "ART.PIC";
    const long peak_kib =
        time_runs(state, {CGADRAW_BINARY, "--import", svg.string(), "--to", out.string()});
    // Only the file named by --to is checked, not the further files a linked drawing may have.
    if (!fs::exists(out)) {
        state.SkipWithError("no vector file was written");
        return;
    }
    state.counters["peak_MiB"] = static_cast<double>(peak_kib) / 1024.0;
}
BENCHMARK(import_svg)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
