// A vector file of any content, loaded with Ctrl-F1 and replayed, then shortened by an undo,
// which replays it once more: the loader and the player must take it without a crash, an
// unbounded allocation or a hang. A NUL byte splits the input: what follows it is
// the file that continues it after a link (the saved files of a linked drawing are seeds).
#include <algorithm>

#include "commands/commands.h"
#include "fuzz_session.h"
#include "player/player.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    clear_drive_a();
    const std::uint8_t* split = std::find(data, data + size, 0);
    write_file(fuzz_folders().drive_a / "SEED.PIC", data, static_cast<std::size_t>(split - data));
    if (split != data + size)
        write_file(fuzz_folders().drive_a / "SEED.1IC", split + 1,
                   static_cast<std::size_t>(data + size - split - 1));
    static FuzzProgram fuzz;
    const FuzzProgram::Input input(fuzz);
    // The name, then Enter for any report that waits for a key.
    fuzz.run({"S", "E", "E", "D", "\r", "\r", "\r", "\r"}, load_vector_file);
    fuzz.run({"\r", "\r"}, undo_last);
    return 0;
}
