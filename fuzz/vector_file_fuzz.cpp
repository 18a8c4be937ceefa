// A vector file of any content, loaded with Ctrl-F1 and replayed, then replayed once more
// with Ctrl-F5 and shortened by an undo: the loader and the player must take it without a
// crash, an unbounded allocation or a hang.
#include "fuzz_session.h"
#include "vector/vector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    clear_drive_a();
    write_file(fuzz_folders().drive_a / "FUZZ.PIC", data, size);
    FuzzProgram fuzz;
    // The name, then Enter for any report that waits for a key.
    fuzz.run({"F", "U", "Z", "Z", "\r", "\r", "\r", "\r"}, load_vector_file);
    fuzz.run({"\r", "\r"}, execute_list);
    fuzz.run({"\r", "\r"}, undo_last);
    return 0;
}
