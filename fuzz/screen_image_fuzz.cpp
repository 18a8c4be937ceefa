// A screen image file of any content, loaded by the display services at several offsets and
// in both graphics modes: it must land in display memory or be refused with a fault.
#include "fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    clear_drive_a();
    write_file(fuzz_folders().drive_a / "FUZZ.BSC", data, size);
    FuzzKeysHost host;
    Machine machine;
    PcServices pc{host, machine};
    pc.files.disk().map_drive('A', fuzz_folders().drive_a);
    for (int mode : {1, 2}) {
        pc.graphics.set_screen_mode(mode);
        for (int offset : {0, 8000, 16383}) {
            try {
                pc.files.load_screen_image("A:FUZZ.BSC", offset);
            } catch (const Fault&) {
            }
        }
    }
    return 0;
}
