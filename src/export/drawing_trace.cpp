// The replay behind every export: the program's own player on a PC of its own, watched
// through the drawing services.
#include "export/drawing_trace.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <optional>

#include "platform/display_services.h"
#include "platform/dos_name.h"
#include "platform/render.h"
#include "platform/screen_image.h"
#include "player/player.h"
#include "screen/screen.h"

namespace fs = std::filesystem;

namespace {

// No keys and no time: the replay never waits for the user. Asking for a key means the
// program stopped to report a fault.
struct KeyAwaited {};

class ReplayHost : public Host {
public:
    std::optional<std::string> poll_key(const Adapter&) override { throw KeyAwaited{}; }
    double now_ticks() override { return 0; }
    void wait_until(double, const Adapter&) override {}
    void start_tone(double, double) override {}
    void set_num_lock(bool) override {}
};

// Numbers each primitive with the record the player is at when it is drawn.
class TraceRecorder : public DrawingObserver {
public:
    TraceRecorder(const Session& session, DrawingTrace& trace) : session_(session), trace_(trace) {}

    void drawn(const DrawnPrimitive& primitive, std::span<const PixelChange> changed) override {
        const std::pair<float, int> at{session_.lists.command_index, session_.player.play_pos};
        if (trace_.steps.empty() || at != at_) ++trace_.records;
        at_ = at;
        trace_.steps.push_back({primitive, trace_.records - 1, {changed.begin(), changed.end()}});
    }

private:
    const Session& session_;
    DrawingTrace& trace_;
    std::pair<float, int> at_{-1, -1};
};

// The PC and program an export replays on.
struct Replay {
    ReplayHost host;
    DisplayServices pc{host};
    std::unique_ptr<Program> program = std::make_unique<Program>(pc);
    DrawingTrace trace;
    TraceRecorder recorder{program->session, trace};

    Replay(const std::map<char, fs::path>& drives, const std::vector<fs::path>& home) {
        for (const auto& [letter, folder] : drives) pc.disk().map_drive(letter, folder);
        pc.disk().set_home(home);
    }

    void start(int mode) {
        Session& s = program->session;
        set_display_mode(*program, mode);
        s.player.drawing_only = true;
        if (mode == 1) apply_palette(*program);
        trace.mode = mode;
        pc.set_drawing_observer(&recorder);
    }

    // Runs a replay step; a fault the program stops to report is the input's fault.
    template <class Step>
    DrawingTrace run(Step&& step) {
        Session& s = program->session;
        try {
            step();
        } catch (const KeyAwaited&) {
            std::string what = s.trap.resume == TrapResume::main_loop && !s.text.font_file_name.empty()
                                   ? "its font " + s.text.font_file_name
                                   : s.lists.vector_file_name;
            throw ExportInputError(fault_message(s.trap.trapped_fault) + " (" + what + ")", s.trap.trapped_fault);
        } catch (const Fault& fault) {
            throw ExportInputError(fault_message(fault.code), fault.code);
        }
        pc.set_drawing_observer(nullptr);
        trace.adapter = pc.adapter();
        return std::move(trace);
    }
};

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The input's name on one of the program's drives: the drive that is its folder, or a free
// letter from Z down mapped to its folder.
std::string drive_name(std::map<char, fs::path>& drives, const fs::path& input) {
    const std::string file = input.filename().string();
    if (!dos_name(file)) throw ExportInputError("not a drive file name (8 letters, a dot and 3)");
    std::error_code ec;
    const fs::path folder = fs::absolute(input, ec).parent_path();
    for (const auto& [letter, mapped] : drives)
        if (fs::equivalent(mapped, folder, ec)) return std::string(1, letter) + ":" + file;
    for (char letter = 'Z'; letter >= 'A'; --letter) {
        if (drives.count(letter)) continue;
        drives[letter] = folder;
        return std::string(1, letter) + ":" + file;
    }
    throw ExportInputError("no drive letter is free for its folder");
}

// The file's bytes up to `most`: a missing or unreadable file is reported here, before the
// program would stop to report it.
std::string read_start(const fs::path& path, std::size_t most) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw ExportInputError("is a folder");
    if (!fs::exists(path, ec)) throw ExportInputError("no such file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ExportInputError("cannot be opened");
    std::string bytes(most, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(most));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw ExportInputError("cannot be read");
    return bytes;
}

// A vector file is lines of text that start with the list's header: the background and the
// palette as numbers.
void check_vector_file(const std::string& start) {
    if (start.empty()) throw ExportInputError("is empty");
    for (const char c : start) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\r' && c != '\n' && c != '\t' && byte != 0x1A)
            throw ExportInputError("is not a vector file (it holds binary data)");
    }
    std::size_t at = start.find_first_not_of(" \"");
    if (at == std::string::npos || !(std::isdigit(static_cast<unsigned char>(start[at])) ||
                                     start[at] == '-' || start[at] == '.'))
        throw ExportInputError("is not a vector file (its first line is no list header)");
}

