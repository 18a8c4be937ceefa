// Ctrl-F2: the command list, the deformation line, "TEXT" and the text records as a file.
#include <string_view>
#include <vector>

#include "files/files.h"
#include "platform/keys.h"
#include "platform/number_text.h"
#include "screen/screen.h"
#include "vector/deformation_line.h"
#include "vector/vector.h"
#include "vector/vector_files.h"

namespace {

constexpr std::size_t link_element = 100;
constexpr std::size_t header_length = 4;

// The file format has no escape for a double quote, and a control character such as 0x1A
// would end the file early, so neither reaches a line.
std::string file_safe(std::string_view text) {
    std::string line(text);
    for (char& c : line) {
        if (c == '"')
            c = '\'';
        else if (static_cast<unsigned char>(c) < 32)
            c = ' ';
    }
    return line;
}

std::string last_two(const std::string& text) {
    return text.size() >= 2 ? text.substr(text.size() - 2)
                            : std::string(2 - text.size(), ' ') + text;
}

}  // namespace

// A list that continues in another file ends with empty elements up to 99 and the
// continuation's name as element 100, which the loader follows.
std::vector<std::string> file_lines(const Session& s) {
    std::vector<std::string> lines;
    std::size_t first_empty = 0;
    while (first_empty <= link_element && !s.lists.command_list[first_empty].empty()) ++first_empty;
    for (std::size_t i = 0; i < first_empty; ++i) lines.push_back(s.lists.command_list[i]);
    if (first_empty < link_element && !s.lists.command_list[link_element].empty()) {
        lines.resize(link_element, std::string());
        lines.push_back(s.lists.command_list[link_element]);
    }
    lines.push_back(deformation_line(s));
    lines.push_back("TEXT");
    for (std::size_t i = 1; i <= 100 && !s.lists.text_list[i].empty(); ++i)
        lines.push_back(s.lists.text_list[i]);
    return lines;
}

std::string typed_vector_name(const Session& s, const std::string& answer) {
    return s.files.default_drive + answer + ".PIC";
}

WindowRect vector_file_window() {
    return file_window(240);
}

void ensure_list_header(Session& s) {
    if (s.lists.command_list[0].size() < header_length)
        s.lists.command_list[0].resize(header_length, ' ');
}

void refresh_list_header(Session& s) {
    ensure_list_header(s);
    s.lists.command_list[0].replace(0, 2, last_two(number_text(s.display.background)));
    s.lists.command_list[0].replace(2, 2, last_two(number_text(s.display.palette)));
}

namespace {

struct FilePart {
    std::string name;
    std::vector<std::string> lines;
};

// The parts are written side by side and closed together, so they replace their old files
// together; a fault before that leaves every old file as it was.
bool write_vector_files(Program& p, const std::vector<FilePart>& parts) {
    const FileStep save(p, TrapResume::after_step);
    return save.run(
        [&] {
            for (std::size_t i = 0; i < parts.size(); ++i) {
                at_location(location_save_open, [&] {
                    p.pc.files.open_file(static_cast<int>(i) + 1, parts[i].name, FileMode::output);
                });
            }
            for (std::size_t i = 0; i < parts.size(); ++i) {
                for (const std::string& line : parts[i].lines) {
                    at_location(location_save_write, [&] {
                        p.pc.files.write_item(static_cast<int>(i) + 1, file_safe(line));
                    });
                }
            }
            at_location(location_save_close, [&] { p.pc.files.close_files(); });
            std::string names = parts.front().name;
            for (std::size_t i = 1; i < parts.size(); ++i) names += " and " + parts[i].name;
            p.pc.host.report("saved " + names);
            p.pc.host.show_drawing(parts.front().name);
        },
        [&] { p.pc.files.disk().discard_all(); });
}

}  // namespace

std::vector<std::string> lines_to_save(const Session& s) {
    Session saved = s;
    refresh_list_header(saved);
    return file_lines(saved);
}

void note_lists_on_disk(Session& s) {
    s.lists.file_on_disk = s.lists.vector_file_name;
    s.lists.lines_on_disk = lines_to_save(s);
}

bool write_vector_file(Program& p) {
    const bool written =
        write_vector_files(p, {{p.session.lists.vector_file_name, file_lines(p.session)}});
    if (written) note_lists_on_disk(p.session);
    return written;
}

bool write_linked_parts(Program& p, const std::string& next_name) {
    const Session& s = p.session;
    // The part that continues starts as an empty list: an older file of that name, left by
    // another drawing, can never follow this one.
    return write_vector_files(p, {{s.lists.vector_file_name, file_lines(s)},
                                  {next_name, {"    ", deformation_line(s), "TEXT"}}});
}
