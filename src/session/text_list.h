#pragma once
// The program's lists of texts: 101 slots, slot 0 unused by most of them.
#include <array>
#include <string>

using TextList = std::array<std::string, 101>;
