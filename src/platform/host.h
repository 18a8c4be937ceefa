#pragma once
// What the emulated PC needs from the machine it runs on: keys, time, presentation and the
// speaker. Implemented by the window host and the headless host.
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/adapter.h"

// What poll_key gives for the window's close request (the close button, the desktop's close):
// longer than any key, so no key is taken for it.
inline const std::string close_request_key = "close";

// A tap, click or drag of the pointer at a point of the 640x400 video image, as poll_key gives
// it: "\0" first and longer than a key, so whatever reads characters or extended keys passes
// over it; only the loops that move the cursor or a frame read it.
struct PointerPoint {
    int x = 0, y = 0;
    bool operator==(const PointerPoint&) const = default;
};

inline std::string pointer_key(PointerPoint at) {
    return std::string(1, '\0') + "@" + std::to_string(at.x) + "," + std::to_string(at.y);
}

inline std::optional<PointerPoint> pointer_point(std::string_view key) {
    if (key.size() < 5 || key[0] != '\0' || key[1] != '@') return std::nullopt;
    const char* end = key.data() + key.size();
    PointerPoint at;
    auto [comma, ok] = std::from_chars(key.data() + 2, end, at.x);
    if (ok != std::errc() || comma == end || *comma != ',') return std::nullopt;
    auto [rest, fine] = std::from_chars(comma + 1, end, at.y);
    if (fine != std::errc() || rest != end) return std::nullopt;
    return at;
}

// Ticks of the PC clock: 18.2 a second.
constexpr double ticks_per_second = 18.2;

// The program's beep: a refusal, also of a typed character the PC's character set lacks.
constexpr double beep_frequency_hz = 800;
constexpr double beep_ticks = 4;

class Host {
  public:
    virtual ~Host() = default;
    // The next key as the keyboard delivers it: one character, or "\0" and the extended code,
    // or close_request_key.
    // Pumps events and presents the adapter when it changed. With nothing waiting the window
    // host waits a few milliseconds on its event queue; the headless host ends the run
    // (throws RunEnded) when its script is exhausted.
    virtual std::optional<std::string> poll_key(const Adapter& adapter) = 0;
    // The clock in ticks since start (virtual in headless runs).
    virtual double now_ticks() = 0;
    // Keeps the host alive until the clock reaches the given tick (no busy waiting).
    virtual void wait_until(double ticks, const Adapter& adapter) = 0;
    // Starts a square wave now; ticks 0 stops the sound. The caller has waited for the
    // previous tone.
    virtual void start_tone(double frequency, double ticks) = 0;
    // The program's own Num Lock flag: on, the keypad arrows give digits.
    virtual void set_num_lock(bool on) = 0;

    // For the user's eyes only, so a host with nowhere to show them ignores them. What a
    // command did with a file ("saved A:ONE.PIC"), shown for a few seconds; the drawing in
    // hand after a load or save (its name with the drive); the drive that names without one
    // use, and its folder (empty: no disk in it).
    virtual void report(const std::string& /*message*/) {}
    virtual void show_drawing(const std::string& /*name*/) {}
    virtual void show_drive(char /*letter*/, const std::filesystem::path& /*folder*/) {}
};
