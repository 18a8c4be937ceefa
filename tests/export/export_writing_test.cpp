// How an export writes its file: over an old one, through a link, into a read-only file, when
// interrupted or out of room; and the raw PNG's palette read back by libpng as indexes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/every_command.h"
#include "support/read_png.h"
#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

// Drives the export command from outside and judges it by exit status, messages and what it leaves
// on disk. drawing() makes one picture on first use, and the tests share it as input while
// exporting into temporary folders of their own. hidden_files() then looks for leftovers, since
// the export's temporaries have names that begin with a dot. interrupted_export() starts the
// program itself, because a signal has to reach it while it is still running. The last test goes
// through read_indexes() to compare stored pixel values with the program's own screen.
extern char** environ;

namespace {

// The static is filled by the first call, so the program draws the picture once per test process.
// A failed run is only an EXPECT: the path is still returned, and later tests go on with it.
const fs::path& drawing() {
    static const fs::path pic = [] {
        const RunResult drawn = run_cgadraw(every_command);
        EXPECT_EQ(drawn.exit_status, 0) << drawn.standard_error;
        return drawn.drive_a / "RT.PIC";
    }();
    return pic;
}

// Looks at one level only. directory_iterator skips "." and "..", so an empty result means no
// entry's name starts with a dot.
std::vector<fs::path> hidden_files(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.path().filename().string().front() == '.') out.push_back(e.path());
    return out;
}

