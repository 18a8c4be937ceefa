// Ctrl-F6 and Ctrl-F7: screen image files byte by byte, loading in either mode, short and
// long headers, empty names and the faults a load reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "files/files.h"
#include "screen/screen.h"
#include "support/graphics_text.h"
#include "support/run_cgadraw.h"
#include "support/started_program.h"
#include "support/typed_keys.h"

namespace {

// A screen image file with the given header length and data bytes.
std::vector<std::uint8_t> image_file(std::uint16_t length, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes(7 + data.size() + 1, 0x1A);
    bytes[0] = 0xFD;
    bytes[1] = 0x00;
    bytes[2] = 0xB8;
    bytes[3] = bytes[4] = 0x00;
    bytes[5] = static_cast<std::uint8_t>(length & 0xFF);
    bytes[6] = static_cast<std::uint8_t>(length >> 8);
    std::copy(data.begin(), data.end(), bytes.begin() + 7);
    return bytes;
}

std::vector<std::uint8_t> pattern(std::size_t size) {
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<std::uint8_t>(i * 37 + i / 80);
    return data;
}

TEST(ScreenSave, BlankScreenIsTheWholeMemoryWithoutCursorBarOrReadOut) {
    const RunResult run = run_cgadraw("Enter Enter C-F7 \"BLANK\" Enter");
    ASSERT_EQ(run.exit_status, 0) << run.standard_error;
    const std::vector<std::uint8_t> file = read_file_bytes(run.drive_a / "BLANK.BSC");
    ASSERT_EQ(file.size(), 16512u);
    EXPECT_EQ(std::vector<std::uint8_t>(file.begin(), file.begin() + 7),
              (std::vector<std::uint8_t>{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40}));
    EXPECT_EQ(file[16391], 0x1A);
    EXPECT_TRUE(
        std::all_of(file.begin() + 7, file.begin() + 7 + 16384, [](auto b) { return b == 0; }));
    // The bar, the read-out and the cursor come back on the screen; the margins stay blank.
    const RunResult start = run_cgadraw("Enter Enter");
    EXPECT_EQ(run.pixel(60, 198), start.pixel(60, 198));
    EXPECT_EQ(run.pixel(160, 100), start.pixel(160, 100));
    EXPECT_EQ(run.pixel(10, 4), start.pixel(10, 4));
}

TEST(ScreenSave, KeepsThePictureAndBlanksTheMargins) {
    StartedProgram run;
    run.pc.graphics.fill_box(0, 0, 319, 199, 2);
    run.host.keys = typed("P\r");
    screen_save(run.program);
    const std::vector<std::uint8_t> file =
        read_file_bytes(run.pc.files.disk().resolve("A:P.BSC").folder / "P.BSC");
    ASSERT_EQ(file.size(), 16512u);
    const auto saved_pixel = [&](int x, int y) {
        return file[7 + static_cast<std::size_t>(scan_line_offset(y) + x / 4)] >>
                   (6 - 2 * (x % 4)) &
               3;
    };
    EXPECT_EQ(saved_pixel(100, 50), 2);   // the picture
    EXPECT_EQ(saved_pixel(1, 100), 0);    // left margin
    EXPECT_EQ(saved_pixel(318, 100), 0);  // right margin
    EXPECT_EQ(saved_pixel(100, 198), 0);  // colour bar rows
    EXPECT_EQ(saved_pixel(60, 4), 0);     // read-out
    EXPECT_EQ(saved_pixel(160, 100), 2);  // under the cursor: the picture, not the cursor
    EXPECT_EQ(run.session.lists.vector_file_name, "A:P.BSC");
}

TEST(ScreenLoad, FillsDisplayMemoryInEitherMode) {
    for (const char* mode_keys : {"", "S-F9 \"2\" Enter"}) {
        const std::filesystem::path a = make_temp_folder();
        const std::vector<std::uint8_t> data = pattern(16384);
        write_file_bytes(a / "PAT.BSC", image_file(16384, data));
        RunOptions options;
        options.drive_a = a;
        const RunResult run =
            run_cgadraw(std::string("Enter Enter ") + mode_keys + " C-F6 \"PAT\" Enter", options);
        ASSERT_EQ(run.exit_status, 0) << run.standard_error;
        // Away from the read-out, the cursor and the bar, every byte is the file's.
        for (int offset = 10 * 80; offset < 40 * 80; ++offset)
            ASSERT_EQ(run.memory(offset), data[offset]) << offset;
        for (int offset = 8192 + 60 * 80; offset < 8192 + 90 * 80; ++offset)
            ASSERT_EQ(run.memory(offset), data[offset]) << offset;
    }
}

TEST(ScreenLoad, HeaderLengthDecidesHowManyBytesChange) {
    struct Case {
        std::uint16_t length;
        std::size_t data_bytes;
        int last_changed;  // the last display-memory offset the load writes
    };
    const Case cases[] = {
        {100, 300, 99},         // bytes after the header's count are ignored
        {20000, 20000, 16383},  // a count past the end of display memory is cut there
    };
    for (const Case& c : cases) {
        StartedProgram run;
        run.session.cursor.coordinate_display =
            false;  // nothing drawn over the top rows afterwards
        run.pc.graphics.fill_box(0, 0, 319, 199, 0);
        std::vector<std::uint8_t> data(c.data_bytes, 0xFF);
        write_file_bytes(run.pc.files.disk().resolve("A:X").folder / "HUNDRED.BSC",
                         image_file(c.length, data));
        run.host.keys = typed("HUNDRED\r");
        screen_load(run.program);
        // Both halves above the cursor's rows: changed exactly up to the last offset written.
        const DisplayMemory& memory = run.pc.graphics.adapter().memory;
        for (const int bank : {0, 8192}) {
            for (int offset = bank; offset < bank + 3920; ++offset)
                ASSERT_EQ(memory[offset], offset <= c.last_changed ? 0xFF : 0)
                    << c.length << " at " << offset;
        }
        EXPECT_EQ(run.session.files.create_mode, 2) << c.length;
    }
}

TEST(ScreenImages, EmptyNameReadsAndWritesNothing) {
    const RunResult start = run_cgadraw("Enter Enter F10");
    for (const char* keys : {"Enter Enter F10 C-F6 Enter", "Enter Enter F10 C-F7 Enter"}) {
        const RunResult run = run_cgadraw(keys);
        ASSERT_EQ(run.exit_status, 0) << run.standard_error;
        EXPECT_TRUE(run.bsc == start.bsc) << keys;
        EXPECT_TRUE(std::filesystem::is_empty(run.drive_a)) << keys;
    }
}

TEST(ScreenLoad, FaultsAreReportedInTheTrapWindowThenThePictureComesBack) {
    struct Case {
        std::vector<std::uint8_t> file;  // empty: no file at all
        int column;
        const char* message;
        int bytes_kept;
    };
    const Case cases[] = {
        {{}, 10, "File not found.", 0},
        {{0x00, 0x00, 0xB8, 0x00, 0x00, 0x10, 0x00, 1, 2, 3}, 12, "ERROR- 54 ", 0},
        {image_file(100, std::vector<std::uint8_t>(40, 0x55)), 12, "ERROR- 62 ",
         41},  // its 0x1A too
    };
    for (const Case& c : cases) {
        for (const bool key_pressed : {false, true}) {
            StartedProgram run;  // the load is the session's first disk operation
            run.session.cursor.coordinate_display = false;
            if (!c.file.empty())
                write_file_bytes(run.pc.files.disk().resolve("A:X").folder / "BAD.BSC", c.file);
            DisplayMemory expected = run.pc.graphics.adapter().memory;
            // A file shorter than its header keeps the bytes read before the fault.
            for (int i = 0; i < c.bytes_kept; ++i) expected[i] = c.file[7 + i];
            run.host.keys = typed("BAD\r");
            if (key_pressed) run.host.keys.push_back(extended_key(59));
            if (!key_pressed) {
                EXPECT_THROW(screen_load(run.program), RunEnded)
                    << c.message;  // in the trap's wait
                EXPECT_TRUE(shows_text(run.pc, 8, c.column, c.message)) << c.message;
                EXPECT_TRUE(shows_text(run.pc, 9, 12, "[ERL= 7110 ]")) << c.message;
                EXPECT_TRUE(shows_text(run.pc, 12, 4, "Press any key to continue.")) << c.message;
                continue;
            }
            screen_load(run.program);
            EXPECT_TRUE(run.pc.graphics.adapter().memory == expected)
                << c.message;  // the cursor shown once
            EXPECT_EQ(run.session.files.create_mode, 1) << c.message;
        }
    }
}

}  // namespace

