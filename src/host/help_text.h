#pragma once
// What --help prints after the usage lines: each option, what it does and its default.
extern const char* const host_help;