mode_t mode_of(const fs::path& path) {
    // Zeroed first, so a path that stat cannot read gives mode 0. stat follows links, and the mask
    // drops the file type bits, leaving permissions such as 0600.
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(ExportWriting, OverAnOldFileItKeepsItsModeAndWritesThroughALink) {
    const fs::path folder = make_temp_folder();
    const fs::path private_file = folder / "private.svg";
    write_file_bytes(private_file, {'o', 'l', 'd'});
    ::chmod(private_file.c_str(), 0600);
    ASSERT_EQ(run_export(drawing(), private_file).exit_status, 0);
    EXPECT_EQ(mode_of(private_file), 0600u);
    // The old content was three bytes, so a larger file shows it was replaced.
    EXPECT_GT(fs::file_size(private_file), 3u);

    // A link stays a link; its target, in its own folder, gets the new picture.
    const fs::path elsewhere = make_temp_folder();
    write_file_bytes(elsewhere / "real.png", {'o', 'l', 'd'});
    fs::create_symlink(elsewhere / "real.png", folder / "link.png");
    ASSERT_EQ(run_export(drawing(), folder / "link.png").exit_status, 0);
    EXPECT_TRUE(fs::is_symlink(folder / "link.png"));
    EXPECT_EQ(read_png(elsewhere / "real.png").width, 1600);
    EXPECT_TRUE(hidden_files(folder).empty());
    EXPECT_TRUE(hidden_files(elsewhere).empty());
}

TEST(ExportWriting, AFileTheUserMayNotWriteIsRefusedWithAMessage) {
    const fs::path folder = make_temp_folder();
    const fs::path locked = folder / "kept.plt";
    write_file_bytes(locked, {'o', 'l', 'd'});
    ::chmod(locked.c_str(), 0444);
    // The folder stays writable, so the file's own mode 0444 is what the refusal has to rest on.
    const CommandResult run = run_export(drawing(), locked);
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.standard_error.find("kept.plt"), std::string::npos) << run.standard_error;
    EXPECT_NE(run.standard_error.find("read-only"), std::string::npos) << run.standard_error;
    EXPECT_EQ(read_file_bytes(locked), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    EXPECT_TRUE(hidden_files(folder).empty());
}

// Runs an export in a child and sends it `signal` after `delay`.
int interrupted_export(const fs::path& output, int signal, std::chrono::microseconds delay) {
    std::vector<std::string> args{CGADRAW_EXE,     "--export", drawing().string(), "--to",
                                  output.string(), "--home",   CGADRAW_DATA_DIR};
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // These pointers reach into the strings of args, which must stay alive and unchanged until the
    // spawn. The null pushed after them marks the end of the list.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    std::this_thread::sleep_for(delay);
    ::kill(child, signal);
    // Waiting makes sure the child is gone before the caller looks at the folder. Until then a
    // child that ended early keeps its process id, so the signal cannot hit another process. The
    // result is the raw wait status, or -1 if nothing was started.
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(ExportWriting, AnInterruptLeavesNoTemporaryAndAKilledOnesIsSweptByTheNext) {
    const fs::path folder = make_temp_folder();
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(run_export(drawing(), folder / "timed.gif").exit_status, 0);
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    // Interrupts spread over the whole run, the write at its end among them.
    for (int i = 0; i <= 12; ++i) {
        SCOPED_TRACE(i);
        // Delays run from 0 to 1.2 times the measured run: with 50000 microseconds, i = 3 waits
        // 15000 and i = 12 waits 60000. Even steps send SIGTERM, odd ones SIGINT. The status is
        // ignored, as the late signals may find the export already finished.
        interrupted_export(folder / "out.gif", i % 2 ? SIGINT : SIGTERM, whole * i / 10);
        EXPECT_TRUE(hidden_files(folder).empty());
    }
    // A kill leaves what it leaves; the next export into the folder removes it, but not the
    // temporary a running export holds locked, nor a file of the user's own.
    const fs::path left = folder / ".out.gif.cgadraw-Ab12Cd";
    const fs::path live = folder / ".other.png.cgadraw-Zz99Yy";
    // Hidden like the other two, but without ".cgadraw-" in its name, so the sweep must leave it
    // alone.
    const fs::path users = folder / ".notes.part012345";
    for (const fs::path& p : {left, live, users}) write_file_bytes(p, {'x'});
    // The lock lasts as long as this descriptor, so it stays open across the export below.
    const int held = ::open(live.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    // Writes next.svg, while the stale file is named after out.gif: the sweep must not depend on
    // the output's name.
    ASSERT_EQ(run_export(drawing(), folder / "next.svg").exit_status, 0);
    ::close(held);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(live));
    EXPECT_TRUE(fs::exists(users));
}

TEST(ExportWriting, AFullDiskGivesOnlyTheProgramsOwnMessage) {
    const fs::path folder = make_temp_folder() / "small";
    fs::create_directory(folder);
    // Mounting needs privileges, so the test is skipped where it fails. The limit of 4k leaves too
    // little room for the picture.
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4k") != 0)
        GTEST_SKIP() << "no tmpfs mount here";
    const CommandResult run = run_export(drawing(), folder / "big.svg");
    // Listed before the unmount, which would uncover the empty directory beneath.
    const std::vector<fs::path> left = hidden_files(folder);
    ::umount(folder.c_str());
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(std::count(run.standard_error.begin(), run.standard_error.end(), '\n'), 1)
        << run.standard_error;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(run.standard_error.rfind("cgadraw: ", 0), 0u) << run.standard_error;
    EXPECT_NE(run.standard_error.find("big.svg"), std::string::npos);
    EXPECT_TRUE(left.empty());
}

// The raw PNG's indexes as stored, with its palette.
struct IndexedPng {
    // Colours packed as 0xRRGGBB: red 0x55, green 0xFF and blue 0xFF give 0x55FFFF.
    std::vector<std::uint32_t> palette;
    // Row after row from the top, so pixel (x, y) is at y * width + x.
    std::vector<int> indexes;
    int width = 0;
};

// A file that cannot be opened, or one without a palette, gives an empty result with width 0.
IndexedPng read_indexes(const fs::path& path) {
    IndexedPng out;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back here with a nonzero value, which skips the reading
    // and goes on to the cleanup.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_read_info(png, info);
        // Without this, 2-bit indexes would arrive four to a byte. It has to come before
        // png_read_update_info, which puts it into effect, and it lets a row buffer of width bytes
        // suffice.
        png_set_packing(png);  // one byte an index
        png_read_update_info(png, info);
        png_colorp colours = nullptr;
        int count = 0;
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE &&
            png_get_PLTE(png, info, &colours, &count)) {
            for (int i = 0; i < count; ++i)
                out.palette.push_back(static_cast<std::uint32_t>(
                    colours[i].red << 16 | colours[i].green << 8 | colours[i].blue));
            out.width = static_cast<int>(png_get_image_width(png, info));
            const int height = static_cast<int>(png_get_image_height(png, info));
            std::vector<png_byte> row(static_cast<std::size_t>(out.width));
            for (int y = 0; y < height; ++y) {
                png_read_row(png, row.data(), nullptr);
                out.indexes.insert(out.indexes.end(), row.begin(), row.end());
            }
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return out;
}

TEST(ExportWriting, TheRawPngsPaletteIndexIsThePixelValue) {
    RunOptions options;
    // Drive A is the drawing's own folder, so the name RT typed below finds RT.PIC.
    options.drive_a = drawing().parent_path();
    const RunResult loaded = run_cgadraw("Enter Enter C-F9 C-F1 \"RT\" Enter", options);
    ASSERT_EQ(loaded.exit_status, 0);
    for (const auto& [mode, colours] : {std::pair{"1", 4u}, std::pair{"2", 2u}}) {
        SCOPED_TRACE(mode);
        const fs::path out = make_temp_folder() / "raw.png";
        ASSERT_EQ(run_export(drawing(), out, {"--raw", "--mode", mode}).exit_status, 0);
        const IndexedPng png = read_indexes(out);
        // Fatal, because the palette is subscripted by the stored indexes further down.
        ASSERT_EQ(png.palette.size(), colours);
        const PngPixels seen = read_png(out);
        // Each index shows its palette colour, and in mode 1 the indexes are the values the
        // program's screen holds after loading the file.
        for (std::size_t i = 0; i < png.indexes.size(); ++i)
            ASSERT_EQ(png.palette[static_cast<std::size_t>(png.indexes[i])], seen.pixels[i]);
        // Only mode 1 is compared with the loaded screen; mode 2 ends with the palette checks.
        if (std::string(mode) != "1") continue;
        int differ = 0;
        for (int y = 0; y < 197; ++y)
            for (int x = 0; x < 320; ++x) {
                // Leaves out a square of 13 by 13 pixels, x 155 to 167 and y 94 to 106, where the
                // screen shows the cursor.
                const bool cursor = std::abs(x - 161) <= 6 && std::abs(y - 100) <= 6;
                // Adds 1 for each differing pixel, so a mismatch is reported as one count rather
                // than up to 63040 failures.
                differ += !cursor &&
                          png.indexes[static_cast<std::size_t>(y * 320 + x)] != loaded.pixel(x, y);
            }
        EXPECT_EQ(differ, 0);
    }
}

}  // namespace
