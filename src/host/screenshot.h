#pragma once
// The hardcopy key: the screen as a PNG in a folder, under the next free name CGA0001.PNG ...
#include <filesystem>
#include <string>

#include "platform/adapter.h"

// The next free name (compared without regard to case); empty when all 9,999 are taken.
std::string next_screenshot_name(const std::filesystem::path& folder);

// Writes the screen as the user sees it (the 4:3 picture); the file written, or empty on
// failure.
std::filesystem::path write_screenshot(const std::filesystem::path& folder, const Adapter& adapter,
                                       bool blink_on);
