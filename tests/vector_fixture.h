#pragma once
// Helpers for the command-list tests: records built from values, and text read back from the
// graphics screen by comparing it with the same text printed on a blank screen.
#include <initializer_list>
#include <string>

#include "command_fixture.h"
#include "vector/vector.h"

// A record: its letter, then the values as 7-character number fields.
inline std::string rec(const std::string& letter, std::initializer_list<float> values = {}) {
    std::string out = letter;
    for (float v : values) out += number_field(v);
    return out;
}

// True when the 8x8 cells at (row, column) hold exactly `text` as print_text draws it.
inline bool shows_text(const DisplayServices& pc, int row, int column, const std::string& text) {
    HeadlessHost host({});
    DisplayServices reference(host);
    reference.set_screen_mode(pc.screen_mode());
    reference.locate(row, column);
    reference.print_text(text);
    const int left = (column - 1) * 8, top = (row - 1) * 8;
    for (int y = top; y < top + 8; ++y) {
        for (int x = left; x < left + 8 * static_cast<int>(text.size()); ++x) {
            if (pc.read_pixel(x, y) != reference.read_pixel(x, y)) return false;
        }
    }
    return true;
}

// Runs a command until the key script runs out (the command is then waiting for a key).
template <class Command>
void run_until_keys_end(Program& p, Command command) {
    try {
        command(p);
    } catch (const RunEnded&) {
    }
}
