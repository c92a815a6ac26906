#pragma once
// The server's log: one line per event on stderr, "I"/"W"/"E" first. Secrets never go here.
#include <string_view>

namespace srv {
enum class LogLevel { info, warning, error };
void Log(LogLevel level, std::string_view line);
inline void LogInfo(std::string_view l) {
    Log(LogLevel::info, l);
}
inline void LogWarning(std::string_view l) {
    Log(LogLevel::warning, l);
}
inline void LogError(std::string_view l) {
    Log(LogLevel::error, l);
}
// Quiet mode for benchmarks and tests: info lines are dropped.
void SetLogQuiet(bool quiet);
}  // namespace srv
