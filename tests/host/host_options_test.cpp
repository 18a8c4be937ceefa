/*
 * Checks how a command line turns into HostOptions and in which folders the program looks for its
 * own files. Argument lists go through parse, which either returns options to compare field by
 * field or throws an OptionError whose text must name the problem. The folder tests work on real
 * temporary folders and add files step by step, so each expectation depends on the files written
 * before it and the order of the statements matters.
 */
#include "host/host_options.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

// The arguments come without the program's name in front. An OptionError passes through to the
// caller.
HostOptions parse(const std::vector<std::string>& args) {
    return parse_host_options(args);
}

TEST(HostOptions, TheSynopsisParses) {
    // Values may follow as the next argument or after an equals sign, as with --dump-png here.
    // Drive letters are stored in upper case, so a=/x is found under 'A', and a space in a folder
    // name is kept.
    HostOptions h = parse({"--headless", "--keys", "k.txt", "--drive", "a=/x", "--drive", "B=/y z",
                           "--home", "/h", "--dump-bsc", "o.bsc", "--dump-png=o.png", "--sound-log",
                           "s.log", "--state", "/st"});
    EXPECT_TRUE(h.headless);
    EXPECT_EQ(h.keys_file, "k.txt");
    EXPECT_EQ(h.drives.at('A'), fs::path("/x"));
    EXPECT_EQ(h.drives.at('B'), fs::path("/y z"));
    EXPECT_EQ(h.home, fs::path("/h"));
    EXPECT_EQ(h.state, fs::path("/st"));
    EXPECT_EQ(h.dump_bsc, "o.bsc");
    EXPECT_EQ(h.dump_png, "o.png");
    EXPECT_EQ(h.sound_log, "s.log");

    HostOptions w = parse({"--scale", "3", "--fullscreen", "--mute", "--sharp"});
    EXPECT_FALSE(w.headless);
    EXPECT_EQ(w.scale, 3);
    EXPECT_TRUE(w.fullscreen && w.mute && w.sharp);
    EXPECT_FALSE(parse({}).sharp);  // smooth unless asked
    EXPECT_TRUE(w.drives.empty());
    // --keys may come before the --headless it needs, so options that depend on each other can be
    // judged only once the whole line is read.
    EXPECT_EQ(parse({"--keys", "-", "--headless"}).keys_file, "-");
    EXPECT_TRUE(parse({"--help"}).show_help);

    HostOptions e = parse({"--export", "IN.PIC", "--to", "out.png", "--mode", "2", "--raw"});
    EXPECT_EQ(e.export_input, "IN.PIC");
    EXPECT_EQ(e.export_output, "out.png");
    EXPECT_EQ(e.export_mode, 2);
    EXPECT_TRUE(e.raw);
    // --pace is allowed only for .gif, so accepting it with o.GIF shows that the extension is
    // compared without regard to case.
    EXPECT_EQ(parse({"--export", "IN.PIC", "--to", "o.GIF", "--pace=30"}).records_per_second, 30);
    HostOptions plot =
        parse({"--export", "IN.PIC", "--to", "o.plt", "--paper", "A4", "--plotter=7550A"});
    // Paper and plotter names are stored in lower case whatever the user typed, so later code has
    // one spelling to compare with.
    EXPECT_EQ(plot.plot.paper, "a4");
    EXPECT_EQ(plot.plot.plotter, "7550a");
    // Without --mode an export uses mode 1.
    EXPECT_EQ(parse({"--export", "IN.PIC", "--to", "o.png"}).export_mode, 1);
}

