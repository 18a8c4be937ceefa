// cgadraw FILE in a real window on a virtual X server: after the logo and the notice the
// window shows the drawing, and its title names the file. The screen is read from the
// server's own framebuffer file, so what is checked is what was presented.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/render.h"
#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

// An XWD screen dump of 24-bit colour in 32-bit pixels, as Xvfb keeps its screen.
struct ScreenDump {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB
    std::uint32_t at(int x, int y) const {
        return pixels.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x));
    }
};

std::uint32_t big_endian(const std::vector<std::uint8_t>& b, std::size_t field) {
    const std::size_t at = field * 4;
    return (std::uint32_t{b.at(at)} << 24) | (std::uint32_t{b.at(at + 1)} << 16) |
           (std::uint32_t{b.at(at + 2)} << 8) | b.at(at + 3);
}

ScreenDump read_xwd(const fs::path& path) {
    const std::vector<std::uint8_t> b = read_file_bytes(path);
    ScreenDump dump;
    if (b.size() < 100) return dump;
    const std::uint32_t header_size = big_endian(b, 0), bits_per_pixel = big_endian(b, 11),
                        bytes_per_line = big_endian(b, 12), colours = big_endian(b, 19);
    const bool lsb_first = big_endian(b, 7) == 0;
    if (bits_per_pixel != 32 || !lsb_first) return dump;
    dump.width = static_cast<int>(big_endian(b, 4));
    dump.height = static_cast<int>(big_endian(b, 5));
    const std::size_t start = header_size + colours * 12;
    for (int y = 0; y < dump.height; ++y)
        for (int x = 0; x < dump.width; ++x) {
            const std::size_t at = start + static_cast<std::size_t>(y) * bytes_per_line +
                                   static_cast<std::size_t>(x) * 4;
            if (at + 3 >= b.size()) return {};
            dump.pixels.push_back(std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
                                  (std::uint32_t{b[at + 2]} << 16));
        }
    return dump;
}

int geometry_value(const std::string& text, const std::string& name) {
    const std::size_t at = text.find(name + "=");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + name.size() + 1));
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(WindowOpenFile, TheWindowShowsTheFilesDrawingAndItsTitleNamesIt) {
    // A red box filled inside a green outline, from x 160 to 250 and y 30 to 100.
    RunOptions options;
    options.drive_a = make_temp_folder();
    const RunResult saved = run_cgadraw(
        "Enter Enter F2 S-F5 Right*8 Up*6 Enter \"8\"*3 \"6\"*3 F8 F3 F2 C-F2 \"ONE\" Enter",
        options);
    ASSERT_EQ(saved.exit_status, 0) << saved.standard_error;
    ASSERT_EQ(saved.pixel(205, 65), 2);

    const fs::path work = make_temp_folder(), home = work / "home", output = work / "out";
    fs::create_directories(home);
    fs::create_directories(output);
    const fs::path script = fs::path(CGADRAW_TEST_DIR) / "support" / "open_in_window.sh";
    const CommandResult result =
        run_command({"bash", script.string(), CGADRAW_EXE, home.string(),
                     (options.drive_a / "ONE.PIC").string(), output.string()});
    if (result.exit_status == 77) GTEST_SKIP() << "needs Xvfb and xdotool";
    ASSERT_EQ(result.exit_status, 0) << result.standard_error;

    const std::string title = read_text(output / "title.txt");
    EXPECT_NE(title.find("A:ONE.PIC"), std::string::npos) << title;
    EXPECT_NE(title.find("loaded A:ONE.PIC"), std::string::npos) << title;
    const std::string geometry = read_text(output / "geometry.txt");
    const int left = geometry_value(geometry, "X"), top = geometry_value(geometry, "Y");
    const int width = geometry_value(geometry, "WIDTH"),
              height = geometry_value(geometry, "HEIGHT");
    ASSERT_EQ(width, 640) << geometry;
    ASSERT_EQ(height, 480) << geometry;
    const ScreenDump screen = read_xwd(output / "screen.xwd");
    ASSERT_GE(screen.width, left + width);
    ASSERT_GE(screen.height, top + height);

    // The window as a picture, kept for a person to look at.
    std::vector<std::uint32_t> window;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) window.push_back(screen.at(left + x, top + y));
    const fs::path picture = fs::current_path() / "window_open_file.png";
    EXPECT_TRUE(write_png(picture.c_str(), width, height, window));
    std::cout << "the window: " << picture.string() << "\n";

    // The picture fills the 4:3 window: an emulated pixel is 2 wide and 2.4 high.
    auto shown = [&](int x, int y) {
        return window[static_cast<std::size_t>(y * 12 / 5 * width + x * 2)];
    };
    EXPECT_EQ(shown(205, 65), standard_colour(12));  // inside the box: red
    EXPECT_EQ(shown(180, 90), standard_colour(12));
    EXPECT_EQ(shown(100, 150), standard_colour(8));  // outside: the dark grey background
    EXPECT_EQ(shown(300, 65), standard_colour(8));
}

}  // namespace
