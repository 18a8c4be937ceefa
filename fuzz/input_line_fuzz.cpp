// Keys of any kind typed at an input line, for each kind of answer: the line must end on
// Enter with an answer the kind allows, and the echo must stay on the screen.
#include <cstdlib>

#include "fuzz_session.h"
#include "platform/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    constexpr InputKind kinds[] = {InputKind::text_item, InputKind::number_item,
                                   InputKind::whole_line};
    const InputKind kind = kinds[data[0] % 3];
    const int mode = data[0] / 3 % 3;  // text screen, 320x200, 640x200
    FuzzKeysHost host;
    Machine machine;
    PcServices pc{host, machine};
    pc.graphics.set_screen_mode(mode);
    std::vector<std::string> keys = keys_from_bytes(data + 1, size - 1);
    host.keys.assign(keys.begin(), keys.end());
    try {
        for (int row = 1;; row = row % 25 + 1) {
            pc.text.locate(row, 1 + row % 30);
            const std::string answer = pc.text.input_line("Name", kind);
            if (answer.size() > 255) std::abort();
            if (kind == InputKind::number_item && !is_number(answer)) std::abort();
            if (pc.text.text_row() < 1 || pc.text.text_row() > 25) std::abort();
        }
    } catch (const RunEnded&) {
    }
    return 0;
}
