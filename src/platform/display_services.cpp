/*
 * Builds the three services over one shared machine, text last because it takes the other two.
 */
#include "platform/display_services.h"

DisplayServices::DisplayServices(Host& host, Machine& machine)
    : graphics(machine),
      sound(host, machine),
      text(host, machine, graphics, sound),
      host_(host),
      machine_(machine) {}

void DisplayServices::take_state_of(const DisplayServices& other) {
    machine_.take_state_of(other.machine_);
}
