#pragma once
// The performance targets and the table that sets each beside its measurement.
#include <map>
#include <string>
#include <vector>

struct Measured {
    bool present = false;
    double cpu_ms = 0, wall_ms = 0;
    std::map<std::string, double> counters;
    std::string error;
};

struct IdleResult {
    bool measured = false;
    double percent_of_core = 0;
    double wake_ups = -1;  // of the window's main thread in 2 s; -1: not counted
    std::string note;      // why it was not measured
};

// Runs bench/idle_cpu.sh on the window program (10 s under Xvfb, where present), waiting at
// "start" or at a "prompt"; or, for "page", bench/page_idle_cpu.py on the built page after its
// first key.
IdleResult measure_idle(const std::string& wait);
using IdleResults = std::map<std::string, IdleResult>;  // by wait

// Prints the table to standard output; false when a measured row missed its target or failed.
bool print_target_table(const std::map<std::string, Measured>& results,
                        const std::vector<std::string>& order, const IdleResults& idle);
