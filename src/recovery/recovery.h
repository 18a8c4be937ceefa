#pragma once
// The recovery copy of the unsaved drawing: the session's lists, its deformation settings, the
// display mode and the colours, kept in a state folder and rewritten after every record, so
// that a run that is killed loses at most its last record.
#include <filesystem>
#include <string>

#include "session/program.h"

struct RecoveryCopy {
    std::filesystem::path file;
    std::string written;  // what the file holds now; empty: no file
};

// The copy kept in `folder` (made when first needed).
RecoveryCopy recovery_copy_in(const std::filesystem::path& folder);

// Rewrites the copy, atomically, when the session's lists or settings changed since the last
// write; a session with nothing drawn leaves no copy. A copy that cannot be written is tried
// again after the next change.
void keep_recovery_copy(const Session& s, RecoveryCopy& copy);
void discard_recovery_copy(RecoveryCopy& copy);

// Start-up, after the notice: a copy that a run left behind is offered in a window. Yes
// replays it as a load would and the drawing goes on from there; no discards it. True when the
// drawing was brought back.
bool offer_recovery(Program& p, RecoveryCopy& copy);
