#pragma once
// What the fuzz targets share: a program started as a user starts it, keys fed from a queue,
// and scratch folders for the A: drive and the home folder, reused by every run of a process.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless_host.h"
#include "platform/keys.h"
#include "session/program.h"

// Keys from a queue the target fills; when the queue is empty the run ends (RunEnded).
class FuzzKeysHost : public Host {
  public:
    std::optional<std::string> poll_key(const Adapter& adapter) override;
    double now_ticks() override { return inner_.now_ticks(); }
    void wait_until(double ticks, const Adapter& adapter) override {
        inner_.wait_until(ticks, adapter);
    }
    void start_tone(double frequency, double ticks) override {
        inner_.start_tone(frequency, ticks);
    }
    void set_num_lock(bool on) override { inner_.set_num_lock(on); }

    std::deque<std::string> keys;
    // Back to a fresh host: no keys, time 0, an empty sound log.
    void reset() {
        keys.clear();
        inner_ = HeadlessHost({});
    }

  private:
    HeadlessHost inner_{{}};
};

// The scratch folders: A: is emptied for every run; home holds a copy of the project's data
// (fonts and logos), so nothing a run does can touch the source tree.
struct FuzzFolders {
    std::filesystem::path drive_a;
    std::filesystem::path home;
};
const FuzzFolders& fuzz_folders();
// Empties the A: folder.
void clear_drive_a();
void write_file(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

// A program past its start-up (logo wait and notice answered), waiting in its main loop. A
// target keeps one for the whole process and holds an Input while it runs each input: the
// start-up runs once, and each input starts from the session and machine it prepared.
struct FuzzProgram {
    FuzzKeysHost host;
    Machine machine;
    Program program{host, machine};
    PcServices& pc = program.pc;

    FuzzProgram();

    // At its end the program goes back to the prepared session and machine. What the input
    // left is freed then, within the input, so libFuzzer sees its allocations balance and
    // does not run the input again to look for a leak.
    class Input {
      public:
        explicit Input(FuzzProgram& fuzz) : fuzz_(fuzz) {}
        Input(const Input&) = delete;
        Input& operator=(const Input&) = delete;
        ~Input() { fuzz_.restart(); }

      private:
        FuzzProgram& fuzz_;
    };
    // Runs `step` with the keys queued; the run ending for want of keys is a normal end.
    template <class Step>
    void run(std::vector<std::string> keys, Step&& step) {
        host.keys.assign(keys.begin(), keys.end());
        try {
            step(program);
        } catch (const RunEnded&) {
        } catch (const ProgramEnded&) {
        }
    }

  private:
    void restart();

    Session prepared_session_;
    Machine prepared_machine_;
};

// Raw bytes as keys: 0 and the next byte make an extended key, any other byte is a character.
std::vector<std::string> keys_from_bytes(const std::uint8_t* data, std::size_t size);
// Key-script text as keys: each whitespace-separated token that parses as a key script is
// taken, any other is skipped, so that a mutated script still reaches deep.
std::vector<std::string> keys_from_script(std::string_view text);
