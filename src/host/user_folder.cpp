/*
 * Works out the user's folders from environment variables and the desktop's user-dirs.dirs file,
 * and shortens a folder for display. Each lookup tries its sources in order, and absolute_folder
 * decides whether a value counts, so an unset, empty or relative one falls through to the next.
 * Paths are only computed here; no folder is created. Variables are read through the
 * EnvironmentLookup passed in, so callers can supply their own values.
 */
#include "host/user_folder.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> absolute_folder(const std::optional<std::string>& value) {
    if (!value || value->empty() || (*value)[0] != '/') return std::nullopt;
    fs::path folder = fs::path(*value).lexically_normal();
    // Normalising keeps a trailing slash, which would upset the prefix test in folder_for_title:
    // "/home/u/" becomes "/home/u", while "/" has no relative part and stays.
    if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
    return folder;
}

// The value of XDG_DOCUMENTS_DIR="..." in a user-dirs.dirs file: "$HOME/..." or absolute.
// The file is read as the shell reads it: the last line that sets the name counts.
std::optional<fs::path> documents_line(const fs::path& file, const fs::path& home) {
    constexpr std::string_view key = "XDG_DOCUMENTS_DIR=\"";
    std::ifstream in(file);
    std::optional<std::string> value;
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        const std::size_t close = line.find('"', start + key.size());
        // A line without its closing quote still replaces an earlier value, with an empty one that
        // absolute_folder then refuses.
        value = close == std::string::npos
                    ? std::string{}
                    : line.substr(start + key.size(), close - start - key.size());
    }
    if (!value) return std::nullopt;
    // $HOME counts only as a whole first component: "$HOME/Docs" is expanded, but "$HOMEWORK" is
    // left alone and then refused as not absolute.
    constexpr std::string_view home_prefix = "$HOME";
    if (value->compare(0, home_prefix.size(), home_prefix) == 0 &&
        (value->size() == home_prefix.size() || (*value)[home_prefix.size()] == '/'))
        *value = home.string() + value->substr(home_prefix.size());
    return absolute_folder(value);
}

}  // namespace

std::optional<std::string> process_environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

fs::path documents_folder(const EnvironmentLookup& environment) {
    if (auto folder = absolute_folder(environment("XDG_DOCUMENTS_DIR"))) return *folder;
    const std::optional<fs::path> home = absolute_folder(environment("HOME"));
    if (!home) return {};
    const fs::path config =
        absolute_folder(environment("XDG_CONFIG_HOME")).value_or(*home / ".config");
    if (auto folder = documents_line(config / "user-dirs.dirs", *home)) return *folder;
    return *home / "Documents";
}

fs::path user_drive_folder(const EnvironmentLookup& environment) {
    const fs::path documents = documents_folder(environment);
    // Appending to an empty path would give the relative "cgadraw", a folder under wherever the
    // program was started.
    return documents.empty() ? fs::path{} : documents / "cgadraw";
}

fs::path user_state_folder(const EnvironmentLookup& environment) {
    if (auto folder = absolute_folder(environment("XDG_STATE_HOME"))) return *folder / "cgadraw";
    const std::optional<fs::path> home = absolute_folder(environment("HOME"));
    return home ? *home / ".local" / "state" / "cgadraw" : fs::path{};
}

std::string folder_for_title(const fs::path& folder, const EnvironmentLookup& environment) {
    std::string text = folder.string();
    const std::optional<fs::path> home = absolute_folder(environment("HOME"));
    // With "/" as the home folder nothing is shortened.
    if (!home || *home == "/") return text;
    const std::string prefix = home->string();
    if (text == prefix) return "~";
    // The slash after the prefix keeps siblings apart: with the home "/home/u", "/home/u/pics"
    // becomes "~/pics" but "/home/u2" stays.
    if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 &&
        text[prefix.size()] == '/')
        return "~" + text.substr(prefix.size());
    return text;
}
