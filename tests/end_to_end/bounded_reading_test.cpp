// Every reader opens only regular files, without waiting, and stops at its limit counted on the
// bytes read: a 4 GB sparse file, a FIFO, a link to /dev/zero and one line of 1 GB are each
// turned away at once, with the reader's own message. No case writes more than a few bytes:
// the large files are sparse.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "commands/commands.h"
#include "player/player.h"
#include "support/graphics_text.h"
#include "text/text.h"
#include "vector_fixture.h"

namespace fs = std::filesystem;

namespace {

enum class Input { sparse_4_gb, fifo, link_to_dev_zero, line_of_1_gb };
constexpr Input inputs[] = {Input::sparse_4_gb, Input::fifo, Input::link_to_dev_zero,
                            Input::line_of_1_gb};

const char* label(Input input) {
    switch (input) {
        case Input::sparse_4_gb:
            return "4 GB sparse file";
        case Input::fifo:
            return "FIFO";
        case Input::link_to_dev_zero:
            return "link to /dev/zero";
        case Input::line_of_1_gb:
            return "one 1 GB line";
    }
    return "";
}

// `start` is what the reader would take for a file of its kind: the sparse file is that start
// made 4 GB long, so only where reading stops tells it apart.
void make_input(const fs::path& path, Input input, const std::string& start) {
    switch (input) {
        case Input::sparse_4_gb:
            std::ofstream(path, std::ios::binary) << start;
            fs::resize_file(path, std::uintmax_t{4} << 30);
            break;
        case Input::fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
            break;
        case Input::link_to_dev_zero:
            fs::create_symlink("/dev/zero", path);
            break;
        case Input::line_of_1_gb:
            std::ofstream(path, std::ios::binary) << std::string(1000, 'x');
            fs::resize_file(path, std::uintmax_t{1} << 30);
            break;
    }
}

// Runs the reader; a reader that waits on its input, or reads all of it, fails here rather
// than holding the test up. The time each took is kept with the test's results.
void within_moments(const std::string& what, const std::function<void()>& read) {
    const auto start = std::chrono::steady_clock::now();
    read();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    testing::Test::RecordProperty(what, std::to_string(seconds));
    EXPECT_LT(seconds, 5.0) << what << " read on";  // a guard against hangs, not a target
}

// A vector file with its lists and "TEXT", but no end mark: the zeros after it read on.
const std::string vector_start = "\" 8 0`.    100    100\"\r\n\"1 160\"\r\n\"TEXT\"\r\n";

TEST(BoundedReading, VectorFileLoad) {
    for (const Input input : inputs) {
        Files f;
        make_input(f.folder / "BIG.PIC", input, vector_start);
        within_moments(label(input), [&] {
            run_until_keys_end(f.program, [](Program& p) { load_vector_chain(p, "A:BIG.PIC"); });
        });
        const bool no_file = input == Input::fifo || input == Input::link_to_dev_zero;
        EXPECT_EQ(f.s().trap.trapped_fault, no_file ? fault_not_found : fault_bad_file_mode)
            << label(input);
        EXPECT_TRUE(
            shows_text(f.pc, 8, no_file ? 10 : 12, no_file ? "File not found." : "ERROR- 54"))
            << label(input);
    }
}

TEST(BoundedReading, Font) {
    for (const Input input : inputs) {
        Files f;
        const fs::path home = make_temp_folder();
        f.pc.files.disk().set_home({home});
        make_input(home / "FONT.BIG", input, "\"M0,0\",\"M1,1\"\r\n");
        int fault = 0;
        within_moments(label(input), [&] {
            try {
                load_font(f.program, "BIG", FontUse::replay);
            } catch (const Fault& raised) {
                fault = raised.code;
            }
        });
        const bool no_file = input == Input::fifo || input == Input::link_to_dev_zero;
        EXPECT_EQ(fault, no_file ? fault_not_found : fault_bad_file_mode) << label(input);
        EXPECT_TRUE(f.s().text.font_file_name.empty()) << label(input);
    }
}

TEST(BoundedReading, ScreenImage) {
    for (const Input input : inputs) {
        Files f("\"BIG\" Enter");
        // A whole image's header and the display memory after it, as a save writes them.
        const std::string header{'\xFD', '\x00', '\xB8', '\x00', '\x00', '\x00', '\x40'};
        make_input(f.folder / "BIG.BSC", input, header);
        within_moments(label(input), [&] { run_until_keys_end(f.program, screen_load); });
        // The sparse image is an image of a black screen, read only as far as its length.
        const int expected = input == Input::sparse_4_gb    ? 0
                             : input == Input::line_of_1_gb ? fault_bad_file_mode
                                                            : fault_not_found;
        EXPECT_EQ(f.s().trap.trapped_fault, expected) << label(input);
    }
}

// The readers of the command line run in the program itself.
CommandResult run_guarded(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"timeout", "10", CGADRAW_EXE});
    return run_command(arguments);
}

TEST(BoundedReading, KeyScript) {
    for (const Input input : inputs) {
        const fs::path keys = make_temp_folder() / "keys";
        make_input(keys, input, "Enter Enter F10 ");
        CommandResult run;
        within_moments(label(input), [&] { run = run_guarded({"--headless", "--keys", keys}); });
        EXPECT_EQ(run.exit_status, 2) << label(input);
        const bool no_file = input == Input::fifo || input == Input::link_to_dev_zero;
        EXPECT_NE(run.standard_error.find(no_file ? "it must be a regular file" : "too large"),
                  std::string::npos)
            << label(input) << ": " << run.standard_error;
    }
}

TEST(BoundedReading, RecoveryCopy) {
    for (const Input input : inputs) {
        const fs::path state = make_temp_folder();
        make_input(state / "unsaved-drawing", input, "cgadraw recovery copy\n 1  0\n\n 8 0`\n");
        RunOptions options;
        options.extra_args = {"--state", state.string()};
        RunResult run;
        within_moments(label(input), [&] { run = run_cgadraw("Enter Enter", options); });
        EXPECT_EQ(run.exit_status, 0) << label(input);
        const bool no_file = input == Input::fifo || input == Input::link_to_dev_zero;
        EXPECT_NE(run.standard_error.find(no_file ? "is no recovery copy"
                                                  : "too long for a recovery copy"),
                  std::string::npos)
            << label(input) << ": " << run.standard_error;
        EXPECT_FALSE(shows_text(run, 1, 11, 7, "RESTORE IT (Y/N)?")) << label(input);
        EXPECT_TRUE(fs::exists(fs::symlink_status(state / "unsaved-drawing"))) << "left as it is";
    }
}

TEST(BoundedReading, ExportInput) {
    for (const Input input : inputs) {
        const fs::path folder = make_temp_folder();
        make_input(folder / "BIG.PIC", input, vector_start);
        CommandResult run;
        within_moments(label(input), [&] {
            run = run_guarded({"--export", (folder / "BIG.PIC").string(), "--to",
                               (folder / "out.png").string(), "--home", CGADRAW_DATA_DIR});
        });
        EXPECT_EQ(run.exit_status, 1) << label(input) << ": " << run.standard_error;
        EXPECT_NE(run.standard_error.find("BIG.PIC"), std::string::npos) << label(input);
        EXPECT_FALSE(fs::exists(folder / "out.png")) << label(input);
    }
}

}  // namespace
