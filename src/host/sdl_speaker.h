#pragma once
// The window host's speaker: an SDL audio device fed by ToneSynth from the audio callback.
// The device is open only while tones sound (and a moment after), so silence wakes nothing.
// Without a device (none present, or --mute) tones are timed silently by the caller.
#include <SDL.h>

#include <memory>
#include <optional>

#include "host/tone_synth.h"

class SdlSpeaker {
  public:
    explicit SdlSpeaker(bool mute);
    ~SdlSpeaker();
    SdlSpeaker(const SdlSpeaker&) = delete;
    SdlSpeaker& operator=(const SdlSpeaker&) = delete;

    void start(double frequency, double ticks);
    // Closes the device once nothing has sounded for a while.
    void idle_check();
    // How long until idle_check has something to do; nothing while no device is open.
    std::optional<Uint64> ms_until_idle_check() const;

  private:
    bool open();
    void close();
    static void fill(void* self, Uint8* stream, int length);

    bool available_ = false;
    bool initialised_ = false;  // the audio subsystem is up (even once no device opened)
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<ToneSynth> synth_;
    Uint64 last_sound_ms_ = 0;
};
