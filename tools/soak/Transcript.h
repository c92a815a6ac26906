#pragma once
// What a run leaves behind, in forms that compare byte for byte: the transcript (the lines
// autoplay prints: tournaments, shop visits, watchdog reports; the store at the end, the analytics logs
// without their wall-clock fields), the store itself, and the trace of store writes the game keeps with
// --store-trace.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace soak {

struct StoreRow {
    int type = 0;  // 0: integer, 1: text (the store's own type column)
    std::string value;
    bool operator==(const StoreRow&) const = default;
};
using StoreState = std::map<std::string, StoreRow>;

// Opens a profile store file as the game would and reads every row; nullopt (and why, in error)
// when it cannot be opened, fails its integrity check or lacks the profile table.
std::optional<StoreState> ReadStore(const std::filesystem::path& file, std::string* error = nullptr);

// The transcript of a run whose data folder is dir and whose output was out.
std::string Transcript(const std::filesystem::path& dir, const std::string& out);

struct TraceWrite {
    enum class Kind { Int, Text, Delete, DeleteAll } kind = Kind::Int;
    std::string key, value;
};
// The game's store trace (game/main.cpp writes it): one write per line.
std::vector<TraceWrite> ReadTrace(const std::filesystem::path& file);
// The store a fresh folder holds after the first n writes of a trace.
StoreState Replay(const std::vector<TraceWrite>& trace, size_t n);
// The smallest n for which the store after n writes of the trace equals state; nullopt if none
// (a write lost, torn or made that the game never made).
std::optional<size_t> MatchingPrefix(const std::vector<TraceWrite>& trace, const StoreState& state);

}  // namespace soak
