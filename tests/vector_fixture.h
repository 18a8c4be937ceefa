#pragma once
// Helpers for the command-list tests: records built from values, and text read back from the
// graphics screen by comparing it with the same text printed on a blank screen.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "records/records.h"
#include "support/graphics_text.h"
#include "support/run_cgadraw.h"
#include "vector/vector.h"

// A record: its letter, then the values as 7-character number fields.
inline std::string rec(const std::string& letter, std::initializer_list<float> values = {}) {
    std::string out = letter;
    for (float v : values) out += number_field(v);
    return out;
}

// Runs a command until the key script runs out (the command is then waiting for a key).
template <class Command>
void run_until_keys_end(Program& p, Command command) {
    try {
        command(p);
    } catch (const RunEnded&) {
    }
}

// The bytes a save writes for these lines: each quoted, then the end mark to a whole record.
inline std::string file_text(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\"" + line + "\"\r\n";
    text += '\x1a';
    text.resize((text.size() + 127) / 128 * 128, '\x1a');
    return text;
}

inline std::string as_text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A program whose drive A: is a folder of its own.
struct Files : CommandFixture {
    std::filesystem::path folder = make_temp_folder();
    explicit Files(const std::string& keys = "") : CommandFixture(keys) {
        pc.files.disk().map_drive('A', folder);
        pc.files.disk().set_home({CGADRAW_DATA_DIR});
    }
    void put(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string file(const std::string& name) const {
        return as_text(read_file_bytes(folder / name));
    }
};

// A full list whose next record links.
struct Linking : Files {
    using Files::Files;
    // A full list whose next record needs element 99.
    void fill() {
        for (std::size_t i = 0; i < 99; ++i) s().lists.command_list[i] = std::string(250, ']');
        s().lists.command_list[0].replace(0, 5, "    `");
        s().lists.command_index = 98;
    }
    void record_plot() {
        record_command(program, ".", record_length('.'));
        record_point(program, {5, 6});
    }
};
