// cgadraw FILE: the file's folder is A: and, after the logo and the notice, the file is loaded
// as its load key would load it. Headless runs take FILE too, so the result can be compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

// A headless run of the key script with FILE given (and the arguments before it).
CommandResult open_headless(const fs::path& file, const std::string& keys, const fs::path& dump,
                            std::vector<std::string> more = {}) {
    const fs::path script = make_temp_folder() / "keys.txt";
    std::ofstream(script) << keys;
    std::vector<std::string> args{CGADRAW_EXE, "--headless",     "--keys",     script.string(),
                                  "--home",    CGADRAW_DATA_DIR, "--dump-bsc", dump.string()};
    args.insert(args.end(), more.begin(), more.end());
    args.push_back(file.string());
    return run_command(args);
}

const char* const drawing = "Enter Enter F10 Right*40 Down*30 F10 ";

TEST(OpenFile, AFileIsLoadedAfterTheNoticeAsItsLoadKeyWouldLoadIt) {
    struct Case {
        const char* save;     // keys that write the file
        const char* load;     // the load key and answer
        const char* on_disk;  // the name it has in its folder
    };
    const Case cases[] = {
        {"C-F2 \"ONE\" Enter", "C-F1 \"ONE\" Enter", "ONE.PIC"},
        {"C-F7 \"SCREEN\" Enter", "C-F6 \"SCREEN\" Enter", "SCREEN.BSC"},
        {"C-F2 \"LOWER\" Enter", "C-F1 \"LOWER\" Enter", "lower.pic"},  // any case on disk
    };
    const RunResult blank = run_cgadraw("Enter Enter");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on_disk);
        RunOptions options;
        options.drive_a = make_temp_folder();
        ASSERT_EQ(run_cgadraw(std::string(drawing) + c.save, options).exit_status, 0);
        if (std::string(c.on_disk) == "lower.pic")
            fs::rename(options.drive_a / "LOWER.PIC", options.drive_a / "lower.pic");
        const RunResult by_key = run_cgadraw(std::string("Enter Enter ") + c.load, options);
        ASSERT_EQ(by_key.exit_status, 0) << by_key.standard_error;
        EXPECT_FALSE(by_key.bsc == blank.bsc);  // the drawing is there

        // Started from another folder, with the file named by its path.
        const fs::path dump = make_temp_folder() / "dump.bsc";
        const CommandResult opened =
            open_headless(options.drive_a / c.on_disk, "Enter Enter", dump);
        ASSERT_EQ(opened.exit_status, 0) << opened.standard_error;
        EXPECT_TRUE(read_file_bytes(dump) == by_key.bsc);
    }
}

TEST(OpenFile, NothingIsLoadedBeforeTheNoticeIsPassed) {
    RunOptions options;
    options.drive_a = make_temp_folder();
    ASSERT_EQ(run_cgadraw(std::string(drawing) + "C-F2 \"ONE\" Enter", options).exit_status, 0);
    const RunResult notice = run_cgadraw("Enter");
    const fs::path dump = make_temp_folder() / "dump.bsc";
    ASSERT_EQ(open_headless(options.drive_a / "ONE.PIC", "Enter", dump).exit_status, 0);
    EXPECT_TRUE(read_file_bytes(dump) == notice.bsc);
}

TEST(OpenFile, AFileThatCannotBeOpenedIsACommandLineError) {
    const fs::path folder = make_temp_folder();
    std::ofstream(folder / "NOTES.TXT") << "x";
    std::ofstream(folder / "ONE.PIC") << "x";
    std::ofstream(folder / "LONGNAME1.PIC") << "x";
    const fs::path dump = folder / "dump.bsc";
    struct Case {
        fs::path file;
        std::vector<std::string> more;
        const char* said;
    };
    const Case cases[] = {
        {folder / "MISSING.PIC", {}, "no such file"},
        {folder / "NOTES.TXT", {}, "FILE must be"},
        {folder / "LONGNAME1.PIC", {}, "FILE must be"},
        {folder, {}, "FILE must be"},
        {folder / "ONE.PIC", {"--drive", "A=" + folder.string()}, "--drive A="},
        {folder / "ONE.PIC", {(folder / "ONE.PIC").string()}, "only one FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const CommandResult r = open_headless(c.file, "Enter Enter", dump, c.more);
        EXPECT_EQ(r.exit_status, 2);
        EXPECT_NE(r.standard_error.find(c.said), std::string::npos) << r.standard_error;
    }
}

}  // namespace
