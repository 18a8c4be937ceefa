// The link: a full command list is saved and the drawing goes on in an empty list that will
// be saved as the next file of the drawing.
#include <string>

#include "platform/number_text.h"
#include "screen/screen.h"
#include "vector/vector.h"
#include "vector/vector_files.h"

namespace {

constexpr std::size_t link_element = 100;
// A part's name carries the link count in its last three characters: NAME.999 is the last.
constexpr int most_links = 999;

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Asks in the link window until a name is given: an empty answer must not drop the full list.
// Empty only after a close request.
std::string ask_link_name(Program& p) {
    PromptWindow window(p, {27, 20, 232, 63}, WindowStyle::whole_screen);
    p.pc.text.locate(4, 10);
    p.pc.text.print_text("LINK CREATED.");
    p.pc.text.locate(5, 5);
    p.pc.text.print_text("PLEASE ENTER A FILE NAME");
    // The answer follows the prompt directly, without a question mark.
    std::string answer;
    while (answer.empty() && !p.pc.text.close_requested()) {
        p.pc.text.locate(7, 5);
        answer = trimmed(input_in_window(p, "(no ext.)  ", InputKind::whole_line));
    }
    window.close();
    return answer;
}

// The list stays whole in memory: it can still be saved under another name, or undone.
void refuse_link(Program& p) {
    PromptWindow window(p, {27, 20, 232, 63}, WindowStyle::whole_screen);
    print_lines(p, {{4, 9, "LINK REFUSED."},
                    {5, 5, "THE DRAWING CANNOT GO ON"},
                    {6, 5, "IN ANOTHER FILE."},
                    {7, 5, "PRESS ANY KEY."}});
    p.pc.text.wait_key();
    window.close();
}

std::string without_drive(const std::string& name) {
    return name.size() >= 2 && name[1] == ':' ? name.substr(2) : name;
}

void start_continuation(Session& s) {
    for (std::string& element : s.lists.command_list) element.clear();
    for (std::string& text : s.lists.text_list) text.clear();
    s.lists.command_list[0] = "    ";
    s.lists.command_index = 0;
    s.lists.text_count = 0;
}

}  // namespace

std::string linked_name(const std::string& name, int link) {
    std::string digits = number_text(static_cast<float>(link)).substr(1);
    if (digits.size() > 3) digits.resize(3);
    if (name.size() < 3) return name + digits;
    std::string linked = name;
    linked.replace(name.size() - 3, digits.size(), digits);
    return linked;
}

void make_link(Program& p) {
    Session& s = p.session;
    const std::string name_before = s.lists.vector_file_name;
    if (s.lists.link_count >= most_links) {
        refuse_link(p);
        return;
    }
    s.lists.link_count += 1;
    const int link = s.lists.link_count;
    // The first link names the drawing; each later part is saved under the name the part
    // before it announced.
    if (link == 1) {
        const std::string name = ask_link_name(p);
        if (name.empty()) {  // a close request: the list stays whole and unsaved
            s.lists.link_count -= 1;
            return;
        }
        s.lists.vector_file_name = typed_vector_name(s, name);
    }
    const std::string next_name = linked_name(s.lists.vector_file_name, link);
    s.lists.command_list[link_element] = without_drive(next_name);
    refresh_list_header(s);
    if (!write_linked_parts(p, next_name)) {
        // Nothing was saved: the list stays as it is and the next record will try again.
        s.lists.command_list[link_element].clear();
        s.lists.vector_file_name = name_before;
        s.lists.link_count -= 1;
        return;
    }
    s.lists.vector_file_name = next_name;
    start_continuation(s);
    note_lists_on_disk(s);  // the continuation as just written
}
