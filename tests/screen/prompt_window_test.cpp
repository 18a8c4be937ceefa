// Prompt windows keep and restore the picture; the disk error trap reports and resumes; the
// credits put every pixel back.
#include <gtest/gtest.h>

#include "files/files.h"
#include "help/help.h"
#include "screen/screen.h"
#include "support/graphics_text.h"
#include "support/run_cgadraw.h"
#include "support/started_program.h"

namespace {

// Every pixel a different-looking value, so that a misplaced restore shows.
void draw_pattern(PcServices& pc) {
    const int width = pc.graphics.screen_mode() == 2 ? 640 : 320;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < width; ++x) pc.graphics.plot(x, y, (x * 7 + y * 3 + x / 5) % 4);
}

struct Window {
    int left, top, right, bottom;
};

// The style-1 windows of the dialogs; the help menu's is the largest that must fit.
constexpr Window dialog_windows[] = {
    {2, 81, 313, 105},  {43, 36, 249, 185},  {59, 82, 240, 119},  {64, 83, 255, 103},
    {59, 82, 256, 119}, {40, 107, 265, 135}, {40, 20, 250, 87},   {42, 51, 258, 88},
    {11, 28, 319, 79},  {50, 20, 242, 176},  {107, 92, 198, 110}, {136, 125, 256, 195},
    {2, 3, 300, 104},
};

