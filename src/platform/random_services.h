#pragma once
// The PC's random generator: one sequence, the same in every run, its state in the machine.
#include "platform/machine.h"

class RandomServices {
  public:
    explicit RandomServices(Machine& machine) : machine_(machine) {}

    double next_unit();  // the next number in [0, 1)

  private:
    Machine& machine_;
};
