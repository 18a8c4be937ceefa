#pragma once
// What a recovery copy holds, as read back from its file.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "recovery/recovery.h"

struct RecoveredDrawing {
    int display_mode = 1, link_count = 0;
    std::string vector_file_name;
    std::string came_from;           // the file last saved to or loaded from; empty: none
    std::vector<std::string> lines;  // the vector file's lines
    std::string text;                // the copy as its file holds it
};

// Nothing when there is no copy or it is not one (a copy that is no regular file, or too long
// to be one, is told and left alone).
std::optional<RecoveredDrawing> read_recovery_copy(const std::filesystem::path& file,
                                                   const RecoveryCopy& copy);

// The copies left by other runs that no running instance holds, for the folder's holder to
// offer after its own; each comes with the lock that keeps it while it is offered.
struct LeftCopy {
    std::filesystem::path file;
    std::shared_ptr<void> hold;
};
std::vector<LeftCopy> copies_left_beside(const RecoveryCopy& copy);
