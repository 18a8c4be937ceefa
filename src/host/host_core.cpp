/*
 * Turns the events of a host into keys for the program and actions for the host itself. Presses
 * and releases go through the decoder to act_on, which queues a key or works a device; pointer
 * points and close requests enter the same queue, and take_key hands entries out oldest first.
 * Pictures go out through present_if_due, which asks the pacer whether one is due and also lets
 * notes expire, so a host has to keep calling it.
 */
#include "host/host_core.h"

#include "platform/keys.h"

void HostCore::press(const KeyPress& press, const Adapter& adapter) {
    act_on(decoder_.decode(press), adapter);
}

void HostCore::release(int usage, const Adapter& adapter) {
    act_on(decoder_.release(usage), adapter);
}

// Only the newest queue entry is replaced, so a key typed between two pointer points keeps its
// place and both points stay. Removing the old point first also lets the new one into a full
// queue.
void HostCore::pointer(const VideoLayout& layout, double x, double y) {
    const std::optional<PointerPoint> at = video_point(layout, x, y);
    if (!at) return;
    // A drag moves faster than the program follows: only where the pointer is now counts.
    if (!keys_.empty() && pointer_point(keys_.back())) keys_.pop_back();
    push_key(pointer_key(*at));
}

void HostCore::close_request(bool alt_held) {
    if (alt_held) {
        push_key(extended_key(keys::alt_f4));
        return;
    }
    push_key(close_request_key);
    // With 16 keys waiting push_key refuses, and the request goes in here as the 17th. If the last
    // entry is already a close request, no other is added.
    if (keys_.empty() || keys_.back() != close_request_key) keys_.push_back(close_request_key);
}

std::optional<std::string> HostCore::take_key() {
    if (keys_.empty()) return std::nullopt;
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void HostCore::act_on(DecodedKey decoded, const Adapter& adapter) {
    switch (decoded.action) {
        case HostAction::pc_key:
            push_key(std::move(decoded.pc_key));
            break;
        case HostAction::refuse:
            devices_.beep();
            break;
        case HostAction::toggle_fullscreen:
            devices_.toggle_fullscreen();
            pacer_.must_redraw();
            break;
        case HostAction::toggle_scaling:
            scaling_ = scaling_ == Scaling::smooth ? Scaling::sharp : Scaling::smooth;
            note(scaling_ == Scaling::sharp ? "sharp pixels" : "smooth pixels");
            // The adapter's contents are unchanged by a switch of scaling, so the pacer has to be
            // told to redraw.
            pacer_.must_redraw();
            break;
        case HostAction::screenshot:
            note(devices_.write_hardcopy(adapter, blink_on(adapter)));
            break;
        case HostAction::none:
            break;
    }
    // Runs after each action, none included, so that a change of the decoder's prefix shows at
    // once.
    show_status();
}

// A full queue refuses the key with the beep, as the PC's keyboard did.
void HostCore::push_key(std::string key) {
    pacer_.key_arrived();
    if (keys_.size() >= key_queue_size) {
        devices_.beep();
        return;
    }
    keys_.push_back(std::move(key));
}

void HostCore::note(const std::string& text) {
    note_ = text;
    note_until_ms_ = devices_.now_ms() + note_ms;
    show_status();
}

// The status shows a pending chord prefix, and for a few seconds what was done.
void HostCore::show_status() {
    if (!note_.empty() && devices_.now_ms() >= note_until_ms_) note_.clear();
    std::string status;
    if (decoder_.prefix() == StickyPrefix::alt) status = "next key with Alt";
    if (decoder_.prefix() == StickyPrefix::ctrl) status = "next key with Ctrl";
    if (decoder_.prefix() == StickyPrefix::shift) status = "next key with Shift";
    // With both present the status reads, for example, "next key with Alt - sharp pixels".
    if (!note_.empty()) status += (status.empty() ? "" : " - ") + note_;
    if (status == shown_status_) return;
    shown_status_ = status;
    devices_.show_status(status);
}

// When nothing blinks the phase stays fixed, so an idle screen is never presented again.
bool HostCore::blink_on(const Adapter& adapter) {
    // The first 267 ms are on, the next 267 off: at 300 ms the quotient is 1, which is odd, so
    // off.
    return !shows_blinking(adapter) || (devices_.now_ms() / blink_half_period_ms) % 2 == 0;
}

void HostCore::present_if_due(const Adapter& adapter) {
    show_status();  // a note's few seconds may be over
    const bool on = blink_on(adapter);
    if (pacer_.take_image(adapter, on, devices_.now_ms())) devices_.present(adapter, on, scaling_);
}

// Takes the shortest of up to three waits: a held image, the next blink and the end of a note.
std::optional<std::uint64_t> HostCore::ms_until_change(const Adapter& adapter) {
    std::optional<std::uint64_t> wait;
    if (pacer_.image_waiting()) wait = image_interval_ms;
    if (shows_blinking(adapter)) {
        // At 300 ms the phase is 33 ms old, which leaves 234.
        const std::uint64_t blink = blink_half_period_ms - devices_.now_ms() % blink_half_period_ms;
        if (!wait || blink < *wait) wait = blink;
    }
    if (!note_.empty()) {
        const std::uint64_t now = devices_.now_ms();
        // The times are unsigned, so a note already over must give 0 here and not wrap round to a
        // huge wait.
        const std::uint64_t left = note_until_ms_ > now ? note_until_ms_ - now : 0;
        if (!wait || left < *wait) wait = left;
    }
    return wait;
}
