#pragma once
// Data files compiled into the program (data/embedded/): the 8x8 character set source and the
// help page sources.
#include <optional>
#include <string_view>

// The file's bytes, by its path relative to data/embedded (for example "font8x8.txt").
std::optional<std::string_view> embedded_file(std::string_view name);
