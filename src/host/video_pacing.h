#pragma once
// When the window shows a new video image. An image is shown only when display memory, the
// registers, the text cursor or the blink phase changed since the one on screen. The first
// change after a key is shown at once, so a key is answered in the same pass of the host loop;
// other changes (a replay drawing on, the cursor blinking) are shown at most once an image
// interval.
#include <cstdint>

#include "platform/adapter.h"

constexpr std::uint64_t image_interval_ms = 16;  // at most about 60 images a second

// Whether the blink phase shows on this screen: blinking text cells, or the text cursor. When
// nothing blinks the host keeps the phase fixed, so an idle screen is never presented again.
bool shows_blinking(const Adapter& adapter);

class VideoPacer {
  public:
    void key_arrived() { key_since_image_ = true; }
    // Exposed, resized, a lost device: the next pass shows the image whatever changed.
    void must_redraw() { redraw_ = true; }
    // True when this adapter state is to be presented now; it then counts as shown.
    bool take_image(const Adapter& adapter, bool blink_on, std::uint64_t now_ms);
    // The image last taken differed from the one before only in the blink phase: the screen
    // changed by itself, which is no sign of activity.
    bool blink_only() const { return blink_only_; }
    // The last call held back a changed picture for the image interval: a host that sleeps
    // until its next event must wake up for it.
    bool image_waiting() const { return waiting_; }

  private:
    Adapter shown_;
    bool shown_blink_ = true;
    bool redraw_ = true;  // never drawn yet
    bool key_since_image_ = false;
    bool blink_only_ = false;
    bool waiting_ = false;
    std::uint64_t last_image_ms_ = 0;
};
