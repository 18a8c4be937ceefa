// The headless host end to end: exit statuses, dumps and the sound log of real runs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>

#include "support/run_cgadraw.h"

namespace {

// The newline ends the script comment. Without it, the keys a test appends would become part of
// the comment and never be pressed.
const char* const past_start = "Enter Enter  # the logo wait and the start notice\n";

// The script stops without leaving the program, so status 0 shows that running out of keys is a
// normal end and not an error.
TEST(Headless, ARunEndsWhenTheScriptDoesAndWritesTheDumps) {
    std::string png = (make_temp_folder() / "screen.png").string();
    RunOptions options;
    options.png_path = png;
    RunResult r = run_cgadraw(std::string(past_start) + "Up*120\n", options);
    EXPECT_EQ(r.exit_status, 0) << r.standard_error;
    // The size is asserted first because the fixed indexes below read straight into the dump. The
    // header's last two bytes, low byte first, give 0x4000 = 16384 bytes of data, so the data ends
    // at 7 + 16384 = 16391, where the end mark stands. The rest fills the file up to 129 blocks of
    // 128 bytes, 16512 in all.
    ASSERT_EQ(r.bsc.size(), 16512u);
    const std::vector<std::uint8_t> header{0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};
    EXPECT_EQ(std::vector<std::uint8_t>(r.bsc.begin(), r.bsc.begin() + 7), header);
    EXPECT_EQ(r.bsc[16391], 0x1A);
    std::vector<std::uint8_t> png_bytes = read_file_bytes(png);
    ASSERT_GT(png_bytes.size(), 8u);
    // Byte 0 of the PNG signature is no letter, so the comparison takes bytes 1 to 3.
    EXPECT_EQ(std::string(png_bytes.begin() + 1, png_bytes.begin() + 4), "PNG");
    // Pressing Up against the top edge sounds the edge tone, one log line each.
    ASSERT_FALSE(r.sound_log.empty());
    // This loop would pass on an empty log, which is why the log is asserted to hold something
    // first. How many lines there are is left open.
    for (const std::string& line : r.sound_log) EXPECT_EQ(line, "300 2");
}

TEST(Headless, TheProgramsOwnExitEndsTheRunNormally) {
    // The same Up*120 sounds the edge tone in the test above, so a silent log here proves that the
    // keys after the exit were not played.
    RunResult r = run_cgadraw(std::string(past_start) + "A-F2 \"Y\" Enter Up*120");
    EXPECT_EQ(r.exit_status, 0) << r.standard_error;
    EXPECT_EQ(r.bsc.size(), 16512u);
    EXPECT_TRUE(r.sound_log.empty());  // the keys after the exit were never read
}

TEST(Headless, ABadKeyScriptIsRefusedWithItsLineNumber) {
    RunResult r = run_cgadraw("Enter\n# fine so far\nF1 Bogus F2\n");
    EXPECT_EQ(r.exit_status, 2);
    EXPECT_NE(r.standard_error.find("line 3"), std::string::npos) << r.standard_error;
    EXPECT_NE(r.standard_error.find("Bogus"), std::string::npos) << r.standard_error;
    EXPECT_TRUE(r.bsc.empty());  // nothing ran
}

TEST(Headless, BadCommandLinesExitWithStatusTwo) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--drive", "A"},
        {"--drive", "1=/tmp"},
        {"--drive", "B=/nonexistent/cgadraw"},
        {"--drive", "A=/tmp"},  // A: is already given
        {"--home", "/nonexistent/cgadraw"},
        {"--scale", "0"},
        {"--sound-log"},
    };
    for (const auto& args : cases) {
        // Some cases have a single argument, so args[1] is read only when it exists.
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        RunOptions options;
        options.extra_args = args;
        RunResult r = run_cgadraw("Enter", options);
        EXPECT_EQ(r.exit_status, 2);
        EXPECT_NE(r.standard_error.find("cgadraw: "), std::string::npos) << r.standard_error;
    }
}

