/*
 * Locates the data folders from the executable's own path, which Linux gives as the link
 * /proc/self/exe.
 */
#include "host/data_folder.h"

namespace fs = std::filesystem;

std::vector<fs::path> data_folder_candidates(const fs::path& executable,
                                             const fs::path& installed) {
    // Without this, an unknown executable would yield paths relative to the current folder.
    if (executable.empty()) return {};
    const fs::path folder = executable.parent_path();
    return {(folder / installed).lexically_normal(), folder / build_tree_data_link};
}

fs::path running_executable() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self;
}
