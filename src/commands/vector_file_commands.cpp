// Ctrl-F1 and Ctrl-F2: a vector file loaded or saved under a name asked in the file window.
#include "commands/commands.h"
#include "platform/keys.h"
#include "player/player.h"
#include "screen/screen.h"
#include "vector/vector.h"
#include "vector/vector_files.h"

void load_vector_file(Program& p) {
    PromptWindow window(p, vector_file_window(), WindowStyle::block);
    const std::string answer = ask_file_name(p, "<FILE LOAD>");
    window.close();
    if (answer.empty()) return;
    load_vector_chain(p, typed_vector_name(p.session, answer));
}

void save_vector_file(Program& p, int key) {
    // After a link, Ctrl-F2 saves the continuing part under its own name without asking.
    Session& s = p.session;
    if (s.lists.link_count > 0 && key == keys::ctrl_f2) {
        write_vector_file(p);
        return;
    }
    refresh_list_header(s);
    PromptWindow window(p, vector_file_window(), WindowStyle::block);
    const std::string answer = ask_file_name(p, "<FILE SAVE>");
    if (!answer.empty()) {
        set_vector_file_name(s, typed_vector_name(s, answer));
        write_vector_file(p);
    }
}
