// SVG and HP-GL of any content, read as the import reads them (the first byte picks the
// reader) and, when readable, written as a vector file: each input is brought in or refused
// with a reason, never more.
#include "fuzz_session.h"
#include "import/hpgl_reader.h"
#include "import/line_art_records.h"
#include "import/picture_file.h"
#include "import/svg_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    clear_drive_a();
    const bool svg = (data[0] & 1) == 0;
    const int mode = (data[0] & 2) ? 2 : 1;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const LineArt art =
            svg ? read_svg(text, mode == 2 ? 640 : 320) : read_hpgl(text, mode == 2 ? 640 : 320);
        write_line_art(art, mode, fuzz_folders().drive_a / "FUZZ.PIC");
    } catch (const ImportError&) {
    }
    return 0;
}
