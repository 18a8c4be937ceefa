// Keys as the keyboard gives them, the close request among them, and its Num Lock.
#include "platform/text_services.h"

std::string TextServices::read_key() {
    static const std::string escape = "\x1b";
    if (machine_.close_requested) return escape;
    std::string key = host_.poll_key(machine_.adapter).value_or("");
    if (key != close_request_key) return key;
    machine_.close_requested = true;
    return escape;
}

char TextServices::wait_key() {
    // The host waits on its event queue when nothing is there, so this loop does not spin.
    for (;;) {
        const std::string key = read_key();
        if (!key.empty()) return key[0];  // an extended key: 0, its code dropped
    }
}

void TextServices::set_num_lock() {
    machine_.num_lock = true;
    host_.set_num_lock(true);
}
