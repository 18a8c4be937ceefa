#include "platform/display_services.h"

#include <algorithm>

DisplayServices::DisplayServices(Host& host, Machine& machine)
    : graphics(machine), sound(host, machine), host_(host), machine_(machine) {}

void DisplayServices::take_state_of(const DisplayServices& other) {
    machine_.take_state_of(other.machine_);
}

void DisplayServices::show_text_page(const TextPage& page) {
    std::copy(page.begin(), page.end(), machine_.adapter.memory.begin());
}
