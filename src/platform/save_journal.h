#pragma once
// Files that one save writes together become visible together: a journal in their folder
// names every part before the first is renamed into place and goes once the last is, so a
// kill or a failed rename at any step leaves either every new part or every old one.
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/disk_io.h"

// Called before each step of writing files ("write", "flush", "keep old", "journal",
// "rename", "journal done"): tests stop there as a kill would, or fail the step.
using DiskStep = std::function<void(std::string_view step)>;

// Renames each finished (flushed) file over its target as one unit. A rename that fails puts
// every part renamed before it back as it was and raises the fault.
void replace_together(const std::vector<AtomicFile*>& files, const DiskStep& step);

// What saves that never finished left in the folder: a journal's saves are completed (rolled
// forward, or back when they had begun to be undone), then temporary files and kept old files
// that no running save holds are removed. Only names of the program's own forms are touched.
void clear_leftovers(const std::filesystem::path& folder);
