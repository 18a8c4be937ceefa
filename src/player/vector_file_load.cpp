// Ctrl-F1: reads a vector file into the lists and the deformation settings and replays it,
// following the files that continue a linked drawing.
#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "files/files.h"
#include "player/player.h"
#include "records/record_fields.h"
#include "records/records.h"
#include "screen/screen.h"
#include "vector/deformation_line.h"
#include "vector/vector.h"
#include "vector/vector_files.h"

namespace {

constexpr std::size_t list_capacity = 101;  // elements 0..100
constexpr std::size_t text_capacity = 100;  // text records 1..100
constexpr std::size_t unused_element = 99;  // never holds records
// No element and no text record is ever longer: the rest of a longer line is dropped as it is
// read, so no line of a file can make the replay do more than a list can hold.
constexpr std::size_t element_length = 254;
constexpr std::size_t text_record_length = 100;

enum class ReadResult { not_opened, partly_read, whole };

// What a file held, gathered before it replaces the session's lists.
struct FileContents {
    std::vector<std::string> list_lines;  // the deformation line last, when there is one
    bool saw_text = false;
    std::vector<std::string> text_lines;
};

// The lines of a file, each read up to the length it may have: `read(length)` gives the next.
template <class Read, class AtEnd>
void gather_lines(FileContents& file, Read read, AtEnd at_end) {
    // Beyond the list's capacity only the last line is kept: it is the deformation line.
    // No file, however long, holds the load up: the disk stops reading it after a few
    // megabytes (Disk::longest_input), counted on the bytes read.
    while (!at_end()) {
        std::string line = read(element_length);
        if (line == "TEXT") {
            file.saw_text = true;
            break;
        }
        if (file.list_lines.size() < list_capacity + 1)
            file.list_lines.push_back(std::move(line));
        else
            file.list_lines.back() = std::move(line);
    }
    if (!file.saw_text) return;
    while (file.text_lines.size() < text_capacity && !at_end())
        file.text_lines.push_back(read(text_record_length));
}

// The lines read replace both lists. A file read whole gives up its last list line as the
// deformation line; a file cut short by a fault keeps every line read and the old settings.
void take_contents(Session& s, FileContents& file, bool whole) {
    for (std::size_t i = 0; i < s.lists.command_list.size(); ++i) set_command_element(s, i, "");
    for (std::size_t i = 1; i < s.lists.text_list.size(); ++i) set_text_record(s, i, "");
    std::vector<std::string>& lines = file.list_lines;
    std::string deformation;
    const bool has_deformation = (whole || file.saw_text) && !lines.empty();
    if (has_deformation) {
        deformation = std::move(lines.back());
        lines.pop_back();
    }
    // Records fill elements 0..98; a 101st line is the link element.
    const std::size_t elements = std::min(lines.size(), list_capacity);
    for (std::size_t i = 0; i < elements; ++i) {
        if (i != unused_element) set_command_element(s, i, std::move(lines[i]));
    }
    for (std::size_t i = 0; i < file.text_lines.size(); ++i)
        set_text_record(s, i + 1, file.text_lines[i]);
    // Recording goes on after a header even when the file's list had none.
    if (s.lists.command_list[0].empty()) {
        for (std::size_t i = 1; i < unused_element; ++i) set_command_element(s, i, "");
    }
    ensure_list_header(s);
    if (whole && has_deformation) apply_deformation_line(s, deformation);
}

void read_lines(Program& p, FileContents& file) {
    gather_lines(
        file,
        [&p](std::size_t length) {
            return at_location(location_load_read, [&] { return p.pc.files.read_item(1, length); });
        },
        [&p] {
            return at_location(location_load_read, [&p] { return p.pc.files.end_of_file(1); });
        });
}

ReadResult read_vector_file(Program& p) {
    Session& s = p.session;
    FileContents file;
    bool opened = false;
    bool whole = false;
    const FileStep load(p, TrapResume::after_step);
    load.run([&] {
        at_location(location_load_open,
                    [&] { p.pc.files.open_file(1, s.lists.vector_file_name, FileMode::input); });
        opened = true;
        set_create_mode(s, 1);
        read_lines(p, file);
        whole = true;
    });
    p.pc.files.close_files(1);
    if (!opened) return ReadResult::not_opened;
    take_contents(s, file, whole);
    return whole ? ReadResult::whole : ReadResult::partly_read;
}

void replay_loaded_list(Program& p, bool continuation) {
    play_the_list(p, continuation ? ReplayKind::load_continued : ReplayKind::load);
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool has_drive(const std::string& name) {
    return name.size() >= 2 && name[1] == ':';
}

// A link names its file without a drive: it lies beside the file that names it.
std::string continuation_name(const std::string& current, const std::string& link) {
    if (has_drive(link) || !has_drive(current)) return link;
    return current.substr(0, 2) + link;
}

void finish_load(Program& p) {
    Session& s = p.session;
    const int x_max = s.display.x_max;
    p.pc.graphics.draw_box(0, 0, x_max, 199, 0);
    p.pc.graphics.draw_box(1, 1, x_max - 1, 198, 0);
    const float home_x = home_column(s);
    set_cursor(s, home_x, 100);
    set_cursor_shown(s, home_x, 100);
    draw_colour_bar(p);
    show_coordinates(p);
}

}  // namespace

void load_vector_lines(Program& p, const std::vector<std::string>& lines) {
    FileContents file;
    std::size_t next = 0;
    gather_lines(
        file, [&](std::size_t length) { return lines[next++].substr(0, length); },
        [&] { return next >= lines.size(); });
    set_create_mode(p.session, 1);
    take_contents(p.session, file, true);
    replay_loaded_list(p, false);
    finish_load(p);
}

void load_vector_chain(Program& p, std::string name) {
    Session& s = p.session;
    std::set<std::string> loaded;
    const std::string first = name;
    int links_followed = 0;
    bool whole = false;  // the lists in hand are the whole file vector_file_name names
    for (bool continuation = false;; continuation = true) {
        const std::string before = s.lists.vector_file_name;
        set_vector_file_name(s, name);
        const ReadResult result = read_vector_file(p);
        if (result == ReadResult::not_opened) {
            // Nothing was read: the name of the file in hand stays, and the picture that the
            // report put back stays as it is, also in screen create where the list is not it.
            set_vector_file_name(s, before);
            if (!continuation) return;
            break;  // the parts before it are on the screen
        }
        if (!continuation && result == ReadResult::whole) {
            p.pc.host.report("loaded " + first);
            p.pc.host.show_drawing(first);
        }
        if (continuation) links_followed += 1;
        replay_loaded_list(p, continuation);
        whole = result == ReadResult::whole;
        if (!whole) break;
        loaded.insert(upper(name));
        const std::string& link = s.lists.command_list[100];
        if (link.empty()) break;
        name = continuation_name(name, link);
        if (loaded.count(upper(name)) != 0) break;  // a chain that comes back to itself
    }
    // The list in hand is the last part of a linked drawing: the drawing goes on as after
    // its links, so Ctrl-F2 saves this part under its own name and the next link is numbered
    // after it, instead of asking a name that would replace the first part.
    if (links_followed > 0) set_link_count(s, links_followed);
    if (whole) note_lists_on_disk(s);
    finish_load(p);
}
