// Alt-F7: the credits in two windows over the picture, which comes back whole afterwards.
#include <string_view>

#include "commands/commands.h"
#include "help/help.h"
#include "screen/screen.h"

namespace {

struct CreditLine {
    int row;
    int column;
    std::string_view text;
};

// First window, inside x 3..294: at most 35 characters from column 2.
constexpr CreditLine first_window[] = {
    {2, 15, "CREDITS"},
    {4, 2, "Conceptualization,coding,"},
    {5, 2, "design: the cgadraw developers"},
    {7, 2, "Display memory moves and the"},
    {8, 2, "emulated adapter: the same team"},
    {10, 2, "Help pages and notes: written,"},
    {11, 2, "typed and edited by the team"},
    {12, 17, "and its users"},
};

// Second window: rows 21 and 22 stay left of the flourish at x 255..272.
constexpr CreditLine second_window[] = {
    {15, 2, "cgadraw draws on an emulated colour"}, {16, 2, "graphics adapter: four colours in"},
    {17, 2, "320x200, two in 640x200, and every"},  {18, 2, "stroke can be kept as a vector file."},
    {19, 2, "Thanks to everyone who tried it,"},    {20, 2, "reported faults or sent in ideas,"},
    {21, 2, "and the free tools it uses."},         {22, 2, "Have a good one!"},
};

// A small signature stroke from (260,164), within x 255..272 and y 164..174.
constexpr std::string_view flourish = "C3 BM 260,164 G3 D4 F3 R3 E3 U2 H2 L2 G2 F4 R4 E3";

void print_lines(Program& p, std::span<const CreditLine> lines) {
    for (const CreditLine& line : lines) print_at(p, line.row, line.column, line.text);
}

}  // namespace

void show_credits(Program& p) {
    PromptWindow first(p, {2, 3, 300, 104}, WindowStyle::block);
    print_lines(p, first_window);
    p.pc.graphics.draw_box(2, 44, 296, 70, 3);

    PromptWindow second(p, {4, 108, 319, 186}, WindowStyle::whole_screen);
    print_lines(p, second_window);
    p.pc.graphics.draw_macro(flourish);
    p.pc.text.wait_key();

    second.close();
    first.close();
}
