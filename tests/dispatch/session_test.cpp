// Start-up, the main loop's routing and the key table; the fatal path; a long random key run.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "commands/commands.h"
#include "files/files.h"
#include "help/help.h"
#include "platform/number_text.h"
#include "support/run_cgadraw.h"
#include "support/started_program.h"

namespace {

// Follows the program from start-up through the main loop and checks its session, screen, sounds
// and exit status. Tests that need to look inside use StartedProgram or build a Program
// themselves, while run_cgadraw plays a key script through a whole run and returns what came out.
// The first two keys of a script answer the logo and the start notice, so commands begin with the
// third. A run ends where its keys run out, which is how shorter scripts stop in one of those
// waits.
TEST(StartUp, LeavesTheInitialSession) {
    StartedProgram run;
    const Session& s = run.session;
    EXPECT_EQ(s.cursor.x, 160);
    EXPECT_EQ(s.cursor.y, 100);
    EXPECT_EQ(s.cursor.shown_x, 160);
    EXPECT_EQ(s.cursor.shown_y, 100);
    EXPECT_EQ(s.cursor.ref_x, 160);
    EXPECT_EQ(s.cursor.ref_y, 100);
    EXPECT_EQ(s.display.colour, 3);
    EXPECT_TRUE(s.cursor.coordinate_display);
    EXPECT_EQ(s.display.mode, 1);
    EXPECT_EQ(s.display.x_max, 319);
    EXPECT_EQ(s.display.background, 8);
    EXPECT_EQ(s.lists.command_list[0], "    `");
    EXPECT_EQ(s.lists.command_list[1], "");
    EXPECT_EQ(s.lists.command_index, 0);
    EXPECT_EQ(s.block.put_action, put_xor);
    EXPECT_EQ(s.files.create_mode, 1);
    EXPECT_EQ(s.files.default_drive, "A:");
    EXPECT_EQ(run.pc.graphics.screen_mode(), 1);
    // The logo wait kept its key.
    EXPECT_EQ(s.keys.key_text, "\r");
}

TEST(StartUp, CapturesTheThreeInterfaceImages) {
    StartedProgram run;
    const Session& s = run.session;
    // 5x5 outline of colour 3: 10 bits wide.
    const std::vector<std::uint8_t> cursor{10,   0,    5,    0,    0xFF, 0xC0, 0xC0,
                                           0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xFF, 0xC0};
    // Compares 14 bytes: 4 of header and 5 rows of 2 bytes, as 10 bits need a second byte.
    EXPECT_EQ(std::vector<std::uint8_t>(s.images.cursor_sprite.begin(),
                                        s.images.cursor_sprite.begin() + 14),
              cursor);
    // 49x11 bar: 98 bits, 13 bytes a row, all lit but the low bits of the last byte.
    EXPECT_EQ(s.images.menu_highlight[0], 98);
    EXPECT_EQ(s.images.menu_highlight[2], 11);
    for (int row = 0; row < 11; ++row) {
        // The rows begin after the 4 header bytes. 98 bits fill 12 bytes and 2 bits of a
        // thirteenth, so byte 12 of each row has just its top two bits set.
        EXPECT_EQ(s.images.menu_highlight[4 + row * 13], 0xFF) << row;
        EXPECT_EQ(s.images.menu_highlight[4 + row * 13 + 12], 0xC0) << row;
    }
    // 31x1: 11 pixels of colour 3, then 20 of colour 0.
    const std::vector<std::uint8_t> marker{62, 0, 1, 0, 0xFF, 0xFF, 0xFC, 0, 0, 0, 0, 0};
    // 62 bits take 8 bytes, which with the 4 header bytes makes 12.
    EXPECT_EQ(std::vector<std::uint8_t>(s.images.colour_marker.begin(),
                                        s.images.colour_marker.begin() + 12),
              marker);
}

// The read-out as print_formatted draws it on an empty screen.
std::vector<int> reference_read_out() {
    // Uses a machine of its own, so nothing from the run under test can reach the reference.
    HeadlessHost host({});
    Machine machine;
    PcServices pc{host, machine};
    pc.graphics.set_screen_mode(1);
    pc.text.locate(1, 1);
    pc.text.print_formatted("####.## ", {160, 100}, true);
    std::vector<int> pixels;
    // The format is 8 characters wide and prints two values, so the read-out covers 16 * 8 = 128
    // pixels. The callers walk the result with a single index and must keep this order, row by
    // row.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 128; ++x) pixels.push_back(pc.graphics.read_pixel(x, y));
    return pixels;
}

TEST(StartUp, ScreenShowsCursorBarAndReadOutOnly) {
    const RunResult r = run_cgadraw("Enter Enter");
    ASSERT_EQ(r.exit_status, 0) << r.standard_error;
    ASSERT_EQ(r.bsc.size(), 16512u);

    const std::vector<int> read_out = reference_read_out();
    // A blank reference would match a blank screen, so it has to contain lit pixels first.
    ASSERT_NE(std::count(read_out.begin(), read_out.end(), 3), 0);
    for (int y = 0, i = 0; y < 8; ++y)
        for (int x = 0; x < 128; ++x, ++i) ASSERT_EQ(r.pixel(x, y), read_out[i]) << x << "," << y;

    for (int y = 8; y <= 190; ++y) {
        for (int x = 0; x < 320; ++x) {
            // The 5x5 cursor is centred on the start position (160, 100) and so reaches two pixels
            // to each side. Its inside shows the empty screen.
            const bool in_square = x >= 158 && x <= 162 && y >= 98 && y <= 102;
            const bool on_edge = in_square && (x == 158 || x == 162 || y == 98 || y == 102);
            ASSERT_EQ(r.pixel(x, y), on_edge ? 3 : 0) << x << "," << y;
        }
    }
    // Swatches 0..3 with one-pixel gaps; the marker inverts 11 pixels of swatch 3's middle row.
    for (int y = 197; y <= 199; ++y) {
        for (int x = 0; x < 320; ++x) {
            int expected = 0;
            // A swatch is 51 pixels wide and starts every 52: x 51 is a gap, x 52 begins colour 1,
            // and 206 = 3 * 52 + 50 is the last pixel of colour 3.
            if (x <= 206 && x % 52 != 51) expected = x / 52;
            // Exclusive or with 3 turns the swatch's 3 into 0. The marker's other 20 pixels are 0
            // and change nothing, so they need no case here.
            if (y == 198 && x >= 166 && x <= 176) expected ^= 3;
            ASSERT_EQ(r.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(StartUp, AnyKeyEndsEachWaitAndIsNotInterpreted) {
    const RunResult plain = run_cgadraw("Enter Enter");
    // Each pair puts a key that has a command or a movement into at least one of the two waits. If
    // it were carried out as well, the picture or the sounds would differ from the plain run.
    for (const char* keys : {"F1 Enter", "Enter F1", "A-F9 Down", "Esc Right"}) {
        const RunResult r = run_cgadraw(keys);
        ASSERT_EQ(r.exit_status, 0) << keys << r.standard_error;
        EXPECT_TRUE(r.bsc == plain.bsc) << keys;
        EXPECT_EQ(r.sound_log, plain.sound_log) << keys;
    }
}

bool text_row_blank(const RunResult& r, int row) {
    // Text rows count from 1 and are 8 pixels high, so row 4 covers y 24 to 31.
    for (int y = (row - 1) * 8; y < row * 8; ++y)
        for (int x = 0; x < 320; ++x)
            if (r.pixel(x, y) != 0) return false;
    return true;
}

TEST(StartNotice, FillsRowsFourToTwentyThreeWithoutScrolling) {
    const RunResult r = run_cgadraw("Enter");  // the run ends in the notice's wait
    ASSERT_EQ(r.exit_status, 0) << r.standard_error;
    EXPECT_FALSE(text_row_blank(r, 2));  // "Press Alt-H for help."
    EXPECT_TRUE(text_row_blank(r, 3));
    for (int row = 4; row <= 23; ++row) {
        const bool empty_row = row == 11 || row == 15 || row == 19;  // between paragraphs
        EXPECT_EQ(text_row_blank(r, row), empty_row) << row;
    }
    EXPECT_TRUE(text_row_blank(r, 24));
    const std::vector<int> read_out = reference_read_out();  // row 1 did not move
    for (int y = 0, i = 0; y < 8; ++y)
        for (int x = 0; x < 128; ++x, ++i) ASSERT_EQ(r.pixel(x, y), read_out[i]) << x << "," << y;
}

TEST(StartUp, LoadsEachLogoHalfAtItsOffset) {
    const RunResult r = run_cgadraw("");  // the run ends in the logo wait
    ASSERT_EQ(r.exit_status, 0) << r.standard_error;
    const struct {
        const char* name;
        int offset;
    } halves[] = {{"KOLTLOGO.1", 2037}, {"KOLTLOGO.2", 10269}};
    for (const auto& half : halves) {
        const auto file = read_file_bytes(std::filesystem::path(CGADRAW_DATA_DIR) / half.name);
        // The header takes 7 bytes, so there must be more than that before it is read and the
        // image behind it compared.
        ASSERT_GT(file.size(), 7u) << half.name;
        ASSERT_EQ(file[0], 0xFD) << half.name;
        // Bytes 5 and 6 hold the length of the image, low byte first.
        const int length = file[5] | file[6] << 8;
        ASSERT_LE(half.offset + length, display_memory_size) << half.name;
        for (int i = 0; i < length; ++i) {
            ASSERT_EQ(r.memory(half.offset + i), file[7 + static_cast<std::size_t>(i)])
                << half.name << " " << i;
        }
    }
    // The logo stays inside the band the wipe sweeps (rows 8..195 below the read-out).
    for (int y = 8; y <= 195; ++y) {
        // The logo itself stands in these lines, which the byte comparison above has covered.
        if (y >= 50 && y <= 150) continue;
        for (int x = 0; x < 320; ++x) ASSERT_EQ(r.pixel(x, y), 0) << x << "," << y;
    }
}

TEST(StartUp, MissingOrBrokenLogoStopsNamingTheFile) {
    const std::filesystem::path data(CGADRAW_DATA_DIR);
    const auto good_second = read_file_bytes(data / "KOLTLOGO.2");
    // An empty second vector means that the file is not written at all, which gives 53. The last
    // case has a length of 4 and four bytes behind the header, so what sets it apart is its first
    // byte, 0x00 where the logo files have 0xFD; that gives 54.
    const struct {
        bool first_present;
        std::vector<std::uint8_t> second;
        int code;
        const char* named;
    } cases[] = {
        {false, good_second, 53, "KOLTLOGO.1"},
        {true, {}, 53, "KOLTLOGO.2"},
        {true, {0x00, 0x00, 0xB8, 0, 0, 4, 0, 1, 2, 3, 4}, 54, "KOLTLOGO.2"},
    };
    for (const auto& c : cases) {
        const auto home = make_temp_folder();
        if (c.first_present) std::filesystem::copy_file(data / "KOLTLOGO.1", home / "KOLTLOGO.1");
        if (!c.second.empty()) write_file_bytes(home / "KOLTLOGO.2", c.second);
        QueuedKeysHost host;
        host.keys = {"\r", "\r"};
        Machine machine;
        machine.disk.set_home({home});
        Program p{host, machine};
        // The capture must be ended by GetCapturedStderr before the next one starts, so both
        // exceptions are caught in between. If the run ends without a fault, code stays 0 and the
        // comparison fails.
        testing::internal::CaptureStderr();
        int code = 0;
        try {
            start_up(p);
        } catch (const Fault& fault) {
            code = fault.code;
        } catch (const RunEnded&) {
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, c.code) << c.named;
        EXPECT_NE(err.find(c.named), std::string::npos) << err;
    }
}

TEST(StartUp, WithoutTheLogoTheRunEndsWithStatusOne) {
    RunOptions options;
    // The new folder is empty, so the first logo file is already missing. Here the fault has to
    // come out as an exit status and a message on standard error.
    options.extra_args = {"--home", make_temp_folder().string()};  // in place of the data folder
    const RunResult r = run_cgadraw("Enter Enter", options);
    EXPECT_EQ(r.exit_status, 1);
    EXPECT_NE(r.standard_error.find("KOLTLOGO.1"), std::string::npos) << r.standard_error;
    EXPECT_NE(r.standard_error.find("File not found"), std::string::npos) << r.standard_error;
}

TEST(KeyTable, EveryFunctionKeyHasAnEntryButOne) {
    for (int code = 0; code < 256; ++code) {
        // These are the PC's extended codes for the function keys: 59 to 68 plain, 84 to 93 with
        // Shift, 94 to 103 with Ctrl and 104 to 113 with Alt. The unassigned 109 is Alt-F6, which
        // still has an entry, but one with neither command nor shared set.
        const bool in_table = (code >= 59 && code <= 68) || (code >= 84 && code <= 113);
        const bool unassigned = code == 109;
        const KeyBinding* binding = key_binding(code);
        EXPECT_EQ(binding != nullptr, in_table) << code;
        EXPECT_EQ(binding != nullptr && (binding->command || binding->shared),
                  in_table && !unassigned)
            << code;
    }
    const struct {
        int code;
        Command command;
    } rows[] = {
        {67, home_cursor},       {68, set_reference_point}, {84, change_background},
        {85, change_palette},    {92, display_types},       {102, toggle_coordinates},
        {104, prepare_hardcopy}, {105, exit_command},       {110, show_credits},
        {112, hires_view},       {99, screen_load},         {100, screen_save},
        {89, plot_drawing},
    };
    for (const auto& row : rows) EXPECT_EQ(key_binding(row.code)->command, row.command) << row.code;
    // Keys that share a command hand it their own code.
    const struct {
        int code;
        KeyCommand command;
    } shared[] = {
        {59, select_colour}, {62, select_colour}, {63, line_command},
        {64, line_command},  {93, file_lists},    {108, file_lists},
    };
    for (const auto& row : shared)
        EXPECT_EQ(key_binding(row.code)->shared, row.command) << row.code;
}

TEST(MainLoop, RoutesMovementAndFunctionKeys) {
    // The cursor starts at (160, 100). In the last case it goes to 161, then 171, and code 67
    // brings it home to 160. A position left at 171 would mean that the function key never reached
    // the key table.
    const struct {
        std::vector<std::string> keys;
        float x, y;
    } cases[] = {
        {{extended_key(77)}, 161, 100},                         // Right: step 1
        {{"6"}, 170, 100},                                      // a digit: step 10
        {{"?"}, 150, 110},                                      // ":" .. "?" move as "1"
        {{extended_key(76)}, 160, 100},                         // keypad 5: moves nothing
        {{extended_key(77), "6", extended_key(67)}, 160, 100},  // F9 through the key table
    };
    for (const auto& c : cases) {
        StartedProgram run;
        run.press(c.keys);
        EXPECT_EQ(run.session.cursor.x, c.x) << c.keys.back();
        EXPECT_EQ(run.session.cursor.y, c.y) << c.keys.back();
    }
}

TEST(MainLoop, AltHOpensTheHelpMenu) {
    const RunResult r = run_cgadraw("Enter Enter A-H");  // ends inside the menu
    ASSERT_EQ(r.exit_status, 0) << r.standard_error;
    EXPECT_EQ(r.pixel(50, 20), 3);    // the menu window's frame
    EXPECT_EQ(r.pixel(242, 176), 3);  // and shadow
}

TEST(MainLoop, IgnoredKeysChangeNothing) {
    StartedProgram run;
    // Both are copies taken after start-up, so the comparison covers just what the keys below do.
    const DisplayMemory before = run.pc.graphics.adapter().memory;
    const Session session_before = run.session;
    run.press({"\r", "\x1b", "\b", "\t", " ", "a", "Z", "@", "/", extended_key(82),
               extended_key(83), extended_key(115), extended_key(116), extended_key(109),
               extended_key(30), extended_key(58), extended_key(114), extended_key(120)});
    EXPECT_TRUE(run.pc.graphics.adapter().memory == before);
    EXPECT_EQ(run.session.cursor.x, session_before.cursor.x);
    EXPECT_EQ(run.session.cursor.y, session_before.cursor.y);
    EXPECT_EQ(run.session.lists.command_list, session_before.lists.command_list);
    EXPECT_EQ(run.session.display.colour, session_before.display.colour);
    EXPECT_TRUE(run.host.sound_log().empty());
}

TEST(MainLoop, AFaultNothingHandlesEndsTheRunWithItsMessage) {
    StartedProgram run;
    const auto drive = make_temp_folder();
    run.pc.files.disk().map_drive('B', drive);
    run.pc.files.open_file(1, "B:OPEN.PIC", FileMode::output);
    // The item is much shorter than 128 bytes. The size checked at the end therefore shows that
    // closing the file wrote out a whole block.
    run.pc.files.write_item(1, "kept");
    run.pc.graphics.set_screen_mode(0);  // plotting the reference point now is an illegal call
    try {
        run.press({extended_key(68)});
        // Reached only if press returns. FAIL leaves the test by returning, not by throwing, so
        // the handler below does not see it.
        FAIL() << "the fault did not end the run";
    } catch (const Fault& fault) {
        EXPECT_EQ(fault.code, 5);
    }
    // Files were closed (and so written out), the message is on the screen.
    const auto written = read_file_bytes(drive / "OPEN.PIC");
    EXPECT_EQ(written.size(), 128u);
    std::string row;
    // The message has 21 characters. In text mode a cell is two bytes, character first, and a row
    // has 80 cells, so row 24 starts at 23 * 80 * 2 = 3680.
    for (int column = 1; column <= 21; ++column)
        row += static_cast<char>(
            run.pc.graphics.adapter()
                .memory[static_cast<std::size_t>(((24 - 1) * 80 + column - 1) * 2)]);
    EXPECT_EQ(row, "Illegal function call");
}

TEST(EndToEnd, ALongRandomKeyRunNeitherCrashesNorEnds) {
    // Every key the program knows, except Alt-F2 (the exit question).
    std::vector<std::string> tokens{"Up",        "Down",   "Left",    "Right", "Home", "End",
                                    "PgUp",      "PgDn",   "KP-",     "KP5",   "KP+",  "Ins",
                                    "Del",       "C-Left", "C-Right", "Enter", "Esc",  "Space",
                                    "Backspace", "Tab",    "A-H"};
    for (int n = 1; n <= 10; ++n) {
        for (const char* prefix : {"", "S-", "C-", "A-"}) {
            const std::string token = std::string(prefix) + "F" + std::to_string(n);
            if (token != "A-F2") tokens.push_back(token);
        }
    }
    for (char c = '0'; c <= '9'; ++c) tokens.push_back(std::string("\"") + c + "\"");
    for (const char* text : {"\"a\"", "\"Y\"", "\"N\"", "\"x\"", "\"1.5\"", "\"-3\"", "\",\"",
                             "\"FONT\"", "\"A\"", "\"?\"", "\":\""})
        tokens.push_back(text);

    // Enter and Esc often, so that dialogs end and the stream reaches many commands.
    for (int i = 0; i < 12; ++i) tokens.insert(tokens.end(), {"Enter", "Esc", "\"1\"", "\"2\""});

    // The seeds are fixed and appear in the messages, so a failing run can be repeated.
    for (const unsigned seed : {20261222u, 7u, 4242u}) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<std::size_t> pick(0, tokens.size() - 1);
        std::string script = "Enter Enter\n";
        for (int i = 0; i < 4000; ++i) script += tokens[pick(random)] + (i % 16 == 15 ? "\n" : " ");
        // Leave whatever dialog is open (a number dialog needs a valid answer), then walk into
        // the top bound: the last sound is its tone, so the main loop was still reading keys.
        for (int i = 0; i < 10; ++i) script += "\nEsc*5 Enter \"1\" Enter";
        // Each 8 moves the cursor up by 10, so 30 of them cover 300 lines. That is more than the
        // screen's 200, and the top is reached from wherever the random keys left the cursor.
        script += "\nEsc*40 Enter*40 \"8\"*30\n";

        const RunResult r = run_cgadraw(script);
        EXPECT_EQ(r.exit_status, 0) << seed << ": " << r.standard_error;
        EXPECT_EQ(r.standard_error, "") << seed;
        // back must not be called on an empty log, so the test stops here if no sound was made.
        ASSERT_FALSE(r.sound_log.empty()) << seed;
        EXPECT_EQ(r.sound_log.back(), "300 2") << seed;
    }
}

}  // namespace
