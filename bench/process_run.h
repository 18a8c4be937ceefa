#pragma once
// Runs a program as a child process, as a user's shell would, for the whole-process rows.
#include <string>
#include <vector>

struct ProcessRun {
    bool ok = false;     // started and ended with status 0
    double seconds = 0;  // wall time from the spawn to its end
    long peak_kib = 0;   // the child's peak resident set
};

// Standard output and error go to /dev/null. The child starts in `folder` when one is given.
ProcessRun run_process(const std::vector<std::string>& args, const std::string& folder = "");

// A child whose standard error is a pipe the caller reads; the other descriptors are as for
// run_process. Extra environment entries ("NAME=value") are added to this process's own.
struct Child {
    int pid = -1;
    int error_pipe = -1;
};
Child spawn_reading_stderr(const std::vector<std::string>& args,
                           const std::vector<std::string>& environment);

// Kills the child and waits for it.
void end_child(Child& child);