// Both options must work alone, without --headless or --keys. The shell sends standard output to
// out.txt, and the second run overwrites what the first one wrote.
TEST(Headless, HelpAndVersionNeedNoScript) {
    std::string out = (make_temp_folder() / "out.txt").string();
    std::string exe = CGADRAW_EXE;
    ASSERT_EQ(std::system((exe + " --help > " + out).c_str()), 0);
    std::vector<std::uint8_t> help = read_file_bytes(out);
    const std::string help_text(help.begin(), help.end());
    EXPECT_NE(help_text.find("--headless --keys FILE|-"), std::string::npos);
    // After the usage lines each option has a line of its own that says what it does.
    for (const char* option :
         {"--drive",  "--home",     "--state",   "--scale",      "--fullscreen", "--sharp",
          "--mute",   "--headless", "--keys",    "--dump-bsc",   "--dump-png",   "--sound-log",
          "--export", "--mode",     "--raw",     "--pace",       "--paper",      "--plotter",
          "--import", "--dither",   "--palette", "--background", "--share",      "--base"})
        EXPECT_NE(help_text.find(std::string("\n  ") + option), std::string::npos) << option;
    EXPECT_NE(help_text.find("Alt-H"), std::string::npos);
    EXPECT_NE(help_text.find("Default A: the folder cgadraw in your documents folder"),
              std::string::npos);
    ASSERT_EQ(std::system((exe + " --version > " + out).c_str()), 0);
    std::vector<std::uint8_t> version = read_file_bytes(out);
    EXPECT_TRUE(std::regex_search(std::string(version.begin(), version.end()),
                                  std::regex("^cgadraw [0-9]+\\.[0-9]+")));
}

// Runs the program in a folder with the given standard input; the exit status.
int run_in(const std::filesystem::path& folder, const std::string& arguments,
           const std::string& input = "") {
    // The file is written even for empty input, because the shell could not open it for the
    // redirection otherwise and would never start the program.
    std::vector<std::uint8_t> bytes(input.begin(), input.end());
    write_file_bytes(folder / "input.txt", bytes);
    // The cd comes first, so relative names in the arguments, input.txt and stderr.txt all lie in
    // the folder. For the same reason CGADRAW_EXE has to be an absolute path.
    std::string command = "cd '" + folder.string() + "' && " + CGADRAW_EXE + " " + arguments +
                          " < input.txt 2> stderr.txt";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so the code has to be unpacked. No
    // test expects -1, so an abnormal end fails every comparison.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Each run_in overwrites stderr.txt, so this gives the messages of the latest run in the folder
// and must be called before the next one.
std::string stderr_in(const std::filesystem::path& folder) {
    std::vector<std::uint8_t> bytes = read_file_bytes(folder / "stderr.txt");
    return {bytes.begin(), bytes.end()};
}

const std::string home = std::string("--home '") + CGADRAW_DATA_DIR + "'";

// No --drive is given, so finding ONE.PIC in the folder shows that A: fell back to the current
// folder. The script types only ONE; the extension is added on saving.
TEST(Headless, ScriptFromStandardInputAndTheCurrentFolderAsDriveA) {
    std::filesystem::path folder = make_temp_folder();
    EXPECT_EQ(run_in(folder, "--headless --keys - " + home, "Enter Enter F10 C-F2 \"ONE\" Enter"),
              0)
        << stderr_in(folder);
    EXPECT_TRUE(std::filesystem::exists(folder / "ONE.PIC"));
}

TEST(Headless, UnreadableScriptsAndUnwritableDumpsAreReported) {
    std::filesystem::path folder = make_temp_folder();
    EXPECT_EQ(run_in(folder, "--headless --keys missing.txt"), 2);
    EXPECT_NE(stderr_in(folder).find("missing.txt"), std::string::npos);
    EXPECT_EQ(run_in(folder, "--headless --keys ."), 2);  // a folder is no script
    // The script is good this time. Only the dump's missing parent folder can cause the status 2.
    EXPECT_EQ(run_in(folder, "--headless --keys - --dump-bsc no/such/x.bsc " + home, "Enter"), 2);
    EXPECT_NE(stderr_in(folder).find("no/such/x.bsc"), std::string::npos);
}

}  // namespace
