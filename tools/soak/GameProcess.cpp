/*
 * Starts a program with fork and execv, drains its output through one pipe until end of file, and
 * then reaps it for its status and resource usage. Reading comes before waiting, because a child
 * that fills the pipe blocks until someone reads. FaultLines is a separate text filter that
 * callers apply to the captured output or to a log.
 */
#include "tools/soak/GameProcess.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <sstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace soak {

GameRun RunGame(const std::string& binary, const std::vector<std::string>& args) {
    GameRun run;
    int pipeFds[2];
    // Close-on-exec keeps a child started at the same time by another thread from holding this
    // pipe open, which would delay end of file here. The dup2 copies in the child do not inherit
    // the flag.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        return run;
    }
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        // The final 0 leaves a value already set in the environment in place.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(binary.c_str()));
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    // The parent has to drop its own write end, or read would never report end of file.
    close(pipeFds[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        run.out.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakRssKb = usage.ru_maxrss;
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

std::vector<std::string> FaultLines(const std::string& text) {
    static const char* const kFaults[] = {"[error]",
                                          "ERROR: AddressSanitizer",
                                          "ERROR: LeakSanitizer",
                                          "runtime error:",
                                          "watchdog:",
                                          "SUMMARY: AddressSanitizer",
                                          "SUMMARY: UndefinedBehaviorSanitizer"};
    std::vector<std::string> faults;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        for (const char* f : kFaults)
            if (line.find(f) != std::string::npos) {
                // A line that matches several patterns is listed once.
                faults.push_back(line);
                break;
            }
    return faults;
}

}  // namespace soak
