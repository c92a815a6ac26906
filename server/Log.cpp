/*
 * Writes one UTC-stamped line to stderr per call; Log drops info lines while the atomic quiet flag
 * is set, and a mutex serialises the writes.
 */
#include "server/Log.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace srv {

namespace {
std::mutex gLogMutex;
std::atomic<bool> gQuiet{false};
}  // namespace

void SetLogQuiet(bool quiet) {
    gQuiet = quiet;
}

void Log(LogLevel level, std::string_view line) {
    if (level == LogLevel::info && gQuiet) return;
    const char tag = level == LogLevel::info ? 'I' : level == LogLevel::warning ? 'W' : 'E';
    char stamp[32];
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
    std::lock_guard lock(gLogMutex);
    // The precision bounds the read, since a string_view need not end in a zero byte.
    std::fprintf(stderr, "%c %s %.*s\n", tag, stamp, static_cast<int>(line.size()), line.data());
}

}  // namespace srv
