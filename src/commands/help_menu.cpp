// Alt-H: the help menu, and the six help pages shown on the 80-column text screen.
#include <string>

#include "commands/commands.h"
#include "files/files.h"
#include "help/help.h"
#include "help/help_pages.h"
#include "screen/screen.h"

namespace {

// Draws a menu window, then takes one key at a time until the choice comes out as 0. A digit with
// a page behind it swaps the picture for the text screen until a key is pressed, then returns to
// the menu; a higher digit is refused.
constexpr int menu_column = 8;

// The digit typed, 0 for any other key (Esc, a letter, an extended key).
int read_choice(Program& p) {
    const char key = p.pc.text.wait_key();
    return key >= '0' && key <= '9' ? key - '0' : 0;
}

void show_page(Program& p) {
    Session& s = p.session;
    // Choices count from 1 and pages from 0, so choice 3 shows index 2; help_menu has already
    // turned away 0 and numbers above the count.
    s.help.screen_index = s.help.choice - 1;
    const PictureScreen picture = enter_text_screen(p);
    p.pc.text.show_text_page(help_page(s.help.screen_index));
    p.pc.text.wait_key();
    leave_text_screen(p, picture);
}

}  // namespace

void help_menu(Program& p) {
    Session& s = p.session;
    PromptWindow window(p, {50, 20, 242, 176}, WindowStyle::block);
    print_lines(p, {{4, 17, "HELP"},
                    {8, menu_column, "1-Function keys"},
                    {10, menu_column, "2-Shft Function keys"},
                    {12, menu_column, "3-Ctrl Function keys"},
                    {14, menu_column, "4-Alt Function keys"},
                    {18, menu_column, "6-Variable cursor Ctrl"}});
    for (;;) {
        // The prompt stays last in this list so that the digit printed after the key lands behind
        // it.
        print_lines(p, {{6, menu_column, "Esc-Exit HELP"},
                        {16, menu_column, "5-Text entry"},
                        {20, menu_column, "PLEASE ENTER CHOICE"}});
        s.help.choice = read_choice(p);
        p.pc.text.print_number(s.help.choice);
        if (s.help.choice > help_screen_count) {
            print_at(p, 21, menu_column, "BAD CHOICE,TRY AGAIN");
            p.pc.text.wait_key();
            // The 20 blanks match the length of the refusal exactly; a longer message needs more.
            print_at(p, 21, menu_column, std::string(20, ' '));
            continue;
        }
        if (s.help.choice == 0) break;
        show_page(p);
    }
}
