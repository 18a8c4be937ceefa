#pragma once
// The benchmarks time a window from the command to its first presented video image: with
// CGADRAW_REPORT_FIRST_FRAME set in the environment, the window host says so on standard error
// once that image is presented.
void report_first_image();

// The line it writes.
extern const char* const first_image_line;
