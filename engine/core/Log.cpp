/*
 * Sends each log line to up to three places: stderr with colour tags stripped, a file with tags
 * kept, and the registered sinks. Formatted calls go through WriteFormatted, which renders the
 * text and hands it to Write. A single LogState behind one mutex holds the sinks, the file and the
 * console settings, and the sinks run only after that mutex is released. LogCapture is one such
 * sink, registered for as long as it lives.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

#include <fmt/format.h>

namespace eng {
namespace {

// Log lines may come from network workers too, so the sinks are guarded.
struct LogState {
    std::mutex mutex;
    std::map<int, Log::Sink> sinks;
    int nextToken = 1;
    std::ofstream file;
    bool console = true;
    LogLevel consoleMinimum = LogLevel::Info;
};

// Taken during static initialisation, i.e. before main: the prefix reads as time since start.
const std::chrono::steady_clock::time_point kStart = std::chrono::steady_clock::now();

LogState& State() {
    // Built on the first call, so a line logged from another file's static initialisation still
    // finds a constructed state.
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

bool IsTagName(std::string_view name) {
    static constexpr std::string_view kTags[] = {"color", "b", "i", "size", "u", "s"};
    for (auto tag : kTags)
        if (name == tag) return true;
    return false;
}

}  // namespace

double Log::SecondsSinceStart() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kStart).count();
}

void Log::Write(LogLevel level, std::string_view text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[%8.3f] ", SecondsSinceStart());
    std::map<int, Sink> sinks;
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // The minimum level filters the console only; the file and the sinks receive every level.
        if (s.console && level >= s.consoleMinimum) {
            thread_local std::string stripped;  // keeps its storage from line to line
            stripped.clear();
            AppendStripped(text, stripped);
            std::fprintf(stderr, "%s[%s] %s\n", stamp, LevelName(level), stripped.c_str());
        }
        if (s.file.is_open()) {
            s.file << stamp << '[' << LevelName(level) << "] " << text << '\n';
            // Flushed line by line, so what was logged just before an abort has already left the
            // stream's buffer.
            s.file.flush();
        }
        if (!s.sinks.empty()) sinks = s.sinks;  // copied: a sink may add or remove sinks
    }
    if (sinks.empty()) return;
    const LogLine line{level, std::string(text)};
    // Runs without the lock, so a sink may itself log or call AddSink without deadlocking on the
    // mutex. The map orders sinks by token, so they are called in the order they were added.
    for (auto& [token, sink] : sinks) sink(line);
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
    thread_local fmt::memory_buffer buffer;
    // A sink that logs in turn gets a buffer of its own: this one is still being written.
    thread_local int depth = 0;
    // Above zero, this thread is already inside the Write below, whose text points into the
    // buffer; clearing it here would corrupt the outer line.
    if (depth > 0) {
        Write(level, fmt::vformat(format, args));
        return;
    }
    struct Depth {
        int& d;
        explicit Depth(int& d) : d(d) { ++d; }
        // Runs on an exception too; otherwise the depth would stay raised and later lines on this
        // thread would all take the allocating path.
        ~Depth() { --d; }
    } inUse(depth);
    buffer.clear();
    fmt::vformat_to(std::back_inserter(buffer), format, args);
    Write(level, std::string_view(buffer.data(), buffer.size()));
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Tokens count up from 1 and are not handed out again on removal, so erasing an old token
    // cannot remove a newer sink.
    int token = s.nextToken++;
    s.sinks.emplace(token, std::move(sink));
    return token;
}

void Log::RemoveSink(int token) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(token);
}

bool Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Log::SetConsole(bool on, LogLevel minimum) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = on;
    s.consoleMinimum = minimum;
}

std::string Log::StripTags(std::string_view text) {
    std::string out;
    AppendStripped(text, out);
    return out;
}

void Log::AppendStripped(std::string_view text, std::string& out) {
    out.reserve(out.size() + text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view inner = text.substr(i + 1, close - i - 1);
                if (!inner.empty() && inner[0] == '/') inner.remove_prefix(1);
                // With no '=' the whole of inner is the name: "color=lime" gives "color", and "/b"
                // has already become "b".
                std::string_view name = inner.substr(0, inner.find('='));
                if (IsTagName(name)) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Reached for plain characters, an unclosed '<' and unknown tags. Only one character is
        // copied, so a tag starting inside the rejected span is still found: "<<b>x" becomes "<x".
        out.push_back(text[i++]);
    }
}

LogCapture::LogCapture() {
    token_ = Log::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { Log::RemoveSink(token_); }

bool LogCapture::Contains(std::string_view fragment, LogLevel level) const {
    for (auto& l : lines_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (auto& l : lines_) n += l.level == level;
    return n;
}

}  // namespace eng
