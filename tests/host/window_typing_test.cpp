// Typing in the real window on a virtual X server with the desktop's layout switched: the file
// name and the lettering typed on each layout reach the saved file as that layout's
// characters. Skipped where Xvfb, xdotool or setxkbmap is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/run_cgadraw.h"

namespace {

namespace fs = std::filesystem;

struct LayoutTyping {
    const char* layout;
    // xdotool commands that type the lettering (tab-separated arguments)
    std::vector<std::string> lettering;
    std::string saved;  // the lettering as the file holds it: PC character codes
};

// The commands of one run: past the logo and the notice, Alt-F3 with font 1 and the
// lettering, Ctrl-F2 with the file name ZEBRA, then the exit question answered yes. The
// pauses let the program catch up where it loads or saves, so its key buffer never fills.
std::vector<std::string> session(const LayoutTyping& run) {
    std::vector<std::string> commands = {"sleep\t1",    "key\t--delay\t200\tReturn\tReturn",
                                         "sleep\t1",    "key\talt+F3",
                                         "sleep\t0.5",  "type\t--delay\t100\t1",
                                         "key\tReturn", "sleep\t1"};
    commands.insert(commands.end(), run.lettering.begin(), run.lettering.end());
    const std::vector<std::string> rest = {"key\t--delay\t200\tReturn\tReturn",
                                           "sleep\t0.5",
                                           "key\tctrl+F2",
                                           "sleep\t0.5",
                                           "type\t--delay\t100\tZEBRA",
                                           "key\tReturn",
                                           "sleep\t1",
                                           "key\talt+F2",
                                           "sleep\t0.5",
                                           "type\ty",
                                           "key\tReturn"};
    commands.insert(commands.end(), rest.begin(), rest.end());
    return commands;
}

TEST(WindowTyping, TheSavedFileHoldsTheCharactersOfTheDesktopsLayout) {
    const LayoutTyping runs[] = {
        {"us",
         {"type\t--delay\t100\tZebra 1+2=3",
          // Alt and keypad digits type any code: 130 is é
          "keydown\talt", "key\t--delay\t100\tKP_1\tKP_3\tKP_0", "keyup\talt"},
         "Zebra 1+2=3\x82"},
        {"de",
         {"type\t--delay\t100\tZebra über Maß",
          // the dead acute and E; AltGr-E (the euro sign) and Shift-3 (§) are refused
          "key\t--delay\t100\tdead_acute\te\tISO_Level3_Shift+e\tshift+3\tISO_Level3_Shift+q"},
         "Zebra \x81"
         "ber Ma\xe1\x82@"},
        {"fr",
         {"type\t--delay\t100\tZebra à été 1+2",
          // the dead circumflex and E; the top-row 7 key without and with Shift
          "key\t--delay\t100\tdead_circumflex\te\t16\tshift+16"},
         "Zebra \x85 \x82t\x82 1+2\x88\x8a"
         "7"},
    };
    const fs::path script = fs::path(CGADRAW_TEST_DIR) / "support" / "type_in_window.sh";
    for (const LayoutTyping& run : runs) {
        SCOPED_TRACE(run.layout);
        const fs::path work = make_temp_folder();
        const fs::path drive = work / "a", home = work / "home", commands = work / "commands";
        fs::create_directories(drive);
        fs::create_directories(home);
        {
            std::ofstream out(commands);
            for (const std::string& line : session(run)) out << line << '\n';
        }
        const CommandResult result =
            run_command({"bash", script.string(), CGADRAW_EXE, home.string(), drive.string(),
                         run.layout, commands.string()});
        if (result.exit_status == 77) GTEST_SKIP() << "needs Xvfb, xdotool and setxkbmap";
        ASSERT_EQ(result.exit_status, 0) << result.standard_error;
        const std::vector<std::uint8_t> bytes = read_file_bytes(drive / "ZEBRA.PIC");
        ASSERT_FALSE(bytes.empty()) << "no ZEBRA.PIC on A:";
        const std::string file(bytes.begin(), bytes.end());
        EXPECT_NE(file.find(run.saved), std::string::npos) << file;
    }
}

}  // namespace