TEST(HostOptions, BadLinesNameTheProblem) {
    // Each line is paired with words its message must contain. Most lines would be accepted but
    // for one thing, so that the expected check is the one that answers: 17 is just above the
    // range, and 2x has a character left after the number.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--home"}, "--home needs a value"},
        {{"--drive", "AB=/x"}, "X=DIR"},
        {{"--drive", "A="}, "X=DIR"},
        {{"--drive", "A=/x", "--drive", "a=/y"}, "given twice"},
        {{"--scale", "17"}, "1..16"},
        {{"--scale", "2x"}, "--scale"},
        {{"--headless"}, "--headless needs --keys"},
        {{"--keys", "k.txt"}, "--keys needs --headless"},
        {{"--dump-png", "o.png"}, "need --headless"},
        {{"--mute=yes"}, "takes no value"},
        {{"--export", "IN.PIC"}, "needs --to"},
        {{"--to", "o.svg"}, "needs --to OUT, and --to needs --export"},
        {{"--export", "IN.PIC", "--to", "o.svg", "--headless", "--keys", "k"},
         "without --headless"},
        {{"--export", "IN.PIC", "--to", "o.svg", "--mode", "3"}, "1..2"},
        {{"--raw"}, "--raw needs --export"},
        {{"--mode", "2"}, "--mode needs --export"},
        {{"--paper", "a4"}, "--paper needs --export"},
        // Given twice, the second would silently win.
        {{"--export", "A.PIC", "--to", "a.svg", "--to", "b.png"}, "--to is given twice"},
        {{"--export", "A.PIC", "--to", "a.png", "--raw", "--raw"}, "--raw is given twice"},
        {{"--home", "/a", "--home=/b"}, "--home is given twice"},
        // Options of one format with another.
        {{"--export", "A.PIC", "--to", "a.svg", "--raw"}, "--raw applies only to a .png export"},
        {{"--export", "A.PIC", "--to", "a.png", "--pace", "5"},
         "--pace applies only to a .gif export"},
        {{"--export", "A.PIC", "--to", "a.svg", "--paper", "a4"}, "--paper applies only to a .plt"},
        {{"--export", "A.PIC", "--to", "a.gif", "--plotter", "7475a"},
         "--plotter applies only to a .plt"},
        {{"--export", "A.PIC", "--to", "a.plt", "--paper", "b7"}, "--paper needs one of a4, a3"},
        {{"--export", "A.PIC", "--to", "a.plt", "--plotter", "x"}, "--plotter needs one of"},
        {{"--export", "IN.PIC", "--to", "o.gif", "--pace", "0"}, "--pace"},
    };
    for (const auto& [args, words] : cases) {
        SCOPED_TRACE(words);
        try {
            parse(args);
            // Reached only when parse returns, so a line that is wrongly accepted fails here. An
            // exception of another type is not caught and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const OptionError& e) {
            // Only a part of the message is compared, so the text around it may change freely.
            EXPECT_NE(std::string(e.what()).find(words), std::string::npos) << e.what();
        }
    }
}

TEST(HostOptions, HomeFoldersPreferTheCurrentFolderWhenItHoldsTheFiles) {
    fs::path current = make_temp_folder(), installed = make_temp_folder(),
             source = make_temp_folder();
    // The temporary stream is closed at the end of the statement, so the file is there before
    // home_folders looks.
    std::ofstream(source / "FONT.1") << "x";
    // Nothing here and nothing installed: the source tree's data, then the current folder.
    EXPECT_EQ(home_folders(std::nullopt, current, {installed, source}),
              (std::vector<fs::path>{source, current}));
    // Now installed and source both hold program files. The first in the given order wins and
    // source drops out, while the current folder stays in the list although it holds none.
    std::ofstream(installed / "KOLTLOGO.2") << "x";
    EXPECT_EQ(home_folders(std::nullopt, current, {installed, source}),
              (std::vector<fs::path>{installed, current}));
    std::ofstream(current / "font.abc") << "x";  // a font of the user's own is not the program's
    EXPECT_EQ(home_folders(std::nullopt, current, {installed, source}),
              (std::vector<fs::path>{installed, current}));
    // With a program file of its own the current folder moves to the front, and installed is still
    // searched after it.
    std::ofstream(current / "font.3") << "x";  // the names in upper or lower case
    EXPECT_EQ(home_folders(std::nullopt, current, {installed, source}),
              (std::vector<fs::path>{current, installed}));
    // A folder given by the user stands alone: neither the current folder nor installed is added,
    // though both hold program files by now.
    EXPECT_EQ(home_folders(fs::path("/given"), current, {installed}),
              (std::vector<fs::path>{"/given"}));
    // The current folder is also the one candidate here and must not be listed twice.
    EXPECT_EQ(home_folders(std::nullopt, source, {source}), (std::vector<fs::path>{source}));
    // A candidate that does not exist is passed over without an error.
    EXPECT_EQ(home_folders(std::nullopt, current, {"/nonexistent/cgadraw"}),
              (std::vector<fs::path>{current}));
}

TEST(HostOptions, OnlyFontAndLogoNamesCount) {
    fs::path folder = make_temp_folder();
    // Near misses: an empty extension, one of four characters, a longer stem, a logo number that
    // is not used and an unrelated file.
    for (const char* name : {"FONT.", "FONT.ABCD", "FONTS.1", "KOLTLOGO.3", "README"})
        std::ofstream(folder / name) << "x";
    EXPECT_FALSE(holds_program_files(folder));
    // The other names are still in the folder, so one fitting file among them is enough.
    std::ofstream(folder / "FONT.5") << "x";
    EXPECT_TRUE(holds_program_files(folder));
}

}  // namespace
