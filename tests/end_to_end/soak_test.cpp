// The soak: the program in-process, fed random keys weighted towards what users press most,
// with names and numbers typed at prompts. After every main-loop pass the program must still
// be in its main loop on its picture, with one cursor image at the cursor and its lists in
// shape. CGADRAW_SOAK_KEYS sets the number of keys (50,000 by default; `make soak` runs a
// million), CGADRAW_SOAK_SEED the random seed. A failing run leaves the keys of its session as
// a key script; CGADRAW_SOAK_REPLAY=FILE plays such a script back under the same checks.
#include <gtest/gtest.h>
#include <time.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "dispatch/dispatch.h"
#include "host/key_script.h"
#include "platform/keys.h"
#include "platform/render.h"
#include "support/run_cgadraw.h"

namespace fs = std::filesystem;

namespace {

std::size_t env_number(const char* name, std::size_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// Random keys, one at a time; a typed word comes as its characters and Enter.
class KeyStream {
  public:
    explicit KeyStream(unsigned seed) : random_(seed) {}
    // A recorded run played back: its keys, then the end of the run.
    explicit KeyStream(const std::vector<std::string>& keys)
        : pending_(keys.begin(), keys.end()), replay_(true) {}

    std::string next() {
        if (pending_.empty() && replay_) throw RunEnded{};
        if (pending_.empty()) choose();
        std::string key = std::move(pending_.front());
        pending_.pop_front();
        return key;
    }

  private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void type(const std::string& text) {
        for (char c : text) pending_.emplace_back(1, c);
        pending_.emplace_back("\r");
    }

    void choose() {
        static const char* const names[] = {
            "SOAK", "A",  "PIC1", "SOAK.PIC", "B:SOAK", "..\\UP", "LONGFILENAME",
            "*.*",  "A:", "B:",   "X:",       "",       "FONT",   "1",
            "3",    "9",  "Q",    "N",        "Y",      "y"};
        static const char* const numbers[] = {"0",     "1",    "2",     "5",   "-7",
                                              "1.5",   "45",   "360",   "100", "639",
                                              "-1E30", "1E30", "99999", ".",   "3,4"};
        static const char movement[] = "0123456789:;<=>?";
        static const char letters[] = "NLCRSnq+- \b\t";  // a lone Y would exit too often
        const int roll = below(100);
        if (roll < 30) {
            // F1..F10, then Shift, Ctrl and Alt. Exit (Alt-F2) and clearing the session
            // (Alt-F10) come seldom, so that drawings grow long enough to fill the list and link.
            int row = below(40);
            if ((row == 31 || row == 39) && below(20) != 0) row = below(10);
            pending_.push_back(extended_key(row < 10 ? 59 + row : 84 + row - 10));
        } else if (roll < 42) {
            pending_.emplace_back("\r");
        } else if (roll < 50) {
            pending_.emplace_back("\x1b");
        } else if (roll < 65) {
            pending_.emplace_back(1, movement[below(sizeof movement - 1)]);
        } else if (roll < 77) {
            static const int keys[] = {71, 72, 73, 74, 75, 76,  77, 78,
                                       79, 80, 81, 82, 83, 115, 116};
            pending_.push_back(extended_key(keys[below(std::size(keys))]));
        } else if (roll < 85) {
            pending_.emplace_back(1, letters[below(sizeof letters - 1)]);
        } else if (roll < 90) {
            type(names[below(std::size(names))]);
        } else if (roll < 95) {
            type(numbers[below(std::size(numbers))]);
        } else if (roll < 97) {
            pending_.push_back(extended_key(35));  // Alt-H
        } else if (roll < 99) {
            pending_.emplace_back(1, static_cast<char>(below(256)));
        } else {
            pending_.push_back(extended_key(below(256)));
        }
    }

    std::mt19937 random_;
    std::deque<std::string> pending_;
    bool replay_ = false;
};

// The host of the soak: keys drawn from the stream as the program asks, all kept for a
// replay script.
class SoakHost : public Host {
  public:
    explicit SoakHost(KeyStream& stream) : stream_(stream) {}
    std::optional<std::string> poll_key(const Adapter&) override {
        if (starting && start_keys_.empty()) throw RunEnded{};  // start-up is over
        std::string key = start_keys_.empty() ? stream_.next() : start_keys_.front();
        if (!start_keys_.empty()) start_keys_.pop_front();
        ++keys_read;
        script += key.size() == 2 ? "ext:" + std::to_string(static_cast<unsigned char>(key[1]))
                                  : "chr:" + std::to_string(static_cast<unsigned char>(key[0]));
        script += keys_read % 16 == 0 ? "\n" : " ";
        return key;
    }
    // Virtual time, as in headless runs; tones are not kept.
    double now_ticks() override { return now_ticks_; }
    void wait_until(double ticks, const Adapter&) override {
        now_ticks_ = std::max(now_ticks_, ticks);
    }
    void start_tone(double, double) override {}
    void set_num_lock(bool) override {}

    bool starting = true;
    std::size_t keys_read = 0;
    std::string script;  // every key since start-up, as a key script

  private:
    KeyStream& stream_;
    std::deque<std::string> start_keys_{"\r", "\r"};  // the logo wait and the notice
    double now_ticks_ = 0;
};

struct SoakProgram {
    SoakHost host;
    Machine machine;
    Program program{host, machine};
    PcServices& pc = program.pc;

    // Each session starts on an empty A: drive, so that its key script replays alone.
    SoakProgram(KeyStream& stream, const fs::path& drive, const fs::path& home) : host(stream) {
        for (const fs::directory_entry& e : fs::directory_iterator(drive)) fs::remove_all(e.path());
        pc.files.disk().map_drive('A', drive);
        pc.files.disk().set_home({home});
        try {
            start_up(program);
        } catch (const RunEnded&) {
        }
        host.starting = false;
    }
};

// A session that has drawn for a long time: its list a few elements short of full, so that
// the keys that follow soon fill it and link to a new file.
constexpr const char* long_drawing_mark = "# a long drawing\n";  // heads a replay script
void lengthen_drawing(Session& s) {
    std::string element;
    while (element.size() + 15 <= 240) element += "L    100    100";
    for (std::size_t i = 1; i < 97; ++i) s.lists.command_list[i] = element;
    s.lists.command_index = 96;
    s.lists.record_letter = "L";
}

double cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The pixels the cursor image changes, relative to its top left corner, in the current mode.
struct SpritePixel {
    int dx, dy, value;
};
std::vector<SpritePixel> sprite_pixels(const Program& p) {
    const std::vector<std::uint8_t>& sprite = p.session.images.cursor_sprite;
    const int bits = p.pc.graphics.screen_mode() == 2 ? 1 : 2;
    const int width_bits = sprite[0] | sprite[1] << 8, rows = sprite[2] | sprite[3] << 8;
    const int row_bytes = (width_bits + 7) / 8;
    std::vector<SpritePixel> pixels;
    for (int row = 0; row < rows; ++row) {
        for (int px = 0; px < width_bits / bits; ++px) {
            int value = 0;
            for (int b = 0; b < bits; ++b) {
                const int bit = px * bits + b;
                value = value << 1 | ((sprite[4 + row * row_bytes + bit / 8] >> (7 - bit % 8)) & 1);
            }
            pixels.push_back({px, row, value});
        }
    }
    return pixels;
}

enum class CursorImage { present, absent, unknown };

// Reads the cursor image at (x, y) where the picture around it is one plain colour: present
// when every pixel is that colour changed by the image, absent when none is changed.
CursorImage cursor_image_at(const Program& p, float x, float y) {
    const std::vector<SpritePixel> sprite = sprite_pixels(p);
    const int left = static_cast<int>(std::lround(x - 2)),
              top = static_cast<int>(std::lround(y - 2));
    int width = 0, height = 0;
    for (const SpritePixel& s : sprite)
        width = std::max(width, s.dx + 1), height = std::max(height, s.dy + 1);
    const int x_max = p.pc.graphics.screen_mode() == 2 ? 639 : 319;
    if (left < 1 || top < 1 || left + width > x_max || top + height > 199)
        return CursorImage::unknown;
    const int plain = p.pc.graphics.read_pixel(left - 1, top - 1);
    for (int i = -1; i <= width; ++i) {
        for (int j : {-1, height}) {
            if (p.pc.graphics.read_pixel(left + i, top + j) != plain) return CursorImage::unknown;
        }
    }
    for (int j = 0; j < height; ++j) {
        for (int i : {-1, width}) {
            if (p.pc.graphics.read_pixel(left + i, top + j) != plain) return CursorImage::unknown;
        }
    }
    bool all_changed = true, none_changed = true;
    for (const SpritePixel& s : sprite) {
        const int seen = p.pc.graphics.read_pixel(left + s.dx, top + s.dy);
        all_changed = all_changed && seen == (plain ^ s.value);
        none_changed = none_changed && seen == plain;
    }
    if (all_changed && !none_changed) return CursorImage::present;
    return none_changed ? CursorImage::absent : CursorImage::unknown;
}

// What must hold between main-loop passes; empty when all does.
std::string broken_invariant(const Program& p, float before_x, float before_y) {
    const Session& s = p.session;
    if (p.pc.graphics.screen_mode() != s.display.mode)
        return "the screen is not in the session's display mode";
    if (s.cursor.shown_x != s.cursor.x || s.cursor.shown_y != s.cursor.y)
        return "the cursor image is not where the cursor is";
    if (cursor_image_at(p, s.cursor.x, s.cursor.y) == CursorImage::absent)
        return "no cursor image at the cursor";
    const bool moved_away =
        std::abs(before_x - s.cursor.x) > 6 || std::abs(before_y - s.cursor.y) > 6;
    if (moved_away && cursor_image_at(p, before_x, before_y) == CursorImage::present)
        return "a cursor image left behind where the cursor was";
    int texts = 0;
    for (std::size_t i = 0; i < s.lists.command_list.size(); ++i) {
        const std::string& element = s.lists.command_list[i];
        if (element.size() > 254)
            return "command list element " + std::to_string(i) + " is too long";
        if (i < 99) texts += static_cast<int>(std::count(element.begin(), element.end(), 'X'));
    }
    if (static_cast<int>(s.lists.text_count) != texts)
        return "text_count " + std::to_string(s.lists.text_count) + " but " +
               std::to_string(texts) + " X records";
    return "";
}

std::vector<std::string> folder_listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        names.push_back(e.path().filename().string() + " " + std::to_string(e.file_size()));
    std::sort(names.begin(), names.end());
    return names;
}

// Plays keys from the stream pass by pass, checking after each; a failure leaves the keys of
// its session as a key script named after `label` in the temporary folder.
void soak(KeyStream& stream, std::size_t total_keys, const std::string& label,
          bool starts_long = false) {
    const fs::path drive = make_temp_folder(), home = make_temp_folder();
    for (const fs::directory_entry& e : fs::directory_iterator(CGADRAW_DATA_DIR))
        if (e.is_regular_file()) fs::copy_file(e.path(), home / e.path().filename());
    const std::vector<std::string> home_files = folder_listing(home);

    auto run = std::make_unique<SoakProgram>(stream, drive, home);
    if (starts_long) lengthen_drawing(run->program.session);
    std::size_t keys = 0, passes = 0, exits = 0, cursor_seen = 0, links = 0;
    double slowest_pass = 0;
    std::string failure;
    std::size_t last_pass_from = 0;
    Adapter adapter_before;
    while (keys < total_keys && failure.empty()) {
        const Session& s = run->program.session;
        const float before_x = s.cursor.x, before_y = s.cursor.y;
        const std::size_t read_before = run->host.keys_read;
        last_pass_from = run->host.script.size();
        adapter_before = run->pc.graphics.adapter();
        const double started = cpu_seconds();
        try {
            main_loop_pass(run->program);
        } catch (const RunEnded&) {
            break;  // the recorded keys are played
        } catch (const ProgramEnded&) {
            // Only the exit command may end it; the soak goes on in a new session.
            const bool alt_f2 = s.keys.key_text.size() == 2 && s.keys.key_scan == 105;
            if (!alt_f2) failure = "the program ended outside the exit command";
            ++exits;
            keys += run->host.keys_read - read_before;
            if (failure.empty()) {
                run = std::make_unique<SoakProgram>(stream, drive, home);
                if (exits % 2 == 1) {
                    lengthen_drawing(run->program.session);
                    run->host.script.insert(0, long_drawing_mark);
                }
            }
            continue;
        } catch (const Fault& fault) {
            failure = "fault " + std::to_string(fault.code) + " at " + std::to_string(fault.where) +
                      " reached the main loop";
        }
        const double spent = cpu_seconds() - started;
        slowest_pass = std::max(slowest_pass, spent);
        const std::size_t used = run->host.keys_read - read_before;
        keys += used;
        ++passes;
        if (failure.empty() && spent > 1.0)
            failure = "a pass took " + std::to_string(spent) + " s of CPU";
        if (failure.empty() && used > 20000)
            failure = "a command read 20,000 keys without returning";
        if (failure.empty()) failure = broken_invariant(run->program, before_x, before_y);
        cursor_seen +=
            cursor_image_at(run->program, s.cursor.x, s.cursor.y) == CursorImage::present;
        links = std::max(links, static_cast<std::size_t>(s.lists.link_count));
    }
    if (!failure.empty()) {
        const fs::path script = fs::temp_directory_path() / ("cgadraw-soak-" + label + ".keys");
        std::ofstream(script) << run->host.script;
        // The screen before and after the failing pass, as the user saw them.
        const fs::path before_png = fs::path(script).replace_extension("before.png");
        write_png(before_png.c_str(), render_video(adapter_before, true));
        write_png(fs::path(script).replace_extension("after.png").c_str(),
                  render_video(run->pc.graphics.adapter(), true));
        const Session& s = run->program.session;
        ADD_FAILURE() << failure << " (cursor " << s.cursor.x << "," << s.cursor.y << ", mode "
                      << run->pc.graphics.screen_mode() << ") after " << passes << " passes, "
                      << keys << " keys, the last pass on "
                      << run->host.script.substr(last_pass_from)
                      << "; the keys since start-up are in " << script;
    }
    EXPECT_EQ(folder_listing(home), home_files) << "the home folder was written to";
    std::printf(
        "soak %s: %zu keys, %zu passes, %zu exits, most links %zu, cursor image read in %zu "
        "passes, slowest pass %.3f s of CPU\n",
        label.c_str(), keys, passes, exits, links, cursor_seen, slowest_pass);
}

std::vector<std::string> script_keys(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> keys =
        parse_key_script(std::string(std::istreambuf_iterator<char>(in), {}));
    keys.erase(keys.begin(),
               keys.begin() + std::min<std::ptrdiff_t>(2, std::ssize(keys)));  // start-up's
    return keys;
}

bool starts_long(const fs::path& file) {
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    return first + "\n" == long_drawing_mark;
}

TEST(Soak, RandomKeysKeepTheProgramInItsMainLoop) {
    const unsigned seed = static_cast<unsigned>(env_number("CGADRAW_SOAK_SEED", 1));
    const char* replay = std::getenv("CGADRAW_SOAK_REPLAY");
    if (replay && *replay) {
        KeyStream stream(script_keys(replay));
        soak(stream, SIZE_MAX, "replay", starts_long(replay));
        return;
    }
    KeyStream stream(seed);
    soak(stream, env_number("CGADRAW_SOAK_KEYS", 50000), std::to_string(seed));
}

// Runs that once broke a check, kept as key scripts: each plays clean to its end.
TEST(Soak, KeptRunsPlayClean) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& e :
         fs::directory_iterator(fs::path(CGADRAW_TEST_DIR) / "regress" / "soak"))
        files.push_back(e.path());
    ASSERT_FALSE(files.empty());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        KeyStream stream(script_keys(file));
        soak(stream, SIZE_MAX, file.stem().string(), starts_long(file));
    }
}

}  // namespace
