#pragma once
// A replay as the exporters see it: every primitive the drawing services drew, in order, with
// the pixels it changed and the record it belongs to, and the adapter as the replay left it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/adapter.h"
#include "platform/drawing_observer.h"
#include "session/session.h"

struct TracedStep {
    DrawnPrimitive primitive;
    int record = 0;  // 0, 1, 2, ...: steps of one record share the number
    std::vector<PixelChange> changed;
};

// What a record of the list was: its letter ("l", "B", "X", ...) and, for a text, its text.
struct TracedRecord {
    char letter = 0;  // 0: drawn by the load itself (its margin blank), no record of the list
    std::string text;
};

// Hears each step as the replay draws it: for an exporter that folds the steps into its own
// state as they come, so that the trace need not keep them all.
class StepListener {
  public:
    virtual ~StepListener() = default;
    virtual void step(const DrawnPrimitive& primitive, int record, const TracedRecord& kind,
                      std::span<const PixelChange> changed) = 0;
    // Whether the pixels a step of this kind changes are wanted (in a record of the list, or
    // one of the load's own steps); a step whose pixels are not comes with none.
    virtual bool wants_pixels(PrimitiveKind, bool /*of_a_record*/) const { return true; }
};

struct DrawingTrace {
    int mode = 1;  // 1: 320x200, 2: 640x200
    Adapter adapter;
    std::vector<TracedStep> steps;
    int records = 0;  // one more than the last step's record number

    int width() const { return mode == 2 ? 640 : 320; }
    int pixel(int x, int y) const;  // the finished picture's value at (x, y)
    // 0xRRGGBB of each pixel value under the finished picture's registers.
    std::array<std::uint32_t, 4> colours() const;
};

// What an export reads and where the program's drives and fonts are.
struct ExportSource {
    std::filesystem::path input;
    std::map<char, std::filesystem::path> drives;
    std::vector<std::filesystem::path> home;
    int mode = 1;
};

// The input could not be read: the message says why (the caller names the file); a fault
// of the program's disk carries its code.
struct ExportInputError : std::runtime_error {
    explicit ExportInputError(const std::string& reason, int code = 0)
        : std::runtime_error(reason), fault_code(code) {}
    int fault_code;
};

// Whether the replay's primitives are kept, or only the finished picture (all a PNG needs).
enum class TraceDetail { steps, picture };

// A vector file (its linked parts followed) replayed as a load replays it, or a screen image
// shown as it is stored, by the extension of the input's name (.BSC: a screen image).
DrawingTrace trace_input(const ExportSource& source, TraceDetail detail = TraceDetail::steps);
// The same replay with its steps told to `listener` as they are drawn, not kept: the trace has
// the records and the finished picture, and no steps.
DrawingTrace trace_input(const ExportSource& source, StepListener& listener);
// The list in hand replayed as a load of its saved file replays it (the session is not
// changed); a font that cannot be read throws ExportInputError with the disk's fault.
DrawingTrace trace_session(const Session& session,
                           const std::map<char, std::filesystem::path>& drives,
                           const std::vector<std::filesystem::path>& home);
// The same replay with its steps told to `listener` as they are drawn, not kept.
DrawingTrace trace_session(const Session& session,
                           const std::map<char, std::filesystem::path>& drives,
                           const std::vector<std::filesystem::path>& home, StepListener& listener);