void check_screen_image(const std::string& start) {
    constexpr unsigned char image_mark = 0xFD;
    if (start.size() < 7 || static_cast<unsigned char>(start[0]) != image_mark)
        throw ExportInputError("is not a screen image");
}

// Where the bytes after an image's data begin: its header and the length it gives.
std::size_t screen_image_trailer_at(const std::string& start) {
    return 7 + (static_cast<unsigned char>(start[5]) | (static_cast<unsigned char>(start[6]) << 8));
}

bool is_screen_image(const fs::path& input) {
    return upper(input.extension().string()) == ".BSC";
}

}  // namespace

int DrawingTrace::pixel(int x, int y) const {
    const std::uint8_t byte =
        adapter.memory[static_cast<std::size_t>(scan_line_offset(y) + (mode == 2 ? x >> 3 : x >> 2))];
    if (mode == 2) return (byte >> (7 - (x & 7))) & 1;
    return (byte >> (6 - 2 * (x & 3))) & 3;
}

std::array<std::uint32_t, 4> DrawingTrace::colours() const {
    // The renderer decides what each value looks like: four pixels of values 0..3 rendered
    // under the same registers.
    Adapter probe = adapter;
    probe.memory.fill(0);
    probe.cursor_shown = false;
    probe.memory[0] = mode == 2 ? 0x40 : 0x1B;  // 0,1,2,3 in 320x200; 0,1 in 640x200
    const std::vector<std::uint32_t> frame = render_video(probe, true);
    std::array<std::uint32_t, 4> out{};
    const int step = mode == 2 ? 1 : 2;
    for (int v = 0; v < (mode == 2 ? 2 : 4); ++v) out[static_cast<std::size_t>(v)] = frame[static_cast<std::size_t>(v * step)];
    if (mode == 2) out[2] = out[3] = out[1];
    return out;
}

DrawingTrace trace_input(const ExportSource& source) {
    std::map<char, fs::path> drives = source.drives;
    const std::string name = drive_name(drives, source.input);
    const bool image = is_screen_image(source.input);
    const std::string start = read_start(source.input, 1 << 16);
    image ? check_screen_image(start) : check_vector_file(start);
    // A screen image that keeps its colours is shown in the mode it was made for.
    std::optional<ImageColours> kept;
    if (image && start.size() > screen_image_trailer_at(start))
        kept = kept_image_colours(std::span(reinterpret_cast<const std::uint8_t*>(start.data()), start.size())
                                      .subspan(screen_image_trailer_at(start)));
    Replay replay(drives, source.home);
    replay.start(kept ? kept->mode : source.mode);
    Program& p = *replay.program;
    return replay.run([&] {
        if (image) {
            apply_image_colours(p, p.pc.load_screen_image(name, 0));
        } else {
            load_vector_chain(p, name);
        }
    });
}

DrawingTrace trace_session(const Session& session, const std::map<char, fs::path>& drives,
                           const std::vector<fs::path>& home) {
    Replay replay(drives, home);
    Session& s = replay.program->session;
    s = session;
    const int mode = session.display.mode == 2 ? 2 : 1;
    s.images.cursor_sprite.clear();
    s.images.colour_marker.clear();
    replay.start(mode);
    return replay.run([&] { play_the_list(*replay.program, ReplayKind::export_trace); });
}
