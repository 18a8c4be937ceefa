// The import command line: formats by extension, messages, and writing the output whole.
#include "import/import_file.h"

#include <charconv>
#include <iostream>

#include "export/export_file.h"
#include "import/hpgl_reader.h"
#include "import/line_art_records.h"
#include "import/picture_import.h"
#include "import/svg_reader.h"
#include "platform/screen_image.h"

namespace fs = std::filesystem;

namespace {

// As for export.
constexpr int exit_written = 0;
// For files that cannot be read, converted or written; exit_usage is for a request that does not
// fit together.
constexpr int exit_failed = 1;
constexpr int exit_usage = 2;

// Lets extensions be compared whatever their case; a name without one gives an empty string.
std::string upper_extension(const fs::path& path) {
    std::string ext = path.extension().string();
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

// "auto" or a whole number in range.
bool read_setting(const std::string& text, int most, std::optional<int>& out) {
    if (text == "auto") return true;
    int n = 0;
    // The whole text must be used up: "12a" stops at the a and is refused, as are an empty text
    // and a number too large for int. For "auto" out is left untouched, so an optional that was
    // empty stays empty.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n < 0 || n > most) return false;
    out = n;
    return true;
}

// Turns the outcome of the write into an exit code, with the message already reported on failure.
int write_output(const fs::path& output, const std::vector<std::uint8_t>& bytes) {
    const std::optional<std::string> error =
        write_whole_file(output, std::string(bytes.begin(), bytes.end()));
    if (error) return report(output, *error, exit_failed);
    return exit_written;
}

// Checks all the settings before the picture is read, so a wrong option ends with exit_usage
// whatever the input holds. A setting left at "auto" stays empty in choice, and the values used
// are read back from the imported screen.
int import_screen_image(const ImportRequest& r) {
    PictureChoice choice;
    choice.mode = r.mode;
    if (r.dither != "auto") {
        choice.dither = dither_named(r.dither);
        if (!choice.dither)
            return report(r.input, "--dither is none, bayer4, bayer8, floyd, atkinson or auto",
                          exit_usage);
    }
    if (!read_setting(r.palette, 3, choice.palette))
        return report(r.input, "--palette is auto or a palette 0..3", exit_usage);
    if (!read_setting(r.background, 255, choice.background))
        return report(r.input, "--background is auto or a background 0..255", exit_usage);
    // Each value may be in range while the mode still offers no look with that combination.
    if (looks_for(choice).empty())
        return report(
            r.input,
            "display mode " + std::to_string(r.mode) + " has no such palette and background",
            exit_usage);
    ImportedScreen screen;
    try {
        // The fit never needs more than the as-seen size of the mode's screen.
        screen = import_picture(read_picture(r.input, 640, 480), choice);
    } catch (const ImportError& e) {
        return report(r.input, e.what(), exit_failed);
    } catch (const std::bad_alloc&) {
        return report(r.input, "out of memory", exit_failed);
    }
    // These come from the look that was picked, not from the request, which may have said only
    // "auto".
    const ImageColours colours{r.mode, screen.look.palette, screen.look.background};
    const int status =
        write_output(r.output, screen_image_file(screen.memory, 0, display_memory_size, colours));
    // The summary is printed only once the file is written.
    if (status == exit_written)
        std::cout << "palette " << screen.look.palette << ", background " << screen.look.background
                  << ", dither " << dither_name(screen.dither)
                  << (r.dither == "auto" ? " (the best for this picture)" : "") << ", error "
                  << screen.error << "\n";
    return status;
}

std::string counted(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Vector files take no picture settings, so anything but "auto" is refused rather than silently
// ignored. Reading and writing have separate try blocks because a failure is reported against the
// input in the first and the output in the second.
int import_vector_file(const ImportRequest& r, bool svg) {
    if (r.dither != "auto" || r.palette != "auto" || r.background != "auto")
        return report(r.input, "--dither, --palette and --background are for pictures", exit_usage);
    // Mode 2 is laid out 640 pixels wide, the other modes 320.
    const int width = r.mode == 2 ? 640 : 320;
    LineArt art;
    try {
        const std::string bytes = read_input_file(r.input, 64);
        art = svg ? read_svg(bytes, width) : read_hpgl(bytes, width);
    } catch (const ImportError& e) {
        return report(r.input, e.what(), exit_failed);
    } catch (const std::bad_alloc&) {
        return report(r.input, "out of memory", exit_failed);
    }
    ArtRecords written;
    try {
        written = write_line_art(art, r.mode, r.output);
    } catch (const ImportError& e) {
        return report(r.output, e.what(), exit_failed);
    }
    // Tells what was left out as well as what was written, since texts, gradients and images are
    // only counted.
    std::cout << counted(written.shapes, "shape", "shapes") << " as "
              << counted(written.records, "record", "records") << " in "
              << counted(written.parts, "file", "files") << " (palette " << written.palette
              << ", background " << written.background
              << "); not drawn: " << counted(art.texts, "text", "texts") << ", "
              << counted(art.gradients, "gradient", "gradients") << ", "
              << counted(art.images, "image", "images")
              << "; filled areas drawn as outlines: " << art.fills << "\n";
    return exit_written;
}

}  // namespace

// The input's name decides the route, and each route accepts a single output extension. Mismatches
// are reported before the input is opened.
int import_file(const ImportRequest& r) {
    const std::string out = upper_extension(r.output);
    std::error_code ec;
    // With the error code passed in, an output path that does not exist yet simply counts as no
    // folder instead of throwing.
    if (fs::is_directory(r.output, ec)) return report(r.output, "is a folder", exit_failed);
    if (is_picture_name(r.input)) {
        if (out != ".BSC")
            return report(r.output, "a picture is brought in as a screen image (.BSC)", exit_usage);
        return import_screen_image(r);
    }
    const std::string in = upper_extension(r.input);
    if (in == ".SVG" || in == ".PLT") {
        if (out != ".PIC")
            return report(r.output, "line art is brought in as a vector file (.PIC)", exit_usage);
        return import_vector_file(r, in == ".SVG");
    }
    return report(r.input,
                  "is not a format this program brings in (.png, .jpg, .jpeg, .gif, .svg, .plt)",
                  exit_usage);
}
