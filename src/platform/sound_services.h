#pragma once
// The speaker's services: tones, tunes in the music language and the beep. Tones play on in
// the background; the next one waits for the one sounding to end.
#include <string_view>

#include "platform/host.h"
#include "platform/machine.h"

class SoundServices {
  public:
    SoundServices(Host& host, Machine& machine) : host_(host), machine_(machine) {}

    // Fault 5 outside the speaker's range or beyond the longest tone; 0 ticks silences it.
    void tone(double frequency, double ticks);
    // Notes A-G (# + -), N, P, L, O, T, < > and M styles; fault 5 on what it cannot read.
    void play_tune(std::string_view music);
    void beep();

  private:
    Host& host_;
    Machine& machine_;
};
