#pragma once
// The benchmarks time a window from the command to its first presented frame: with
// CGADRAW_REPORT_FIRST_FRAME set in the environment, the window host says so on standard error
// once that frame is presented.
void report_first_frame();

// The line it writes.
extern const char* const first_frame_line;
