// The folders of src/ stand on floors: each includes only its own files and folders on lower
// floors, so none reaches up and no two include each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using FloorTable = std::vector<std::vector<std::string>>;

// The floors, lowest first, as cmake/floors.txt lists them (the build reads the same file):
// one line a floor, its folders separated by spaces, remarks after '#'. "" stands for the files
// directly in src/ (the mains), which stand above every floor and which nothing includes.
FloorTable read_floor_table(const fs::path& path) {
    // A file that can't be opened gives no lines and no error here: the table then holds the ""
    // floor alone, and each folder of src/ is reported as having no floor.
    std::ifstream in(path);
    FloorTable table;
    std::string line;
    while (std::getline(in, line)) {
        // Without a '#', find gives npos and substr takes the whole line; "low   # the lowest" is
        // cut to "low   ", and reading by words drops the blanks.
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> floor;
        for (std::string folder; words >> folder;) floor.push_back(folder);
        // Blank lines and lines that are all remark give no words, so they must not become empty
        // floors in the table.
        if (!floor.empty()) table.push_back(floor);
    }
    // Pushed last so that "" gets the highest index: a main may then include from any listed
    // floor.
    table.push_back({""});
    return table;
}

// "" is shown as "src/", not "src//".
std::string shown(const std::string& folder) {
    return folder.empty() ? std::string("src/") : "src/" + folder + "/";
}

// Every include of a file that is not where the floors allow, and every folder with no floor.
std::vector<std::string> layer_faults(const fs::path& src, const FloorTable& table) {
    // Index of the floor each folder stands on, where a larger number is higher. A folder listed
    // twice keeps the later floor, as the second assignment overwrites the first.
    std::map<std::string, std::size_t> floor_of;
    for (std::size_t i = 0; i < table.size(); ++i)
        for (const std::string& folder : table[i]) floor_of[folder] = i;

    std::vector<std::string> faults;
    // Only folders directly in src/ count; deeper ones belong to the folder they are in. The set
    // also gives the missing floors in a fixed order, which directory iteration does not promise.
    std::set<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(src))
        if (entry.is_directory()) folders.insert(entry.path().filename().string());
    for (const std::string& folder : folders)
        if (!floor_of.count(folder))
            faults.push_back(
                shown(folder) +
                " has no floor in cmake/floors.txt: add it on the floor it belongs to");

    // Takes both quoted and angled includes, with blanks around '#'. Group 1 is the path between
    // the marks, and what follows the closing mark is ignored.
    const std::regex include_line(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        const fs::path relative = fs::relative(entry.path(), src);
        // The first part of the path decides the floor: "left/sub/x.cpp" belongs to "left", while
        // "main.cpp" has no parent and gives "", the key of the top floor.
        const std::string from = relative.has_parent_path() ? relative.begin()->string() : "";
        if (!floor_of.count(from)) continue;  // reported above
        std::ifstream in(entry.path());
        std::string line;
        // The count goes up in the loop header, so lines skipped by continue are counted too and
        // the reported number is the line in the file.
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, include_line)) continue;
            const fs::path included(match[1].str());
            // This must come before the folder tests below: ".." is not in folders, so such an
            // include would be passed over there without a word.
            if (included.begin()->string() == "..") {  // would pass by the build's floors
                faults.push_back("src/" + relative.string() + ":" + std::to_string(number) +
                                 " includes " + included.string() +
                                 ": includes are written from src/, never with ../");
                continue;
            }
            if (!included.has_parent_path()) continue;  // a file beside it or a system header
            const std::string to = included.begin()->string();
            // Includes within a folder are free. A first part that is no folder of src/, such as
            // sys in <sys/stat.h>, is outside the rule, and a folder without a floor already has
            // its own fault.
            if (to == from || !folders.count(to) || !floor_of.count(to)) continue;
            // Both keys are known to be present by now, so operator[] adds nothing. With left and
            // right on 1 and top on 2, top to left passes (1 < 2), left to right fails (1 < 1) and
            // right to top fails (2 < 1).
            if (floor_of[to] < floor_of[from]) continue;
            faults.push_back(
                "src/" + relative.string() + ":" + std::to_string(number) + " includes " +
                included.string() + ": " + shown(from) +
                " may include only folders on floors below its own, and " + shown(to) +
                (floor_of[to] == floor_of[from] ? " is on the same floor" : " is above it"));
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
    const fs::path root = fs::path(CGADRAW_TEST_DIR) / "..";
    const std::vector<std::string> faults =
        layer_faults(root / "src", read_floor_table(root / "cmake/floors.txt"));
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// Gives each test a source tree of its own under the temporary folder; the test's name is part of
// the path, so two tests of this fixture don't share files.
class SmallTree : public ::testing::Test {
  protected:
    fs::path root =
        fs::temp_directory_path() /
        ("include_layers_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run left under the same name. A missing folder is no error for
    // remove_all, and write creates the folders when they are needed.
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the text is on the
        // disk before a test reads it.
        std::ofstream(root / name) << text;
    }
};

TEST_F(SmallTree, TableIsReadOneFloorALine) {
    write("floors.txt", "# remark\nlow   # the lowest\n\n  left right\ntop\n");
    const FloorTable expected = {{"low"}, {"left", "right"}, {"top"}, {""}};
    EXPECT_EQ(read_floor_table(root / "floors.txt"), expected);
}

TEST_F(SmallTree, UpwardAndSidewaysIncludesAreNamed) {
    const FloorTable table = {{"low"}, {"left", "right"}, {"top"}, {""}};
    write("low/a.h", "#pragma once\n#include <vector>\n#include \"a_detail.h\"\n");
    write("left/b.cpp",
          "#include \"low/a.h\"\n#include \"left/b.h\"\n  #  include \"right/c.h\"\n");
    write("right/c.h", "#include <top/d.h>\n");
    write("top/d.cpp", "#include \"left/b.h\"\n#include \"low/a.h\"\n#include \"../low/a.h\"\n");
    // Correct on purpose: "" is floor 3 and top is floor 2, so the main adds no fault to the three
    // expected.
    write("main.cpp", "#include \"top/d.h\"\n");
    const std::vector<std::string> faults = layer_faults(root, table);
    ASSERT_EQ(faults.size(), 3u) << joined(faults);
    // Files are visited in no fixed order, so the faults are looked for in the joined text and not
    // by position.
    const std::string text = joined(faults);
    EXPECT_NE(text.find("src/top/d.cpp:3 includes ../low/a.h: includes are written from src/"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("src/left/b.cpp:3 includes right/c.h"), std::string::npos) << text;
    EXPECT_NE(text.find("src/right/ is on the same floor"), std::string::npos) << text;
    EXPECT_NE(text.find("src/right/c.h:1 includes top/d.h"), std::string::npos) << text;
    EXPECT_NE(text.find("src/top/ is above it"), std::string::npos) << text;
}

TEST_F(SmallTree, FolderWithoutFloorIsNamed) {
    write("low/a.h", "#pragma once\n");
    write("stray/e.cpp", "#include \"low/a.h\"\n");
    // One fault only: the files of a folder without a floor are not scanned, so the include in
    // stray/e.cpp adds nothing.
    const std::vector<std::string> faults = layer_faults(root, {{"low"}, {""}});
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_NE(faults[0].find("src/stray/ has no floor"), std::string::npos) << faults[0];
}

}  // namespace
