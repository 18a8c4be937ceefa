// Ctrl-F6 and Ctrl-F7: the whole display memory loaded from or saved to a ".BSC" file.
#include <string>

#include "commands/commands.h"
#include "files/files.h"
#include "screen/screen.h"
#include "vector/vector.h"

namespace {

// Where a screen image fault happened, as the disk error trap shows it after "[ERL=".
constexpr int location_screen_load = 7110;
constexpr int location_screen_save = 7120;

// The "File name" question in the open file window. The answer, empty or not, is the shared
// file name from now on.
std::string ask_screen_file_name(Program& p, const char* title) {
    set_vector_file_name(p.session, ask_file_name(p, title));
    return p.session.lists.vector_file_name;
}

std::string screen_file_name(const Session& s, const std::string& answer) {
    return s.files.default_drive + answer + ".BSC";
}

}  // namespace

void screen_load(Program& p) {
    Session& s = p.session;
    PromptWindow window(p, file_window(256), WindowStyle::block);
    const std::string answer = ask_screen_file_name(p, "<SCREEN LOAD>");
    window.close();
    if (answer.empty()) {
        show_cursor(p);
        show_interface(p);
        return;
    }
    load_screen_file(p, screen_file_name(s, answer));
}

void load_screen_file(Program& p, const std::string& name) {
    Session& s = p.session;
    set_vector_file_name(s, name);
    // The image comes off before the load: a file that covers only some of its rows, or
    // fails part way, would otherwise leave half of it in the picture.
    show_cursor(p);
    const FileStep load(p, TrapResume::after_screen_load);
    const bool loaded = load.run([&] {
        std::optional<ImageColours> colours;
        at_location(location_screen_load, [&] { colours = p.pc.files.load_screen_image(name, 0); });
        set_create_mode(s, 2);
        // An imported picture keeps the colours it was made in.
        apply_image_colours(p, colours);
        p.pc.host.report("loaded " + name);
        p.pc.host.show_drawing(name);
    });
    // The trap's resume takes the image off a picture that no longer has it.
    if (!loaded) show_cursor(p);
    show_interface(p);
}

void screen_save(Program& p) {
    Session& s = p.session;
    PromptWindow window(p, file_window(256), WindowStyle::block);
    const std::string answer = ask_screen_file_name(p, "<SCREEN SAVE>");
    if (answer.empty()) {
        window.close();
        show_cursor(p);
    } else {
        blank_margins(p);
        window.close();
        show_cursor(p);
        set_vector_file_name(s, screen_file_name(s, answer));
        const FileStep save(p, TrapResume::after_step);
        save.run([&] {
            at_location(location_screen_save, [&] {
                p.pc.files.save_screen_image(s.lists.vector_file_name, 0, display_memory_size);
            });
            p.pc.host.report("saved " + s.lists.vector_file_name);
            p.pc.host.show_drawing(s.lists.vector_file_name);
        });
    }
    p.pc.files.close_files();
    show_interface(p);
}