TEST(PromptWindow, StyleOneRestoresExactlyItsRectangle) {
    for (const int mode : {1, 2}) {
        for (const Window& w : dialog_windows) {
            StartedProgram run;
            run.pc.graphics.set_screen_mode(mode);
            draw_pattern(run.pc);
            const DisplayMemory before = run.pc.graphics.adapter().memory;
            ::PromptWindow window(run.program, {w.left, w.top, w.right, w.bottom},
                                  WindowStyle::block);
            const int l = w.left, t = w.top, r = w.right, b = w.bottom;
            const int lit = mode == 2 ? 1 : 3;
            EXPECT_EQ(run.pc.graphics.read_pixel(l, t), lit);        // frame corner
            EXPECT_EQ(run.pc.graphics.read_pixel(l + 1, t + 1), 0);  // inside
            EXPECT_EQ(run.pc.graphics.read_pixel(r, b), lit);        // shadow corner
            EXPECT_EQ(run.pc.graphics.read_pixel(r, t + 5), lit);    // shadow's top right
            const auto at = [&](int x, int y) {
                const std::uint8_t byte = before[static_cast<std::size_t>(
                    scan_line_offset(y) + (mode == 2 ? x / 8 : x / 4))];
                return mode == 2 ? byte >> (7 - x % 8) & 1 : byte >> (6 - 2 * (x % 4)) & 3;
            };
            EXPECT_EQ(run.pc.graphics.read_pixel(l + 2, b),
                      at(l + 2, b));  // left of the shadow: untouched
            EXPECT_EQ(run.pc.graphics.read_pixel(r, t + 2),
                      at(r, t + 2));  // above the shadow: untouched
            // Drawing outside the window while it is open stays after it closes.
            const int outside_y = t > 0 ? t - 1 : b + 1;
            run.pc.graphics.plot(l, outside_y, (at(l, outside_y) + 1) % 4);
            const int drawn = run.pc.graphics.read_pixel(l, outside_y);
            window.close();
            for (int y = 0; y < 200; ++y) {
                for (int x = 0; x < (mode == 2 ? 640 : 320); ++x) {
                    const int expected = x == l && y == outside_y ? drawn : at(x, y);
                    ASSERT_EQ(run.pc.graphics.read_pixel(x, y), expected)
                        << mode << " " << w.left << "," << w.top << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(PromptWindow, StyleTwoRestoresTheWholeScreen) {
    StartedProgram run;
    draw_pattern(run.pc);
    const DisplayMemory before = run.pc.graphics.adapter().memory;
    ::PromptWindow window(run.program, {10, 52, 250, 103}, WindowStyle::whole_screen);
    run.pc.graphics.fill_box(0, 150, 319, 199, 1);  // outside the window, undone as well
    window.close();
    EXPECT_TRUE(run.pc.graphics.adapter().memory == before);
}

TEST(PromptWindow, FrameAloneKeepsNothingAndDrawsNoShadow) {
    StartedProgram run;
    draw_pattern(run.pc);
    const int shadow_before = run.pc.graphics.read_pixel(250, 103);
    const std::vector<std::uint8_t> block_before = run.session.window.block;
    draw_window_frame(run.program, {40, 20, 250, 103});
    EXPECT_EQ(run.pc.graphics.read_pixel(40, 20), 3);
    EXPECT_EQ(run.pc.graphics.read_pixel(245, 98), 3);
    EXPECT_EQ(run.pc.graphics.read_pixel(100, 50), 0);
    EXPECT_EQ(run.pc.graphics.read_pixel(250, 103), shadow_before);
    EXPECT_EQ(run.session.window.block, block_before);
}

std::string text_at(const PcServices& pc, int row, int column, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char>(pc.graphics.adapter().memory[static_cast<std::size_t>(
            ((row - 1) * 80 + column - 1 + static_cast<int>(i)) * 2)]);
    return text;
}

TEST(DiskErrorTrap, MessagesAndLocationDuringADelete) {
    // In a delete the screen is in text mode, so the report can be read back as characters.
    const struct {
        int code;
        int column;
        std::string message;
    } cases[] = {
        {53, 10, "File not found."},      {61, 12, "Disk full."},      {67, 10, "Too many files."},
        {70, 7, "Disk write protected."}, {71, 10, "Disk not ready."}, {72, 9, "Disk media error."},
        {64, 12, "ERROR- 64 "},           {54, 12, "ERROR- 54 "},
    };
    for (const auto& c : cases) {
        StartedProgram run;
        run.pc.graphics.set_screen_mode(0);
        run.host.keys = {extended_key(59)};  // any key, an extended one too
        const FileStep deletion(run.program, TrapResume::on_text_screen);
        EXPECT_FALSE(deletion.run([&] { throw Fault{c.code, 7310}; }));
        EXPECT_EQ(text_at(run.pc, 8, c.column, c.message.size()), c.message) << c.code;
        EXPECT_EQ(text_at(run.pc, 9, 12, 12), "[ERL= 7310 ]") << c.code;
        EXPECT_EQ(text_at(run.pc, 12, 4, 26), "Press any key to continue.") << c.code;
        EXPECT_TRUE(run.host.keys.empty());
        EXPECT_EQ(run.pc.graphics.screen_mode(), 0);  // the end of delete returns to graphics
    }
}

TEST(DiskErrorTrap, RestoresThePictureAndResumesByOperation) {
    const struct {
        TrapResume resume;
        bool cursor_erased;
    } cases[] = {
        {TrapResume::after_step, false},        // vector files, screen save, plot
        {TrapResume::after_screen_load, true},  // its end draws the cursor again
        {TrapResume::text_left_out, false},     // a font: the text's caller goes on
    };
    for (const auto& c : cases) {
        StartedProgram run;
        run.pc.graphics.fill_box(20, 60, 300, 120, 2);
        show_cursor(run.program);  // over colour 2
        const DisplayMemory before = run.pc.graphics.adapter().memory;
        run.host.keys = {"x"};
        const FileStep step(run.program, c.resume);
        EXPECT_TRUE(step.run([] {}));  // a step that succeeds: no report, no key read
        EXPECT_EQ(run.host.keys.size(), 1u);
        bool cleared_before_the_report = false;
        EXPECT_FALSE(step.run(
            [] {
                throw Fault{53, 12};
            },
            [&] { cleared_before_the_report = run.host.keys.size() == 1; }));
        EXPECT_TRUE(cleared_before_the_report) << static_cast<int>(c.resume);
        EXPECT_TRUE(run.host.keys.empty()) << static_cast<int>(c.resume);
        EXPECT_EQ(run.program.session.trap.resume, c.resume);
        EXPECT_EQ(run.program.session.trap.trapped_fault, 53);
        EXPECT_EQ(run.pc.graphics.read_pixel(158, 98), c.cursor_erased ? 2 : 1)
            << static_cast<int>(c.resume);
        if (c.cursor_erased) show_cursor(run.program);
        EXPECT_TRUE(run.pc.graphics.adapter().memory == before) << static_cast<int>(c.resume);
    }
}

TEST(DiskErrorTrap, AMissingScreenImageLeavesTheScreenAsItWas) {
    const RunResult start = run_cgadraw("Enter Enter");
    const RunResult shown = run_cgadraw("Enter Enter C-F6 \"NOPE\" Enter");  // ends in the wait
    ASSERT_EQ(shown.exit_status, 0) << shown.standard_error;
    EXPECT_EQ(shown.pixel(10, 52), 3);  // the trap's window
    EXPECT_EQ(shown.pixel(250, 103), 3);
    const RunResult after = run_cgadraw("Enter Enter C-F6 \"NOPE\" Enter x");
    ASSERT_EQ(after.exit_status, 0) << after.standard_error;
    EXPECT_TRUE(after.bsc == start.bsc);  // picture back, the cursor shown once
}

TEST(DiskErrorTrap, AFaultInsideTheTrapEndsTheProgram) {
    StartedProgram run;
    run.pc.graphics.set_screen_mode(0);  // no graphics window can be drawn here outside a delete
    run.host.keys = {"x"};
    try {
        const FileStep save(run.program, TrapResume::after_step);
        save.run([] { throw Fault{53, 12}; });
        FAIL() << "the trap resumed";
    } catch (const Fault& fault) {
        EXPECT_EQ(fault.code, 5);
    }
    EXPECT_EQ(run.host.keys.size(), 1u);  // it never waited for the key
}

TEST(Credits, EveryPixelComesBack) {
    StartedProgram run;
    draw_pattern(run.pc);
    const DisplayMemory before = run.pc.graphics.adapter().memory;
    run.press({extended_key(110), "x"});
    EXPECT_TRUE(run.pc.graphics.adapter().memory == before);
}

TEST(Credits, TheProgramsOwnLinesAtTheirRows) {
    StartedProgram run;
    EXPECT_THROW(run.press({extended_key(110)}), RunEnded);  // in the wait for a key
    EXPECT_TRUE(shows_text(run.pc, 2, 15, "CREDITS"));
    EXPECT_TRUE(shows_text(run.pc, 4, 2, "Conceptualization,coding,"));
    EXPECT_TRUE(shows_text(run.pc, 22, 2, "Have a good one!"));
}

TEST(Credits, BothWindowsAndTheFlourishWhileShown) {
    const RunResult r = run_cgadraw("Enter Enter A-F7");  // the run ends in its wait
    ASSERT_EQ(r.exit_status, 0) << r.standard_error;
    EXPECT_EQ(r.pixel(2, 3), 3);      // first window's frame
    EXPECT_EQ(r.pixel(300, 104), 3);  // its shadow
    EXPECT_EQ(r.pixel(4, 108), 3);    // second window's frame
    EXPECT_EQ(r.pixel(319, 186), 3);  // its shadow
    EXPECT_EQ(r.pixel(2, 44), 3);     // the box round rows 7 and 8
    EXPECT_EQ(r.pixel(296, 70), 3);
    // The flourish starts at (260,164) and stays within x 255..272, y 164..174: rows 21 and
    // 22 carry no text that far right, so every lit pixel there is the flourish's.
    int flourish = 0;
    for (int y = 160; y <= 180; ++y) {
        for (int x = 248; x <= 300; ++x) {
            if (r.pixel(x, y) == 0) continue;
            ++flourish;
            EXPECT_TRUE(x >= 255 && x <= 272 && y >= 164 && y <= 174) << x << "," << y;
        }
    }
    EXPECT_GT(flourish, 20);
    EXPECT_EQ(r.pixel(260, 164), 3);
}

}  // namespace
