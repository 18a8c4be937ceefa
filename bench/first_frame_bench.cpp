// The window from the command to its first presented frame, on a virtual X server started for
// the benchmark (Xvfb). Each iteration starts the cgadraw command afresh, as a user would.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "host/first_image_report.h"
#include "process_run.h"

namespace fs = std::filesystem;

namespace {

// An Xvfb server for the benchmark's lifetime; display() is empty when it could not start.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        // Xvfb writes its display number to descriptor 3 once it accepts clients.
        const Child child = spawn_reading_stderr({"/bin/sh", "-c",
                                                  "exec Xvfb -displayfd 3 -nolisten tcp "
                                                  "-screen 0 1280x1024x24 3>&2 2>/dev/null"},
                                                 {});
        pid_ = child.pid;
        if (child.error_pipe < 0) return;
        std::string number;
        char c = 0;
        pollfd wait{child.error_pipe, POLLIN, 0};
        while (poll(&wait, 1, 10000) == 1 && read(child.error_pipe, &c, 1) == 1 && c != '\n')
            number += c;
        close(child.error_pipe);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& display() const { return display_; }

  private:
    int pid_ = -1;
    std::string display_;
};

// Seconds from the spawn to the window host's report of its first frame; negative when it
// did not come within ten seconds.
double time_to_first_frame(const std::string& display, const fs::path& folder) {
    const auto start = std::chrono::steady_clock::now();
    Child child = spawn_reading_stderr(
        {CGADRAW_BINARY, "--drive", "A=" + folder.string(), "--home", CGADRAW_DATA_DIR},
        {"DISPLAY=" + display, "CGADRAW_REPORT_FIRST_FRAME=1"});
    std::string said;
    double seconds = -1;
    pollfd wait{child.error_pipe, POLLIN, 0};
    char chunk[256];
    while (child.error_pipe >= 0 && poll(&wait, 1, 10000) == 1) {
        const ssize_t n = read(child.error_pipe, chunk, sizeof chunk);
        if (n <= 0) break;
        said.append(chunk, static_cast<std::size_t>(n));
        if (said.find(first_image_line) != std::string::npos) {
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            seconds = took.count();
            break;
        }
    }
    end_child(child);
    return seconds;
}

void window_first_frame(benchmark::State& state) {
    static VirtualDisplay xvfb;
    if (xvfb.display().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const fs::path folder =
        fs::temp_directory_path() / ("cgadraw-window-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (auto _ : state) {
        const double seconds = time_to_first_frame(xvfb.display(), folder);
        if (seconds < 0) {
            state.SkipWithError("no first frame within 10 s");
            break;
        }
        state.SetIterationTime(seconds);
    }
    fs::remove_all(folder);
}
BENCHMARK(window_first_frame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
