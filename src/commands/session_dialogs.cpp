// Ctrl-F8 changes the default drive, Ctrl-F10 switches between file create and screen create,
// Alt-F2 leaves the program after asking.
#include <cctype>
#include <string>

#include "commands/commands.h"
#include "files/files.h"
#include "platform/number_text.h"
#include "screen/screen.h"

namespace {

constexpr WindowRect exit_window{42, 51, 258, 88};

}  // namespace

void change_drive(Program& p) {
    Session& s = p.session;
    PromptWindow window(p, {40, 107, 265, 135}, WindowStyle::block);
    p.pc.text.locate(15, 7);
    p.pc.text.print_text("Present drive is " + s.files.default_drive, true);
    p.pc.text.locate(16, 7);
    const std::string answer = input_in_window(p, "Enter new drive letter", InputKind::text_item);
    // Stored as typed: a name built on an answer that is no drive letter is refused by the disk
    // when it is used (a bad file name), so it can never reach outside the drives' folders.
    if (!answer.empty()) s.files.default_drive = answer + ":";
    show_default_drive(p);
}

void show_default_drive(Program& p) {
    const std::string& drive = p.session.files.default_drive;
    if (drive.size() != 2 || !std::isalpha(static_cast<unsigned char>(drive[0]))) return;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0])));
    const auto& drives = p.pc.files.disk().drives();
    const auto mapped = drives.find(letter);
    p.pc.host.show_drive(letter, mapped == drives.end() ? std::filesystem::path() : mapped->second);
}

void creation_toggle(Program& p) {
    Session& s = p.session;
    PromptWindow window(p, {40, 20, 250, 87}, WindowStyle::block);
    print_lines(
        p,
        {{4, 11, "Creation toggle"}, {6, 8, "Enter: 1-File create"}, {7, 15, "2-Screen create"}});
    p.pc.text.locate(10, 12);
    p.pc.text.print_number(s.files.create_mode);
    const std::string answer = input_in_window(p, "", InputKind::text_item);
    if (!answer.empty()) set_create_mode(s, read_number(answer));
}

void exit_command(Program& p) {
    PromptWindow window(p, exit_window, WindowStyle::block);
    for (;;) {
        print_at(p, 8, 8, "Exit to system diskette");
        p.pc.text.locate(10, 10);
        const std::string answer = input_in_window(p, "ARE YOU SURE (Y/N)", InputKind::text_item);
        // Closing the window while it asks is a yes.
        if (answer == "Y" || answer == "y" || p.pc.text.close_requested()) p.pc.files.end_program();
        if (answer == "N" || answer == "n") break;
        window.clear();  // asked again without the refused answer
    }
}
