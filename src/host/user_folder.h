#pragma once
// The window program's A: when no --drive gives one: a folder of the user's own among their
// documents, found as the desktop's conventions say, so drawings never land in whatever
// folder the program happened to be started from.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// An environment variable's value; nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// The process's own environment.
std::optional<std::string> process_environment(const char* name);

// The documents folder: $XDG_DOCUMENTS_DIR, else the XDG_DOCUMENTS_DIR line of user-dirs.dirs
// in $XDG_CONFIG_HOME (or ~/.config), else ~/Documents. Only absolute folders count. Empty
// when no home folder is known.
std::filesystem::path documents_folder(const EnvironmentLookup& environment);

// The folder "cgadraw" in the documents folder; empty when there is none.
std::filesystem::path user_drive_folder(const EnvironmentLookup& environment);

// The window program's folder for the recovery copy: "cgadraw" in $XDG_STATE_HOME, else in
// ~/.local/state; empty when no home folder is known.
std::filesystem::path user_state_folder(const EnvironmentLookup& environment);

// The folder as a title shows it: the home folder as "~".
std::string folder_for_title(const std::filesystem::path& folder,
                             const EnvironmentLookup& environment);