TEST(ScreenLoad, ALoadOverPartOfTheCursorLeavesItShownOnce) {
    // The even-line half covers the cursor's rows 98, 100 and 102 but not 99 and 101.
    struct Case {
        const char* name;
        std::uint16_t length;
        std::size_t data_bytes;
    };
    const Case cases[] = {
        {"the even lines only", 8192, 8192},
        {"a file shorter than its header", 16384, 8192},
    };
    for (const Case& c : cases) {
        StartedProgram run;
        write_file_bytes(run.pc.files.disk().resolve("A:X").folder / "HALF.BSC",
                         image_file(c.length, std::vector<std::uint8_t>(c.data_bytes, 0x55)));
        run.host.keys = typed("HALF\r");
        run.host.keys.push_back(" ");  // for the fault report, where there is one
        screen_load(run.program);
        xor_cursor_at(run.program, run.session.cursor.shown_x, run.session.cursor.shown_y);
        // With the image off, the picture is the file's: colour 1 on even rows, 0 on odd ones.
        for (int y = 96; y <= 104; ++y)
            for (int x = 155; x <= 165; ++x)
                ASSERT_EQ(run.pc.graphics.read_pixel(x, y), y % 2 == 0 ? 1 : 0)
                    << c.name << " at " << x << "," << y;
    }
}
