// The notice shown once before the main loop starts.
#include <array>
#include <span>
#include <string_view>

#include "help/help.h"
#include "help/screen_lines.h"

namespace {

// Five paragraphs of whole 40-column rows; with an empty row after each of the second, third
// and fourth they fill text rows 4 to 23.
constexpr std::array<std::string_view, 17> notice_lines{
    // the terms
    "cgadraw is free software under the MIT",
    "licence: you may use, copy and pass it",
    "on at no cost; nothing is asked in",
    "return, and no part of it is locked.",
    // where to write
    "Notes, questions and fault reports are",
    "welcome wherever you found the program:",
    "the people there pass them on.",
    // an appeal
    "If you draw something you like, or find",
    "a key that does not do what the help",
    "pages say, please say so there too.",
    // thanks
    "Thank you in advance. The help pages",
    "(Alt-H) and the manual page (man",
    "cgadraw) answer most questions.",
    // sharing
    "Every copy is the whole program: keep",
    "it, share it, and pass on what you",
    "draw with it. A later version loads",
    "every drawing an earlier one saved.",
};
constexpr std::array<std::size_t, 5> paragraph_rows{4, 3, 3, 3, 4};

constexpr bool notice_fits() {
    std::span<const std::string_view> rest(notice_lines);
    for (std::size_t rows : paragraph_rows) {
        if (rows > rest.size() || !fits_screen_lines(rest.first(rows))) return false;
        rest = rest.subspan(rows);
    }
    return rest.empty();
}
static_assert(notice_fits());

}  // namespace

void show_start_notice(Program& p) {
    p.pc.text.locate(2, 10);
    p.pc.text.print_text("Press Alt-H for help.", true);
    p.pc.text.locate(3, 2);
    std::span<const std::string_view> rest(notice_lines);
    for (std::size_t i = 0; i < paragraph_rows.size(); ++i) {
        p.pc.text.print_text(screen_lines(rest.first(paragraph_rows[i])), true);
        rest = rest.subspan(paragraph_rows[i]);
        if (i >= 1 && i <= 3) p.pc.text.print_text("", true);
    }
    p.pc.text.wait_key();
    p.pc.graphics.fill_box(0, 8, 319, 190, 0);
    p.pc.graphics.put_block(158, 98, p.session.images.cursor_sprite, put_xor);
}
