// The window program's A: folder, found from the environment as the desktop's conventions say.
#include "host/user_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "support/run_cgadraw.h"

namespace {

namespace fs = std::filesystem;

// The lookup keeps its own copy of the map, since callers pass temporaries that are gone before it
// is used. A name not in the map gives nullopt, which is not the same as an empty value.
EnvironmentLookup environment(const std::map<std::string, std::string>& values) {
    return [values](const char* name) -> std::optional<std::string> {
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

// The order tried is the XDG_DOCUMENTS_DIR variable, then its line in user-dirs.dirs, then
// Documents in the home folder. A relative value counts as missing at either of the first two
// steps.
TEST(UserFolder, DocumentsFollowTheDesktopsConventions) {
    const fs::path config = make_temp_folder();
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // any lookup reads it.
    std::ofstream(config / "user-dirs.dirs")
        << "# written by xdg-user-dirs-update\n"
           "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
           "XDG_DOCUMENTS_DIR=\"$HOME/Old\"\n"
           "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";  // the shell keeps the last one
    const fs::path absolute = make_temp_folder();
    // The leading blanks are deliberate input: an indented assignment still counts.
    std::ofstream(absolute / "user-dirs.dirs") << "  XDG_DOCUMENTS_DIR=\"/srv/papers\"\n";
    const fs::path broken = make_temp_folder();
    std::ofstream(broken / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"relative/place\"\n";
    struct Case {
        const char* what;
        std::map<std::string, std::string> values;
        fs::path expected;
    };
    // Paths compare element by element, and "/data/docs/" has an empty last element that
    // "/data/docs" lacks, so the first case passes only if the trailing slash is removed.
    const Case cases[] = {
        {"the variable itself",
         {{"XDG_DOCUMENTS_DIR", "/data/docs/"}, {"HOME", "/home/u"}},
         "/data/docs"},
        {"user-dirs.dirs under XDG_CONFIG_HOME",
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", config.string()}},
         "/home/u/Dokumente"},
        {"an absolute folder in user-dirs.dirs",
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", absolute.string()}},
         "/srv/papers"},
        {"a relative one is no folder",
         {{"HOME", "/home/u"}, {"XDG_CONFIG_HOME", broken.string()}},
         "/home/u/Documents"},
        {"no file: ~/Documents",
         {{"HOME", "/home/u/"}, {"XDG_CONFIG_HOME", "/nonexistent"}},
         "/home/u/Documents"},
        {"a relative variable counts for nothing",
         {{"XDG_DOCUMENTS_DIR", "docs"}, {"HOME", "/home/u"}, {"XDG_CONFIG_HOME", "/nonexistent"}},
         "/home/u/Documents"},
        {"no home at all", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(documents_folder(environment(c.values)), c.expected);
        // With no documents folder the result must stay empty. Joining "cgadraw" to an empty path
        // would give a relative folder, wherever the program happened to be started.
        EXPECT_EQ(user_drive_folder(environment(c.values)),
                  c.expected.empty() ? fs::path{} : c.expected / "cgadraw");
    }
}

// The recovery copy's folder: the XDG state folder when it is absolute, else ~/.local/state.
TEST(UserFolder, StateFollowsTheXdgStateFolder) {
    EXPECT_EQ(user_state_folder(environment({{"HOME", "/home/u"}, {"XDG_STATE_HOME", "/st"}})),
              fs::path("/st/cgadraw"));
    EXPECT_EQ(user_state_folder(environment({{"HOME", "/home/u"}, {"XDG_STATE_HOME", "rel"}})),
              fs::path("/home/u/.local/state/cgadraw"));
    // Neither variable is set, so there is no base to build on and the result is empty, not a
    // relative path.
    EXPECT_EQ(user_state_folder(environment({})), fs::path{});
}

// The home folder is matched by whole path elements: "/home/u" also begins the text
// "/home/user2/x", which must stay as it is. The home folder itself becomes a bare "~", and
// without HOME nothing is shortened.
TEST(UserFolder, TitlesShowTheHomeFolderAsTilde) {
    const auto env = environment({{"HOME", "/home/u"}});
    EXPECT_EQ(folder_for_title("/home/u/Documents/cgadraw", env), "~/Documents/cgadraw");
    EXPECT_EQ(folder_for_title("/home/u", env), "~");
    EXPECT_EQ(folder_for_title("/home/user2/x", env), "/home/user2/x");  // not inside it
    EXPECT_EQ(folder_for_title("/tmp/x", environment({})), "/tmp/x");
}

}  // namespace
