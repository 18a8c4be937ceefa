// The folders of src/ stand on floors: each includes only its own files and folders on lower
// floors, so none reaches up and no two include each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The floors, lowest first. A new folder of src/ gets a place here; "" stands for the files
// directly in src/ (main.cpp), which nothing includes.
const std::vector<std::vector<std::string>> floors = {
    {"platform"},                    // the emulated PC
    {"session"},                     // the program's state
    {"deform"},                      // transforms between screen and list coordinates
    {"screen"},                      // cursor image, read-out, colour bar, prompt window
    {"files"},                       // disk error trap, text screen, file commands
    {"vector"},                      // the command list: recorder, vector file save, link
    {"text"},                        // stroke fonts and text records
    {"frame"},                       // the variable cursor
    {"drawing", "lettering", "help"},  // the commands
    {"player"},                      // the player and what ends by replaying the list
    {"export"},                      // the replay written as PNG, SVG, GIF, HP-GL; the plot key
    {"recovery"},                    // the recovery copy of the unsaved drawing
    {"dispatch"},                    // start-up, main loop, key table
    {"host"},                        // hosts
    {"web"},                         // the web page's host, built on the hosts' shared parts
    {""},                            // main.cpp
};

std::string shown(const std::string& folder) {
    return folder.empty() ? std::string("src/") : "src/" + folder + "/";
}

// Every include of a file that is not where the floors allow, and every folder with no floor.
std::vector<std::string> layer_faults(const fs::path& src,
                                      const std::vector<std::vector<std::string>>& table) {
    std::map<std::string, std::size_t> floor_of;
    for (std::size_t i = 0; i < table.size(); ++i)
        for (const std::string& folder : table[i]) floor_of[folder] = i;

    std::vector<std::string> faults;
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(src))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    for (const std::string& folder : folders)
        if (!floor_of.count(folder))
            faults.push_back(shown(folder) + " has no floor in the layer table of " __FILE__
                             ": add it on the floor it belongs to");

    const std::regex include_line(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        const fs::path relative = fs::relative(entry.path(), src);
        const std::string from = relative.has_parent_path() ? relative.begin()->string() : "";
        if (!floor_of.count(from)) continue;  // reported above
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include_line)) continue;
            const fs::path included(match[1].str());
            if (!included.has_parent_path()) continue;  // a file beside it or a system header
            const std::string to = included.begin()->string();
            if (to == from || !folders.count(to) || !floor_of.count(to)) continue;
            if (floor_of[to] < floor_of[from]) continue;
            faults.push_back("src/" + relative.string() + ":" + std::to_string(number) +
                             " includes " + included.string() + ": " + shown(from) +
                             " may include only folders on floors below its own, and " +
                             shown(to) +
                             (floor_of[to] == floor_of[from] ? " is on the same floor"
                                                             : " is above it"));
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(IncludeLayers, SourceFoldersIncludeOnlyDownward) {
    const std::vector<std::string> faults = layer_faults(fs::path(CGADRAW_TEST_DIR) / "../src", floors);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

class SmallTree : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() /
                    ("include_layers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    }
};

TEST_F(SmallTree, UpwardAndSidewaysIncludesAreNamed) {
    const std::vector<std::vector<std::string>> table = {{"low"}, {"left", "right"}, {"top"}, {""}};
    write("low/a.h", "#pragma once\n#include <vector>\n#include \"a_detail.h\"\n");
    write("left/b.cpp", "#include \"low/a.h\"\n#include \"left/b.h\"\n  #  include \"right/c.h\"\n");
    write("right/c.h", "#include <top/d.h>\n");
    write("top/d.cpp", "#include \"left/b.h\"\n#include \"low/a.h\"\n");
    write("main.cpp", "#include \"top/d.h\"\n");
    const std::vector<std::string> faults = layer_faults(root, table);
    ASSERT_EQ(faults.size(), 2u) << joined(faults);
    const std::string text = joined(faults);
    EXPECT_NE(text.find("src/left/b.cpp:3 includes right/c.h"), std::string::npos) << text;
    EXPECT_NE(text.find("src/right/ is on the same floor"), std::string::npos) << text;
    EXPECT_NE(text.find("src/right/c.h:1 includes top/d.h"), std::string::npos) << text;
    EXPECT_NE(text.find("src/top/ is above it"), std::string::npos) << text;
}

TEST_F(SmallTree, FolderWithoutFloorIsNamed) {
    write("low/a.h", "#pragma once\n");
    write("stray/e.cpp", "#include \"low/a.h\"\n");
    const std::vector<std::string> faults = layer_faults(root, {{"low"}, {""}});
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("src/stray/ has no floor"), std::string::npos) << faults[0];
}

}  // namespace
