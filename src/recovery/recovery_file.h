#pragma once
// What a recovery copy holds, as read back from its file.
#include <optional>
#include <string>
#include <vector>

#include "recovery/recovery.h"

struct RecoveredDrawing {
    float display_mode = 1, link_count = 0;
    std::string vector_file_name;
    std::vector<std::string> lines;  // the vector file's lines
};

// Nothing when there is no copy or it is not one.
std::optional<RecoveredDrawing> read_recovery_copy(const RecoveryCopy& copy);
