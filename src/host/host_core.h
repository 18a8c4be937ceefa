#pragma once
// What the window host and the page's host share: the queue of keys the program reads, the
// decoding of presses and releases, the host's own keys (full screen, scaling, hardcopy), the
// pointer, the blink clock and when a new video image is shown. A host brings only its
// devices and its clock (HostDevices).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "host/key_decoder.h"
#include "host/video_layout.h"
#include "host/video_pacing.h"
#include "platform/adapter.h"
#include "platform/host.h"

constexpr std::size_t key_queue_size = 16;           // as full as a PC's keyboard buffer gets
constexpr std::uint64_t blink_half_period_ms = 267;  // the adapter blinks every 16 images
constexpr std::uint64_t note_ms = 4000;              // how long a note stays in the status

class HostDevices {
  public:
    virtual ~HostDevices() = default;
    virtual std::uint64_t now_ms() = 0;  // a clock in milliseconds
    virtual void beep() = 0;
    virtual void toggle_fullscreen() = 0;
    // Writes the screen as seen; says what became of it ("wrote CGA0001.PNG", or why not).
    virtual std::string write_hardcopy(const Adapter& adapter, bool blink_on) = 0;
    // The chord prefix waiting and the last note, "" for none: the title or status line.
    virtual void show_status(const std::string& status) = 0;
    virtual void present(const Adapter& adapter, bool blink_on, Scaling scaling) = 0;
};

class HostCore {
  public:
    HostCore(HostDevices& devices, Scaling scaling) : devices_(devices), scaling_(scaling) {}

    void press(const KeyPress& press, const Adapter& adapter);
    void release(int usage, const Adapter& adapter);
    // The keyboard went elsewhere: nothing stays held, no Alt-digits code is delivered later.
    void release_all() { decoder_.release_all(); }
    void set_num_lock(bool on) { decoder_.set_num_lock(on); }
    // A note for the status ("saved A:ONE.PIC"), shown for note_ms.
    void note(const std::string& text);
    const std::string& status() const { return shown_status_; }
    // A press or a drag of the pointer at a point of the window laid out as given: the program
    // gets the video image's point, a drag only its latest one; the bars give nothing.
    void pointer(const VideoLayout& layout, double x, double y);
    // A close request (the close button, the desktop's close); queued even when the queue is
    // full. While Alt is held it is the desktop's reading of Alt-F4, handed on as that key.
    void close_request(bool alt_held);

    std::optional<std::string> take_key();
    bool has_key() const { return !keys_.empty(); }

    Scaling scaling() const { return scaling_; }
    // Exposed, resized, a lost device: the next present shows the image whatever changed.
    void must_redraw() { pacer_.must_redraw(); }
    // Shows the adapter when it changed since the image on screen (or its blink phase did).
    void present_if_due(const Adapter& adapter);
    // How long the host may sleep before the picture changes by itself (the next blink, an
    // image held back for its interval); nothing: until the next event.
    std::optional<std::uint64_t> ms_until_change(const Adapter& adapter);
    // The blink phase the screen shows now (always on while nothing blinks).
    bool blink_on(const Adapter& adapter);

  private:
    void act_on(DecodedKey decoded, const Adapter& adapter);
    void push_key(std::string key);
    void show_status();

    HostDevices& devices_;
    KeyDecoder decoder_;
    VideoPacer pacer_;
    Scaling scaling_;
    std::deque<std::string> keys_;
    std::string note_;  // what a host key or a command did, until note_until_ms_
    std::uint64_t note_until_ms_ = 0;
    std::string shown_status_;
};

// A host whose keys, blink and pacing are the host core's: the window and the page. It brings
// its devices (HostDevices) and the rest of Host.
class CoreHost : public Host, protected HostDevices {
  public:
    void set_num_lock(bool on) override { core_.set_num_lock(on); }
    void report(const std::string& message) override { core_.note(message); }

  protected:
    explicit CoreHost(Scaling scaling) : core_(*this, scaling) {}

    HostCore core_;
};
