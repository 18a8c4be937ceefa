// Random drawings through the real program: saved, replayed with Ctrl-F5, then loaded in a
// fresh run, the two screens are the same and the loaded list saves the same bytes again.
//
// Each drawing starts with a point, and a deformation is set only before it: a list's first
// line starts at the session's reference point and a first PUT uses the block last taken
// (the player resets neither, so that linked parts go on from each other), and both
// differ between a session that drew the list and a fresh one.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/run_cgadraw.h"

namespace {

class DrawingScript {
  public:
    explicit DrawingScript(unsigned seed) : random_(seed) {}

    std::string make() {
        std::string script;
        if (below(10) < 6) script += deformation();
        script += "F10 ";
        const int commands = 5 + below(36);
        for (int i = 0; i < commands; ++i) script += command() + "\n";
        return script;
    }

  private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    template <std::size_t N>
    std::string pick(const char* const (&keys)[N]) {
        return keys[below(static_cast<int>(N))];
    }

    std::string frame_keys() {
        static const char* const keys[] = {"\"6\"", "\"4\"", "\"8\"", "\"2\"",  "Up",
                                           "Down",  "Left",  "Right", "C-Left", "C-Right",
                                           "\"S\"", "\"C\"", "\"L\"", "\"R\""};
        std::string out;
        for (int n = below(7); n > 0; --n) out += pick(keys) + " ";
        return out + "Enter";
    }
    std::string colour() {
        static const char* const keys[] = {"F1", "F2", "F3", "F4"};
        return pick(keys);
    }
    std::string deformation() {
        static const char* const scales[] = {"1", "1.5", ".5", "-1", "2"};
        return "C-F4 \"0\" Enter Enter \"" + std::to_string(below(81) - 40) +
               "\" Enter \"+\"*8 Enter \"" + std::to_string(below(361) - 180) +
               "\" Enter \"+\"*3 Enter \"" + pick(scales) + "\" Enter \"+\" Enter \"" +
               pick(scales) + "\" Enter Esc ";
    }
    std::string command() {
        static const char* const moves[] = {"\"1\"", "\"2\"", "\"3\"", "\"4\"", "\"6\"", "\"7\"",
                                            "\"8\"", "\"9\"", "Up",    "Down",  "Left",  "Right"};
        switch (below(15)) {
            case 0:
                return colour();
            case 1:
                return "F5";
            case 2:
                return "F6";
            case 3:
                return "F10";
            case 4:
                return "F7 " + frame_keys();
            case 5:
                return "F8 " + colour() + " " + colour();
            case 6:
                return "S-F5 " + frame_keys();
            case 7:
                return "S-F4 " + frame_keys();
            case 8:
                return "S-F3 " + frame_keys();
            case 9:
                return "S-F7 " + frame_keys();
            case 10:
                return "S-F8 " + std::string("Space ") + (below(2) ? "Space " : "") + "Enter";
            case 11:
                return "F9";
            case 12:
                return "A-F3 \"" + std::to_string(1 + below(5)) + "\" Enter \"Ab" +
                       std::to_string(below(100)) + "\" Enter " + frame_keys();
            default: {
                std::string out;
                for (int n = 1 + below(8); n > 0; --n) out += pick(moves) + " ";
                return out;
            }
        }
    }

    std::mt19937 random_;
};

TEST(RandomDrawings, ReplayedAndLoadedInAFreshRunTheyLookAndSaveTheSame) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const std::string drawing = DrawingScript(seed).make();
        const RunResult drawn = run_cgadraw("Enter Enter " + drawing + " C-F2 \"RT\" Enter C-F5");
        ASSERT_EQ(drawn.exit_status, 0) << seed << ": " << drawn.standard_error;
        const std::vector<std::uint8_t> saved = read_file_bytes(drawn.drive_a / "RT.PIC");
        ASSERT_FALSE(saved.empty()) << seed << ":\n" << drawing;

        RunOptions same_drive;
        same_drive.drive_a = drawn.drive_a;
        const RunResult loaded =
            run_cgadraw("Enter Enter C-F1 \"RT\" Enter C-F2 \"RT2\" Enter", same_drive);
        ASSERT_EQ(loaded.exit_status, 0) << seed << ": " << loaded.standard_error;
        EXPECT_TRUE(loaded.bsc == drawn.bsc) << seed << ":\n" << drawing;
        EXPECT_EQ(read_file_bytes(drawn.drive_a / "RT2.PIC"), saved) << seed << ":\n" << drawing;
    }
}

}  // namespace
