#pragma once
// The headless host: keys from a key script, virtual time, no window and no sound device.
#include <string>
#include <vector>

#include "host/key_script.h"
#include "platform/fault.h"
#include "platform/host.h"

// A number with at most three decimals and no trailing zeros: "4", "0.3", "523.251".
std::string compact_number(double value);

class HeadlessHost : public Host {
  public:
    explicit HeadlessHost(std::vector<std::string> keys);
    std::optional<std::string> poll_key(const Adapter& adapter) override;
    double now_ticks() override { return now_ticks_; }
    void wait_until(double ticks, const Adapter& adapter) override;
    void start_tone(double frequency, double ticks) override;
    void set_num_lock(bool on) override { num_lock_ = on; }
    void report(const std::string& message) override { reports_.push_back(message); }
    void show_drawing(const std::string& name) override { drawing_ = name; }
    void show_drive(char letter, const std::filesystem::path&) override { drive_ = letter; }

    // One line per tone: "FREQUENCY TICKS".
    const std::vector<std::string>& sound_log() const { return sound_log_; }
    bool num_lock() const { return num_lock_; }
    std::size_t keys_left() const { return keys_.size() - next_; }
    // What a window would show in its title.
    const std::vector<std::string>& reports() const { return reports_; }
    const std::string& drawing() const { return drawing_; }
    char drive() const { return drive_; }

  private:
    std::vector<std::string> keys_;
    std::size_t next_ = 0;
    double now_ticks_ = 0;
    std::vector<std::string> sound_log_;
    bool num_lock_ = false;
    std::vector<std::string> reports_;
    std::string drawing_;
    char drive_ = 'A';
};
