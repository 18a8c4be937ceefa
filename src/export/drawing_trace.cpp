// The replay behind every export: the program's own player on a PC of its own, watched
// through the drawing services.
#include "export/drawing_trace.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "platform/dos_name.h"
#include "platform/render.h"
#include "platform/screen_image.h"
#include "player/player.h"
#include "records/records.h"
#include "screen/screen.h"
#include "vector/vector_files.h"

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

    void tell(StepListener* listener) { listener_ = listener; }

    bool wants_pixels(PrimitiveKind kind) const override {
        return !listener_ || listener_->wants_pixels(kind, session_.player.in_records);
    }

    void drawn(const DrawnPrimitive& primitive, std::span<const PixelChange> changed) override {
        const std::pair<int, int> at{session_.lists.command_index, session_.player.play_pos};
        const bool in_record = session_.player.in_records;
        if (first_ || at != at_ || in_record != in_record_) {
            ++trace_.records;
            kind_ = in_record ? current_record() : TracedRecord{};
        }
        at_ = at;
        in_record_ = in_record;
        first_ = false;
        if (listener_)
            listener_->step(primitive, trace_.records - 1, kind_, changed);
        else
            trace_.steps.push_back(
                {primitive, trace_.records - 1, {changed.begin(), changed.end()}});
    }

  private:
    TracedRecord current_record() const {
        TracedRecord record;
        const std::string& letter = session_.player.last_letter;
        record.letter = letter.empty() ? '?' : letter[0];
        if (is_text_record(record.letter)) {
            const auto n = static_cast<std::size_t>(session_.lists.text_count);
            const std::string& fields =
                n < session_.lists.text_list.size() ? session_.lists.text_list[n] : "";
            // The text's field: columns 30..69 of the text record.
            record.text = fields.size() > 29 ? fields.substr(29, 40) : "";
            record.text.erase(record.text.find_last_not_of(' ') + 1);
        }
        return record;
    }

    const Session& session_;
    DrawingTrace& trace_;
    StepListener* listener_ = nullptr;
    TracedRecord kind_;  // of the record being drawn
    std::pair<int, int> at_{-1, -1};
    bool in_record_ = false;
    bool first_ = true;
};

// The PC and program an export replays on.
struct Replay {
    ReplayHost host;
    Machine machine;
    std::unique_ptr<Program> program = std::make_unique<Program>(host, machine);
    DrawingTrace trace;
    TraceRecorder recorder{program->session, trace};

    Replay(const std::map<char, fs::path>& drives, const std::vector<fs::path>& home) {
        for (const auto& [letter, folder] : drives)
            program->pc.files.disk().map_drive(letter, folder);
        program->pc.files.disk().set_home(home);
    }

    void start(int mode, TraceDetail detail, StepListener* listener = nullptr) {
        Session& s = program->session;
        set_display_mode(*program, mode);
        show_drawing_only(s);
        if (mode == 1) apply_palette(*program);
        trace.mode = mode;
        recorder.tell(listener);
        if (detail == TraceDetail::steps) program->pc.graphics.set_drawing_observer(&recorder);
    }

    // Runs a replay step; a fault the program stops to report is the input's fault.
    template <class Step>
    DrawingTrace run(Step&& step) {
        Session& s = program->session;
        try {
            step();
        } catch (const KeyAwaited&) {
            std::string what =
                s.trap.resume == TrapResume::text_left_out && !s.text.font_file_name.empty()
                    ? "its font " + s.text.font_file_name
                    : s.lists.vector_file_name;
            throw ExportInputError(fault_message(s.trap.trapped_fault) + " (" + what + ")",
                                   s.trap.trapped_fault);
        } catch (const Fault& fault) {
            throw ExportInputError(fault_message(fault.code), fault.code);
        }
        program->pc.graphics.set_drawing_observer(nullptr);
        trace.adapter = program->pc.graphics.adapter();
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

bool is_screen_image(const fs::path& input) {
    return upper(input.extension().string()) == ".BSC";
}

}  // namespace

int DrawingTrace::pixel(int x, int y) const {
    const std::uint8_t byte =
        adapter
            .memory[static_cast<std::size_t>(scan_line_offset(y) + (mode == 2 ? x >> 3 : x >> 2))];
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
    for (int v = 0; v < (mode == 2 ? 2 : 4); ++v)
        out[static_cast<std::size_t>(v)] = frame[static_cast<std::size_t>(v * step)];
    if (mode == 2) out[2] = out[3] = out[1];
    return out;
}

namespace {

DrawingTrace replay_input(const ExportSource& source, TraceDetail detail, StepListener* listener) {
    std::map<char, fs::path> drives = source.drives;
    const std::string name = drive_name(drives, source.input);
    // The file is judged as Ctrl-F1 (or Ctrl-F6) judges it: what the load refuses, the
    // program stops to report, and that report is the input's error.
    const auto replay_in = [&](int mode) {
        Replay replay(drives, source.home);
        replay.start(mode, detail, listener);
        Program& p = *replay.program;
        std::optional<ImageColours> kept;
        DrawingTrace trace = replay.run([&] {
            if (is_screen_image(source.input)) {
                kept = p.pc.files.load_screen_image(name, 0);
                apply_image_colours(p, kept);
            } else {
                load_vector_chain(p, name);
            }
        });
        return std::pair{std::move(trace), kept};
    };
    // A screen image that keeps its colours is shown in the mode it was made for: a listener
    // hears only that replay.
    if (listener && is_screen_image(source.input)) {
        ExportSource shown = source;
        shown.mode = replay_input(source, TraceDetail::picture, nullptr).mode;
        return replay_in(shown.mode).first;
    }
    auto [trace, kept] = replay_in(source.mode);
    if (kept && kept->mode != source.mode) return replay_in(kept->mode).first;
    return std::move(trace);
}

}  // namespace

DrawingTrace trace_input(const ExportSource& source, TraceDetail detail) {
    return replay_input(source, detail, nullptr);
}

DrawingTrace trace_input(const ExportSource& source, StepListener& listener) {
    return replay_input(source, TraceDetail::steps, &listener);
}

namespace {

DrawingTrace replay_session(const Session& session, const std::map<char, fs::path>& drives,
                            const std::vector<fs::path>& home, StepListener* listener) {
    // The lists as a save would write them, loaded on a fresh program: what the saved file
    // would export, whatever the session in hand holds besides (a block, a cursor).
    Session saved = session;
    refresh_list_header(saved);
    const std::vector<std::string> lines = file_lines(saved);
    Replay replay(drives, home);
    replay.start(session.display.mode == 2 ? 2 : 1, TraceDetail::steps, listener);
    return replay.run([&] { load_vector_lines(*replay.program, lines); });
}

}  // namespace

DrawingTrace trace_session(const Session& session, const std::map<char, fs::path>& drives,
                           const std::vector<fs::path>& home) {
    return replay_session(session, drives, home, nullptr);
}

DrawingTrace trace_session(const Session& session, const std::map<char, fs::path>& drives,
                           const std::vector<fs::path>& home, StepListener& listener) {
    return replay_session(session, drives, home, &listener);
}
