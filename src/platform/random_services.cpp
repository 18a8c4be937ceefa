/*
 * Advances a linear congruential sequence held in the machine, scaled to a fraction.
 */
#include "platform/random_services.h"

#include <cstdint>

double RandomServices::next_unit() {
    constexpr std::uint32_t modulus = 1u << 24;
    // Multiplied in 64 bits, since the product can pass 32.
    machine_.random_state = static_cast<std::uint32_t>(
        (static_cast<std::uint64_t>(machine_.random_state) * 214013u + 1744579u) % modulus);
    return static_cast<double>(machine_.random_state) / modulus;
}
