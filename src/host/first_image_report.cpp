#include "host/first_image_report.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

const char* const first_image_line = "cgadraw: first frame presented\n";

void report_first_image() {
    static bool reported = false;
    if (reported) return;
    reported = true;
    if (!std::getenv("CGADRAW_REPORT_FIRST_FRAME")) return;
    // Straight to the descriptor: the reader takes its arrival as the moment.
    const ssize_t written = write(STDERR_FILENO, first_image_line, std::strlen(first_image_line));
    (void)written;
}
