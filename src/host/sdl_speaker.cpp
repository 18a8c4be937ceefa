/*
 * Plays tones through an SDL audio device that is opened when a tone needs it and closed again
 * after a quiet spell. The constructor only brings up the audio subsystem; start opens the device
 * on demand, and fill, called on SDL's audio thread, pulls the samples from synth_. Both threads
 * use synth_, so start and idle_check enter it under the device lock. The owner has to keep
 * calling idle_check, or the device stays open.
 */
#include "host/sdl_speaker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {
constexpr Uint64 idle_after_ms = 2000;  // well past the last tone's fade-out

// Runs the call with standard error sent nowhere: the sound libraries below SDL print several
// lines of their own when there is no device, where one line of ours says it.
bool quietly(const std::function<bool()>& call) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only with both descriptors in hand: without the saved copy, standard error could
    // not be put back.
    if (saved >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    const bool ok = call();
    std::fflush(stderr);
    if (saved >= 0 && nowhere >= 0) dup2(saved, STDERR_FILENO);
    if (nowhere >= 0) ::close(nowhere);
    if (saved >= 0) ::close(saved);
    return ok;
}

void say_no_sound() {
    std::fprintf(stderr, "cgadraw: no sound device (%s); carrying on without sound\n",
                 SDL_GetError());
}
}  // namespace

SdlSpeaker::SdlSpeaker(bool mute) {
    if (mute) return;
    available_ = quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; });
    initialised_ = available_;
    if (!available_) say_no_sound();
}

SdlSpeaker::~SdlSpeaker() {
    close();
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSpeaker::open() {
    if (device_ != 0) return true;
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;  // about 10 ms: short tones keep their length
    wanted.callback = &SdlSpeaker::fill;
    wanted.userdata = this;
    SDL_AudioSpec got{};
    quietly([&] {
        device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        return device_ != 0;
    });
    if (device_ == 0) {
        say_no_sound();
        available_ = false;  // no device: tones are timed silently from now on, said once
        return false;
    }
    // SDL opens a device paused, so fill cannot run before synth_ exists. The device may run at
    // another rate than the 48000 asked for, so got.freq counts.
    synth_ = std::make_unique<ToneSynth>(got.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSpeaker::close() {
    // Closing the device ends the callback, which uses synth_, so it comes before the reset.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    synth_.reset();
}

void SdlSpeaker::start(double frequency, double ticks) {
    // A stop (0 ticks) with no device open has nothing to silence and must not open one.
    if (!available_ || (ticks <= 0 && device_ == 0) || !open()) return;
    SDL_LockAudioDevice(device_);
    synth_->start(frequency, ticks);
    SDL_UnlockAudioDevice(device_);
    last_sound_ms_ = SDL_GetTicks64();
}

// last_sound_ms_ is set when a tone starts, not when it ends, so a tone longer than the limit is
// found still sounding here and renews the time.
void SdlSpeaker::idle_check() {
    if (device_ == 0 || SDL_GetTicks64() - last_sound_ms_ < idle_after_ms) return;
    SDL_LockAudioDevice(device_);
    bool sounding = synth_->sounding();
    SDL_UnlockAudioDevice(device_);
    if (sounding)
        last_sound_ms_ = SDL_GetTicks64();
    else
        close();
}

std::optional<Uint64> SdlSpeaker::ms_until_idle_check() const {
    if (device_ == 0) return std::nullopt;
    const Uint64 quiet = SDL_GetTicks64() - last_sound_ms_;
    // 500 ms after the last sound this gives 1500; past the limit the unsigned subtraction would
    // wrap, hence the 0.
    return quiet >= idle_after_ms ? 0 : idle_after_ms - quiet;
}

void SdlSpeaker::fill(void* self, Uint8* stream, int length) {
    auto* speaker = static_cast<SdlSpeaker*>(self);
    // SDL gives the length in bytes: 2048 bytes are 512 mono float samples.
    speaker->synth_->render(reinterpret_cast<float*>(stream),
                            length / static_cast<int>(sizeof(float)));
}
