#pragma once
// A program right after start-up, for tests that call commands directly: the logo wait and
// the notice are answered, then the test queues the keys its commands will read.
#include <deque>
#include <string>
#include <vector>

#include "dispatch/dispatch.h"
#include "host/headless_host.h"
#include "platform/keys.h"
#include "support/run_cgadraw.h"

// Keys come from a queue the test can refill; time and the sound log are the headless host's.
class QueuedKeysHost : public Host {
  public:
    std::optional<std::string> poll_key(const Adapter& adapter) override {
        if (keys.empty()) return inner.poll_key(adapter);  // throws RunEnded
        std::string key = keys.front();
        keys.pop_front();
        return key;
    }
    double now_ticks() override { return inner.now_ticks(); }
    void wait_until(double ticks, const Adapter& adapter) override {
        inner.wait_until(ticks, adapter);
    }
    void start_tone(double frequency, double ticks) override { inner.start_tone(frequency, ticks); }
    void set_num_lock(bool on) override { inner.set_num_lock(on); }
    void report(const std::string& message) override { inner.report(message); }
    void show_drawing(const std::string& name) override { inner.show_drawing(name); }
    void show_drive(char letter, const std::filesystem::path& folder) override {
        inner.show_drive(letter, folder);
    }
    const std::vector<std::string>& sound_log() const { return inner.sound_log(); }

    std::deque<std::string> keys;
    HeadlessHost inner{{}};
};

struct StartedProgram {
    QueuedKeysHost host;
    Machine machine;
    Program program{host, machine};
    PcServices& pc = program.pc;
    Session& session = program.session;

    StartedProgram() {
        pc.files.disk().set_home({CGADRAW_DATA_DIR});
        pc.files.disk().map_drive('A', make_temp_folder());
        host.keys = {"\r", "\r"};
        try {
            start_up(program);
        } catch (const RunEnded&) {
        }
    }
    // Queues the keys and runs main-loop passes until all are read.
    void press(const std::vector<std::string>& keys) {
        host.keys.insert(host.keys.end(), keys.begin(), keys.end());
        while (!host.keys.empty()) main_loop_pass(program);
    }
    std::size_t tones(const std::string& line) const {
        std::size_t n = 0;
        for (const std::string& l : host.sound_log()) n += l == line;
        return n;
    }
};
