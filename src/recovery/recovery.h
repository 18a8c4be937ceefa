#pragma once
// The recovery copy of the unsaved drawing: the session's lists, its deformation settings, the
// display mode and the colours, kept in a state folder and rewritten after every record, so
// that a run that is killed loses at most its last record.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "session/program.h"

struct RecoveryCopy {
    std::filesystem::path file;  // empty: this run keeps no copy
    std::string written;         // what the file holds now; empty: no file
    // The lock that makes this run the copy's one writer, held as long as the copy is.
    std::shared_ptr<void> hold;
    // The run that holds the state folder itself, whose copy is the folder's main one.
    bool holds_folder = false;
    // One-line notices for the user (a copy kept elsewhere, a copy that cannot be written).
    std::function<void(const std::string&)> tell = [](const std::string&) {};
    bool failing = false;  // the last write failed and was told
    // Called after the file was written or removed, for a host that keeps it elsewhere too.
    std::function<void()> changed = [] {};
};

// The copy this run keeps in `folder` (made when first needed). The run that holds the
// folder keeps "unsaved-drawing"; a run started while another holds it keeps its own copy
// beside it ("unsaved-drawing-2", ...) or, with every place taken, none, and tells which.
// What killed writes left in the folder is cleared first.
RecoveryCopy claim_recovery_copy(const std::filesystem::path& folder,
                                 std::function<void(const std::string&)> tell);

// Rewrites the copy, atomically, when the session's lists or settings changed since the last
// write; lists with nothing drawn, or that equal the file they were last saved to or loaded
// from, leave no copy. A copy that cannot be written is told once and tried again after the
// next change.
void keep_recovery_copy(const Session& s, RecoveryCopy& copy);
void discard_recovery_copy(RecoveryCopy& copy);

// Start-up, after the notice: a copy that a run left behind, and that no running instance
// holds, is offered in a window naming the file it came from. Yes replays it as a load would
// and the drawing goes on from there; no discards it. True when the drawing was brought back.
bool offer_recovery(Program& p, RecoveryCopy& copy);
