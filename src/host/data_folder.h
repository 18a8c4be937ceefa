#pragma once
// Where the program's own data (fonts, logo pictures) is, found from the running executable so
// that an install can be moved anywhere and the binary holds no path of the machine it was
// built on.
#include <filesystem>
#include <vector>

// The name of the link a build tree keeps beside its executables to the project's data folder.
inline constexpr const char* build_tree_data_link = "cgadraw-data";

// The folders to look in, in order: `installed` (the install's data folder relative to the
// executable's folder), then the build tree's link beside the executable.
std::vector<std::filesystem::path> data_folder_candidates(const std::filesystem::path& executable,
                                                          const std::filesystem::path& installed);

// The running executable's path (empty when the system does not tell).
std::filesystem::path running_executable();
