#pragma once
// Runs the shipped game as a child process (no shell: each argument is passed as it is), with the
// headless drivers set, and reports how it ended, what it printed and its peak memory.
#include <string>
#include <vector>

namespace soak {

struct GameRun {
    int exitCode = -1;     // the exit code, or -1 when a signal ended it
    int signal = 0;        // the signal that ended it (SIGKILL for a kill we injected)
    std::string out;       // stdout and stderr, in order
    long peakRssKb = 0;    // peak resident memory of the process
    double seconds = 0.0;  // wall time
};

GameRun RunGame(const std::string& binary, const std::vector<std::string>& args);

// Lines of a run's output or log that report a fault: sanitizer reports, "[error]" log lines,
// watchdog reports. Empty when the run is clean.
std::vector<std::string> FaultLines(const std::string& text);

}  // namespace soak
