// The PC speaker: tones that play on while the program continues, beeps, music strings.
#include <cctype>
#include <cmath>

#include "platform/fault.h"
#include "platform/sound_services.h"

namespace {

// Tones are started on the host and left sounding while the caller goes on; the machine's
// `tone_end_ticks` records when the current sound or pause ends. A new tone or pause first waits
// for that moment, so at most one is outstanding and a tune returns while its last note still
// plays. Tunes are read one command at a time, and notes before a faulty command have already been
// started.
constexpr double lowest_frequency = 37;
constexpr double highest_frequency = 32767;
constexpr double longest_tone_ticks = 65535;

// Music strings: octaves 0..6, where octave 3 starts at middle C (261.63 Hz).
constexpr int default_octave = 4;
constexpr int default_tempo = 120;  // quarter notes a minute
constexpr int default_length = 4;   // a quarter note
constexpr int semitones_c0_to_a440 = 45;

[[noreturn]] void illegal_call() {
    throw Fault{fault_illegal_call, 0};
}

// Semitones count from the C of octave 0: middle C is 3 * 12 = 36, nine below 45, so 440 *
// 2^(-9/12) gives 261.63 Hz.
double note_frequency(int semitone_from_c0) {
    return 440.0 * std::pow(2.0, (semitone_from_c0 - semitones_c0_to_a440) / 12.0);
}

// A cursor over the music text. Only `at_end` skips blanks and semicolons, so a sharp, length or
// dot must follow its note directly: in "C 8" the 8 is read as a command and faults.
class MusicReader {
  public:
    explicit MusicReader(std::string_view music) : music_(music) {}

    bool at_end() {
        while (pos_ < music_.size() && (music_[pos_] == ' ' || music_[pos_] == ';')) ++pos_;
        return pos_ >= music_.size();
    }
    // Needs a character left, so callers ask `at_end` first. The cast keeps `toupper` defined for
    // characters above 127.
    char next() {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(music_[pos_++])));
    }
    bool take(char c) {
        if (pos_ < music_.size() && music_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // An optional number; -1 when none follows.
    int number() {
        if (pos_ >= music_.size() || !std::isdigit(static_cast<unsigned char>(music_[pos_])))
            return -1;
        long n = 0;
        while (pos_ < music_.size() && std::isdigit(static_cast<unsigned char>(music_[pos_]))) {
            // The limit is tested after each digit, so `n` never passes 1000009 and a long run of
            // digits cannot overflow it.
            n = n * 10 + (music_[pos_++] - '0');
            if (n > 100000) illegal_call();
        }
        return static_cast<int>(n);
    }
    // A missing number arrives as -1 and fails the same test, since the callers' lower bounds are
    // 0 or more.
    int number_in(int low, int high) {
        int n = number();
        if (n < low || n > high) illegal_call();
        return n;
    }
    // Each dot after a note or pause makes it half as long again.
    double dots() {
        double factor = 1;
        while (take('.')) factor *= 1.5;
        return factor;
    }

  private:
    std::string_view music_;
    std::size_t pos_ = 0;
};

}  // namespace

void SoundServices::tone(double frequency, double ticks) {
    // Written as a negated range so that NaN is refused as well. It also applies when `ticks` is
    // 0, so silencing needs a valid frequency too.
    if (!(frequency >= lowest_frequency && frequency <= highest_frequency)) illegal_call();
    if (!(ticks >= 0 && ticks <= longest_tone_ticks)) illegal_call();
    if (ticks == 0) {
        // Silences whatever is sounding instead of queueing behind it.
        host_.start_tone(frequency, 0);
        // Ends the recorded tone now; otherwise the next one would wait for a sound that has
        // already been cut off.
        machine_.tone_end_ticks = host_.now_ticks();
        return;
    }
    if (host_.now_ticks() < machine_.tone_end_ticks)
        host_.wait_until(machine_.tone_end_ticks, machine_.adapter);
    host_.start_tone(frequency, ticks);
    // The clock is read again because the wait above may have moved it on.
    machine_.tone_end_ticks = host_.now_ticks() + ticks;
}

void SoundServices::beep() {
    tone(beep_frequency_hz, beep_ticks);
}

void SoundServices::play_tune(std::string_view music) {
    // Offsets from C, where an octave starts, so A and B are the highest: A in octave 3 is 36 + 9
    // = 45, or 440 Hz.
    static constexpr int note_semitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // Locals, so each tune starts from the defaults and carries nothing over from the one before.
    int octave = default_octave, tempo = default_tempo, length = default_length;
    // At tempo 120 a whole note lasts 4 * 60 / 120 = 2 seconds, a quarter half a second and a
    // dotted quarter 0.75.
    auto note_ticks = [&](int note_length, double dots) {
        return 4.0 * 60.0 / tempo * ticks_per_second / note_length * dots;
    };
    // Starts no sound: once the current tone is over it only moves the end time forward, and the
    // next note waits for that.
    auto rest = [&](double ticks) {
        if (host_.now_ticks() < machine_.tone_end_ticks)
            host_.wait_until(machine_.tone_end_ticks, machine_.adapter);
        machine_.tone_end_ticks = host_.now_ticks() + ticks;
    };
    MusicReader reader(music);
    while (!reader.at_end()) {
        char c = reader.next();
        if (c >= 'A' && c <= 'G') {
            int semitone = octave * 12 + note_semitones[c - 'A'];
            if (reader.take('#') || reader.take('+'))
                ++semitone;
            else if (reader.take('-'))
                --semitone;
            int n = reader.number();
            // Here -1 means "use the L length", so it must escape the range check, while an
            // explicit 0 faults.
            if (n != -1 && (n < 1 || n > 64)) illegal_call();
            double ticks = note_ticks(n == -1 ? length : n, reader.dots());
            tone(note_frequency(semitone), ticks);
        } else if (c == 'N') {
            // Numbered notes count from 1, with 0 as a pause: N46 is semitone 45, or 440 Hz.
            int n = reader.number_in(0, 84);
            double ticks = note_ticks(length, reader.dots());
            if (n == 0)
                rest(ticks);
            else
                tone(note_frequency(n - 1), ticks);
        } else if (c == 'P') {
            int n = reader.number_in(1, 64);
            rest(note_ticks(n, reader.dots()));
        } else if (c == 'L') {
            length = reader.number_in(1, 64);
        } else if (c == 'O') {
            octave = reader.number_in(0, 6);
        } else if (c == 'T') {
            tempo = reader.number_in(32, 255);
        } else if (c == '>') {
            // The octave steps stop at 0 and 6 without a fault, unlike an O number outside that
            // range.
            octave = std::min(octave + 1, 6);
        } else if (c == '<') {
            octave = std::max(octave - 1, 0);
        } else if (c == 'M') {
            // Articulation and foreground/background: every note plays on in the background.
            if (reader.at_end()) illegal_call();
            char style = reader.next();
            if (style != 'N' && style != 'L' && style != 'S' && style != 'F' && style != 'B')
                illegal_call();
        } else {
            illegal_call();
        }
    }
}
