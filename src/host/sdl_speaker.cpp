#include "host/sdl_speaker.h"

namespace {
constexpr Uint64 idle_after_ms = 2000;  // well past the last tone's fade-out
}

SdlSpeaker::SdlSpeaker(bool mute) {
    available_ = !mute && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SdlSpeaker::~SdlSpeaker() {
    close();
    if (available_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        available_ = false;  // no device: tones are timed silently from now on
        return false;
    }
    synth_ = std::make_unique<ToneSynth>(got.freq);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlSpeaker::close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    synth_.reset();
}

void SdlSpeaker::start(double frequency, double ticks) {
    if (!available_ || (ticks <= 0 && device_ == 0) || !open()) return;
    SDL_LockAudioDevice(device_);
    synth_->start(frequency, ticks);
    SDL_UnlockAudioDevice(device_);
    last_sound_ms_ = SDL_GetTicks64();
}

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

void SdlSpeaker::fill(void* self, Uint8* stream, int length) {
    auto* speaker = static_cast<SdlSpeaker*>(self);
    speaker->synth_->render(reinterpret_cast<float*>(stream),
                            length / static_cast<int>(sizeof(float)));
}
