#pragma once
// Data files compiled into the program (data/embedded/): the help page sources.
#include <optional>
#include <string_view>

// The file's bytes, by its path relative to data/embedded (for example "help/keys.txt").
std::optional<std::string_view> embedded_file(std::string_view name);
