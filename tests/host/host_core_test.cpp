// The host core both the window and the page run on: its key queue, the pointer's mapping to
// the video image, and when the screen changes by itself.
#include "host/host_core.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"

namespace {

// Time moves only when a test sets now, so blink and note deadlines can be checked to the
// millisecond. Statuses are kept in order, which lets a test compare the whole sequence of
// changes.
struct FakeDevices : HostDevices {
    std::uint64_t now = 0;
    int beeps = 0, presents = 0;
    std::vector<std::string> statuses;
    std::uint64_t now_ms() override { return now; }
    void beep() override { ++beeps; }
    void toggle_fullscreen() override {}
    std::string write_hardcopy(const Adapter&, bool) override { return "wrote it"; }
    void show_status(const std::string& status) override { statuses.push_back(status); }
    void present(const Adapter&, bool, Scaling) override { ++presents; }
};

// Takes lower-case letters only: the usages run in alphabetical order from hid::a, so 'c' becomes
// hid::a + 2.
KeyPress letter(char c) {
    KeyPress press;
    press.usage = hid::a + (c - 'a');
    press.character = static_cast<char32_t>(c);
    return press;
}

// Taking the keys empties the queue, so a second call would give only what was queued since.
std::vector<std::string> drained(HostCore& core) {
    std::vector<std::string> keys;
    while (auto key = core.take_key()) keys.push_back(*key);
    return keys;
}

TEST(HostCore, AFullQueueBeepsForTheKeyItRefusesButTakesTheCloseRequest) {
    FakeDevices devices;
    HostCore core(devices, Scaling::smooth);
    Adapter adapter;
    // Of the 20 presses a to t, 16 fit and the last 4 beep. Entry 15 is therefore p, the last key
    // accepted, and the close request comes after it as a 17th entry.
    for (int i = 0; i < 20; ++i) core.press(letter(static_cast<char>('a' + i % 26)), adapter);
    EXPECT_EQ(devices.beeps, 4);
    core.close_request(false);
    const std::vector<std::string> keys = drained(core);
    ASSERT_EQ(keys.size(), key_queue_size + 1);
    EXPECT_EQ(keys[15], "p");
    EXPECT_EQ(keys.back(), close_request_key);
}

TEST(HostCore, ADragQueuesOnlyWhereThePointerIsNowAndTheBarsGiveNothing) {
    FakeDevices devices;
    HostCore core(devices, Scaling::sharp);
    Adapter adapter;
    // 1000x600 in sharp pixels: the 640x480 picture at (180, 60).
    const VideoLayout layout = video_layout(1000, 600, Scaling::sharp);
    core.pointer(layout, 10, 300);  // the bar on the left
    // This position is never delivered: the next one replaces it while no key stands between them.
    // The later one gives x = 500 - 180 = 320 and y = (300 - 60) * 400 / 480 = 200.
    core.pointer(layout, 181, 61);
    core.pointer(layout, 500, 300);  // the drag goes on
    // The key separates the two positions. The one after it must not replace the one before it, or
    // x would act at the wrong place.
    core.press(letter('x'), adapter);
    // Just inside the lower right corner: 819.9 - 180 = 639.9 and 479.9 * 400 / 480 = 399.9 are
    // cut down to 639 and 399, not rounded up out of the image.
    core.pointer(layout, 819.9, 539.9);
    EXPECT_EQ(drained(core),
              (std::vector<std::string>{pointer_key({320, 200}), "x", pointer_key({639, 399})}));
}

TEST(HostCore, EveryVideoPixelIsReachedExactlyInBothScalings) {
    struct Case {
        int width, height;
        Scaling scaling;
    };
    for (const Case c : {Case{1000, 600, Scaling::sharp}, Case{1000, 600, Scaling::smooth},
                         Case{333, 777, Scaling::smooth}, Case{1920, 1080, Scaling::sharp},
                         Case{2561, 1441, Scaling::smooth}}) {
        const VideoLayout layout = video_layout(c.width, c.height, c.scaling);
        for (int x = 0; x < 640; ++x) {
            // The middle of the pixel's area in the window.
            const double at = layout.x + (x + 0.5) * layout.width / 640.0;
            const auto point = video_point(layout, at, layout.y + 0.5);
            // Asserted, because the next line reads through the optional.
            ASSERT_TRUE(point) << c.width << "x" << c.height << " x " << x;
            EXPECT_EQ(point->x, x);
        }
        for (int y = 0; y < 400; ++y) {
            // In the 1000x600 sharp case a video row is 480 / 400 = 1.2 window pixels high. The
            // middle of row 1 is at 60 + 1.5 * 1.2 = 61.8, which must map back to 1.
            const double at = layout.y + (y + 0.5) * layout.height / 400.0;
            EXPECT_EQ(video_point(layout, layout.x + 0.5, at)->y, y);
        }
        EXPECT_FALSE(video_point(layout, layout.x - 0.01, layout.y));
        // The end is exclusive: y + height is already outside the image.
        EXPECT_FALSE(video_point(layout, layout.x, layout.y + layout.height));
    }
}

TEST(HostCore, SleepsUntilTheNextBlinkOnlyWhileSomethingBlinks) {
    FakeDevices devices;
    HostCore core(devices, Scaling::smooth);
    Adapter adapter;
    adapter.mode_control = 0x0A;  // graphics, video on
    devices.now = 1000;
    core.present_if_due(adapter);
    EXPECT_EQ(devices.presents, 1);
    // No value means that nothing will change by itself, so the host can wait for input without a
    // timeout.
    EXPECT_FALSE(core.ms_until_change(adapter));
    adapter.cursor_shown = true;
    // Blink phases count from clock zero, not from the last present. The factor 4 holds because
    // 1000 lies between the third and fourth multiple of the half period; another
    // blink_half_period_ms may need another factor.
    EXPECT_EQ(core.ms_until_change(adapter), 4 * blink_half_period_ms - 1000);
    devices.now = 4 * blink_half_period_ms;
    // Exactly on a change, a full half period remains rather than 0, so a host sleeping by this
    // value does not spin.
    EXPECT_EQ(core.ms_until_change(adapter), blink_half_period_ms);
}

TEST(HostCore, TheStatusShowsAPendingPrefixAndANoteForAFewSeconds) {
    FakeDevices devices;
    HostCore core(devices, Scaling::smooth);
    Adapter adapter;
    KeyPress scroll_lock;
    scroll_lock.usage = hid::scroll_lock;
    core.press(scroll_lock, adapter);
    // The key uses up the pending Alt, which gives the first empty status in the list below.
    core.press(letter('q'), adapter);
    KeyPress f12;
    f12.usage = hid::f12;
    devices.now = 1000;
    core.press(f12, adapter);
    core.press(letter('r'), adapter);                   // keys do not take the note away
    EXPECT_EQ(core.ms_until_change(adapter), note_ms);  // the host wakes when it goes
    devices.now = 1000 + note_ms;
    core.present_if_due(adapter);
    core.note("saved A:ONE.PIC");  // what a command wrote, told by the program
    // One millisecond before the note ends nothing may change. The list below has no entry for
    // this present, nor for the r above, since a status is shown only when its text differs from
    // the last.
    devices.now += note_ms - 1;
    core.present_if_due(adapter);
    EXPECT_EQ(core.ms_until_change(adapter), 1u);
    devices.now += 1;
    core.present_if_due(adapter);
    EXPECT_EQ(devices.statuses, (std::vector<std::string>{"next key with Alt", "", "wrote it", "",
                                                          "saved A:ONE.PIC", ""}));
}

}  // namespace
