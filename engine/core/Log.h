#pragma once
// The engine's log: three levels, colour tags kept in the log file and stripped on the console,
// and sinks that tests can attach to read every line in order. Console and file lines start with
// the seconds since the process started ("[   1.234] [info] ..."), so start-up and scene loads
// can be timed from any log.
#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;  // as logged, rich-text colour tags included
};

class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> f, Args&&... args) {
        WriteFormatted(LogLevel::Info, fmt::string_view(f), fmt::make_format_args(args...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        WriteFormatted(LogLevel::Warning, fmt::string_view(f), fmt::make_format_args(args...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> f, Args&&... args) {
        WriteFormatted(LogLevel::Error, fmt::string_view(f), fmt::make_format_args(args...));
    }

    // Adds a sink called for every line; returns a token for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    // Appends every line (tags kept) to this file; an empty path closes it. Returns false if it cannot open.
    static bool SetFile(const std::string& path);
    // Console output (stderr, tags stripped) on or off; on by default, at Info level and above.
    static void SetConsole(bool on, LogLevel minimum = LogLevel::Info);

    // Wall-clock seconds since the process started (the lines' prefix).
    static double SecondsSinceStart();

    // "<color=lime>ok</color> <b>x</b>" -> "ok x": removes rich-text tags, keeps everything else.
    static std::string StripTags(std::string_view text);

private:
    // Formats into a buffer kept by the thread, so a line logged during play allocates nothing
    // (unless a sink, as in tests, keeps a copy).
    static void WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);
    static void AppendStripped(std::string_view text, std::string& out);
};

// Records every log line while alive; tests assert on the sequence.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view fragment, LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    int Count(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    int token_;
};

}  // namespace eng
