#pragma once
// Square waves for the window host's audio callback: tones follow each other without gaps,
// the phase runs on across tones, and sound starts and stops with short ramps so nothing clicks.
// Pure and single-threaded; the caller locks the audio device around it.
#include <deque>

class ToneSynth {
  public:
    explicit ToneSynth(int sample_rate, float volume = 0.2f);

    // A tone of the given length in clock ticks, after the one now sounding; 0 ticks stops all.
    void start(double frequency, double ticks);
    void stop();
    // Fills count mono samples.
    void render(float* out, int count);
    bool sounding() const { return samples_left_ > 0 || !queue_.empty(); }

  private:
    struct Tone {
        double frequency;
        long long samples;
    };
    void begin_next();

    int sample_rate_;
    float volume_;
    double ramp_step_;
    std::deque<Tone> queue_;
    double frequency_ = 0;  // of the tone sounding, or the last one while it fades out
    long long samples_left_ = 0;
    double phase_ = 0;         // 0..1 through one period
    double level_ = 0;         // the ramp, 0..1
    double sample_carry_ = 0;  // the fraction of a sample left over by the last tone
};
