// The text cursor: where line input shows it, and how the renderer draws it over the picture
// without it ever reaching display memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/key_script.h"
#include "platform/pc_services.h"
#include "platform/render.h"
#include "support/started_program.h"

namespace {

// The underline covers the last two of a cell's eight lines: frame rows 12..15 of its 16.
bool in_underline(int x, int y, int row, int column, int cell_width) {
    // Both ranges leave out their upper end. Row 21, column 26 at width 16 covers x 416 to 431 and
    // y 348 to 351.
    return x >= column * cell_width && x < (column + 1) * cell_width && y >= row * 16 + 12 &&
           y < row * 16 + 16;
}

// The frame with the cursor is the frame without it, but for the cell's underline in colour.
void expect_underline(const std::vector<std::uint32_t>& with,
                      const std::vector<std::uint32_t>& without, int row, int column,
                      int cell_width, std::uint32_t colour, const std::string& what) {
    // The whole frame is compared, so a cursor that also touched a pixel outside its underline
    // fails too.
    for (int y = 0; y < video_height; ++y)
        for (int x = 0; x < video_width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * video_width + x;
            const std::uint32_t want =
                in_underline(x, y, row, column, cell_width) ? colour : without[i];
            ASSERT_EQ(with[i], want) << what << " at " << x << "," << y;
        }
}

// Fills memory with varied bytes so that the cursor is drawn over a busy picture. The value wraps
// at 256, and as 7 is odd each byte value turns up in turn.
Adapter patterned(std::uint8_t mode_control, std::uint8_t color_select) {
    Adapter adapter;
    adapter.mode_control = mode_control;
    adapter.color_select = color_select;
    for (int i = 0; i < display_memory_size; ++i)
        adapter.memory[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return adapter;
}

TEST(TextCursorFrame, UnderlinesItsCellInTheModesColourOnlyInTheOnPhase) {
    struct Case {
        const char* what;
        std::uint8_t mode_control, color_select;
        int row, column;
        std::uint8_t attribute;  // text modes: the cursor cell's
        // In frame pixels: 8 with 80 columns, 16 with 40, where the picture is doubled in width.
        int cell_width;
        int colour;
    };
    // In text the cursor takes the cell's foreground, the low four bits of its attribute: 0x9C
    // gives 12. At 320 it takes the colour of pixel value 3, so select 0x30 gives 7 + 8 = 15 and
    // 0x01 gives 6. At 640 it takes the select value's low four bits.
    const Case cases[] = {
        {"text 80, yellow on blue", 0x29, 0x00, 3, 10, 0x1E, 8, 14},
        {"text 80, blinking cell, last cell", 0x29, 0x00, 24, 79, 0x9C, 8, 12},
        {"text 40", 0x28, 0x00, 24, 39, 0x4A, 16, 10},
        {"text 40, the first cell", 0x28, 0x00, 0, 0, 0x07, 16, 7},
        {"320, palette 1 bright", 0x0A, 0x30, 12, 20, 0, 16, 15},
        {"320, palette 0 on blue", 0x0A, 0x01, 24, 39, 0, 16, 6},
        {"320, colour burst off", 0x0E, 0x00, 0, 0, 0, 16, 7},
        {"640, white", 0x1A, 0x0F, 24, 79, 0, 8, 15},
        {"640, yellow", 0x1A, 0x0E, 5, 0, 0, 8, 14},
    };
    for (const Case& c : cases) {
        Adapter adapter = patterned(c.mode_control, c.color_select);
        // Mode bit 0x02 is clear in text modes only. The attribute is the odd byte of its cell:
        // row 24, column 79 of 80 is cell 1999, byte 3999. In graphics modes the same write would
        // alter the picture.
        if (!(c.mode_control & 0x02)) {
            const int columns = c.cell_width == 8 ? 80 : 40;
            adapter.memory[2 * (c.row * columns + c.column) + 1] = c.attribute;
        }
        // Each phase needs its own picture without the cursor, because pattern cells with the top
        // attribute bit set blink and look different in the two.
        const auto without_on = render_video(adapter, true);
        const auto without_off = render_video(adapter, false);
        adapter.cursor_shown = true;
        adapter.cursor_row = c.row;
        adapter.cursor_column = c.column;
        expect_underline(render_video(adapter, true), without_on, c.row, c.column, c.cell_width,
                         standard_colour(c.colour), c.what);
        EXPECT_EQ(render_video(adapter, false), without_off) << c.what << ": the off phase";
    }
}

TEST(TextCursorFrame, HiddenOutsideTheCellsOrWithVideoOffDrawsNothing) {
    struct Case {
        const char* what;
        std::uint8_t mode_control;
        int row, column;
        bool shown;
    };
    // Rows and columns count from 0, so row 25 and column 40 or 80 are the first ones outside.
    // Column 40 is past the edge only in the 40-column modes. The last case has a valid cell and a
    // shown cursor, leaving the missing video bit 0x08 as the only reason to draw nothing.
    const Case cases[] = {
        {"hidden", 0x29, 3, 3, false},
        {"below row 25", 0x29, 25, 0, true},
        {"above row 1", 0x0A, -1, 0, true},
        {"past column 40 in 320x200", 0x0A, 0, 40, true},
        {"past column 40 in 40-column text", 0x28, 0, 40, true},
        {"past column 80 in 640x200", 0x1A, 0, 80, true},
        {"left of column 1", 0x1A, 0, -1, true},
        {"video off", 0x02, 3, 3, true},
    };
    for (const Case& c : cases) {
        Adapter adapter = patterned(c.mode_control, 0x0F);
        const auto without = render_video(adapter, true);
        adapter.cursor_shown = c.shown;
        adapter.cursor_row = c.row;
        adapter.cursor_column = c.column;
        EXPECT_EQ(render_video(adapter, true), without) << c.what;
    }
}

// The cursor's state at one moment, with row and column from 0. The defaulted comparison lets
// whole lists of these be checked at once.
struct CursorSeen {
    bool shown;
    int row, column;
    bool operator==(const CursorSeen&) const = default;
};

// Lets the test library print a readable position when a comparison fails.
std::ostream& operator<<(std::ostream& out, const CursorSeen& s) {
    return out << (s.shown ? "shown" : "hidden") << " at " << s.row << "," << s.column;
}

// Notes the cursor each time the program asks for a key, as the window would show it.
class WatchingHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    std::optional<std::string> poll_key(const Adapter& adapter) override {
        // The state is noted before the base class hands over a key, so an entry shows the cursor
        // as it stood before that key took effect.
        seen.push_back({adapter.cursor_shown, adapter.cursor_row, adapter.cursor_column});
        return HeadlessHost::poll_key(adapter);
    }
    std::vector<CursorSeen> seen;
};

TEST(TextCursorInput, ShownAtTheNextCellWhileTypingAndHiddenOnceEnterIsTaken) {
    // The four keys up to Enter give four entries: before a, before b, before Backspace and before
    // Enter. The x stays in the script for the key read after the line input.
    WatchingHost host(parse_key_script(R"("ab" Backspace Enter "x")"));
    Machine machine;
    PcServices pc{host, machine};
    pc.graphics.set_screen_mode(0);
    pc.text.locate(3, 5);
    // A copy taken after locate and before the prompt, so later differences come from the line
    // input alone.
    const DisplayMemory before = pc.graphics.adapter().memory;
    EXPECT_EQ(pc.text.input_line("Name", InputKind::text_item), "a");
    // "    Name? " leaves typing at column 11 of row 3 (cell 2,10 from 0).
    const std::vector<CursorSeen> typing = {
        {true, 2, 10}, {true, 2, 11}, {true, 2, 12}, {true, 2, 11}};
    // This has to come before wait_key, which polls the host again and adds to the list.
    EXPECT_EQ(host.seen, typing);
    EXPECT_FALSE(pc.graphics.adapter().cursor_shown);
    // The cursor is no part of display memory: only the prompt and the echo changed it.
    DisplayMemory expected = before;
    const std::string row_text = "Name? a";
    // Row 3, column 5 is cell 2 * 80 + 4 = 164, so the text starts at byte 328. Only the even
    // character bytes change. The erased b must leave its cell as it was before.
    for (std::size_t i = 0; i < row_text.size(); ++i)
        expected[2 * (2 * 80 + 4 + i)] = static_cast<std::uint8_t>(row_text[i]);
    EXPECT_EQ(pc.graphics.adapter().memory, expected);
    // A key read outside line input leaves it hidden.
    EXPECT_EQ(pc.text.wait_key(), 'x');
    EXPECT_FALSE(host.seen.back().shown);
}

TEST(TextCursorInput, AFullRowShowsItWhereTheNextCharacterGoes) {
    struct Case {
        const char* what;
        int mode, row, column;
        const char* script;
        CursorSeen last;  // before the Enter
    };
    // The whole-line prompt is just the four letters of Name. From column 30 it ends at 33, and
    // seven typed letters fill 34 to 40, so the next cell is row 11, column 1, or 10,0 from 0. At
    // row 24 the cursor stays on the last cell, 23,39. From column 70 of 80, seven letters fit and
    // four wrap, giving 4,4.
    const Case cases[] = {
        {"320x200: the row's last cell typed, next row",
         1,
         10,
         30,
         R"("abcdefg" Enter)",
         {true, 10, 0}},
        {"640x200: wrapped onto the next row", 2, 4, 70, R"("abcdefghijk" Enter)", {true, 4, 4}},
        {"row 24 full: the screen has not scrolled yet",
         1,
         24,
         30,
         R"("abcdefg" Enter)",
         {true, 23, 39}},
        {"a refused answer: the redo prompt below", 0, 3, 1, R"("a,b" Enter Enter)", {true, 4, 6}},
    };
    for (const Case& c : cases) {
        WatchingHost host(parse_key_script(c.script));
        Machine machine;
        PcServices pc{host, machine};
        pc.graphics.set_screen_mode(c.mode);
        pc.text.locate(c.row, c.column);
        // The comma is refused only by the text item kind, so the redo case needs it. Its second
        // Enter then answers the repeated prompt, and the last entry is the cursor waiting there.
        pc.text.input_line("Name", c.mode == 0 ? InputKind::text_item : InputKind::whole_line);
        ASSERT_FALSE(host.seen.empty());
        EXPECT_EQ(host.seen.back(), c.last) << c.what;
    }
}

TEST(TextCursorInput, LocateChoosesItOutsideInputAndAModeChangeHidesIt) {
    WatchingHost host(parse_key_script(R"(Enter "k")"));
    Machine machine;
    PcServices pc{host, machine};
    // locate counts from 1 and the adapter from 0, so 7, 9 becomes 6, 8. The third argument turns
    // the cursor on outside line input.
    pc.text.locate(7, 9, true);
    EXPECT_EQ((CursorSeen{pc.graphics.adapter().cursor_shown, pc.graphics.adapter().cursor_row,
                          pc.graphics.adapter().cursor_column}),
              (CursorSeen{true, 6, 8}));
    pc.text.print_text("abc");
    // Three printed characters carry the visible cursor along from column 8 to 11.
    EXPECT_EQ(pc.graphics.adapter().cursor_column, 11);
    // Line input gives back the choice locate made.
    pc.text.input_line("", InputKind::whole_line);
    EXPECT_TRUE(pc.graphics.adapter().cursor_shown);
    // Changing the mode drops the choice made by locate, and the key read that follows must not
    // bring the cursor back.
    pc.graphics.set_screen_mode(2);
    EXPECT_FALSE(pc.graphics.adapter().cursor_shown);
    EXPECT_EQ(pc.text.wait_key(), 'k');
    EXPECT_FALSE(host.seen.back().shown);
}

// A dialog left waiting for its answer, as a run that ends there leaves the screen: the
// picture shows the cursor after the prompt, display memory does not hold it.
TEST(TextCursorInput, ADialogWaitingForItsAnswerShowsTheCursorAfterThePrompt) {
    StartedProgram run;
    // The script holds only the key that opens the dialog. When the dialog then asks for its
    // answer no key is left, and the run ends by throwing RunEnded with the prompt still on the
    // screen.
    run.host.keys = {extended_key(92)};  // the display dialog
    EXPECT_THROW(main_loop_pass(run.program), RunEnded);
    // A copy, so hiding the cursor further down leaves the program's own adapter alone.
    Adapter adapter = run.pc.graphics.adapter();
    ASSERT_TRUE(adapter.cursor_shown);
    // "Enter new display:? " at row 22, column 7: typing goes to column 27.
    EXPECT_EQ(adapter.cursor_row, 21);
    EXPECT_EQ(adapter.cursor_column, 26);
    for (int y = 174; y < 176; ++y)
        for (int x = 208; x < 216; ++x)
            EXPECT_EQ(run.pc.graphics.read_pixel(x, y), run.pc.graphics.read_pixel(x, 173))
                << x << "," << y;
    // Both pictures use the same blink phase, so the cursor is the only thing that can differ
    // between them.
    const auto shown = render_video(adapter, true);
    adapter.cursor_shown = false;
    const auto hidden = render_video(adapter, true);
    const std::uint32_t text_colour = shown[(21 * 16 + 12) * video_width + 26 * 16];
    // The expected colour is read from the picture itself, so it must first be shown to differ
    // from the picture without the cursor. Otherwise the check below would pass with nothing
    // drawn.
    EXPECT_NE(text_colour, hidden[(21 * 16 + 12) * video_width + 26 * 16]);
    expect_underline(shown, hidden, 21, 26, 16, text_colour, "the display dialog");
}

}  // namespace
