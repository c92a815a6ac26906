/*
 * Reduces a finished run to text and maps that can be compared. The transcript joins the printed
 * lines, the rows of the store and the two analytics logs, leaving out what depends on the clock.
 * The trace side reads the recorded writes back and applies them to an empty map one at a time,
 * giving the same StoreState that the database reader gives, so a store on disk can be matched
 * against a point in its own history.
 */
#include "tools/soak/Transcript.h"

#include <fstream>
#include <sstream>

#include <sqlite3.h>
#include <nlohmann/json.hpp>

namespace soak {
namespace fs = std::filesystem;

std::optional<StoreState> ReadStore(const fs::path& file, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<StoreState> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!fs::exists(file)) return fail("no store file");
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is never made here. Write access lets SQLite
    // recover a journal left behind by a killed process.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite hands out a handle even when opening fails, and it must still be closed.
        sqlite3_close(db);
        return fail("cannot open");
    }
    StoreState state;
    std::string check;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        check = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    if (check != "ok") {
        sqlite3_close(db);
        return fail("integrity check: " + check);
    }
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs ORDER BY key", -1, &stmt, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return fail("no profile table");
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        // The text is copied into the map because SQLite's pointers last only until the next step.
        // Integers are read as text as well, which is how the trace holds them.
        state[key ? key : ""] = {sqlite3_column_int(stmt, 1), value ? value : ""};
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return state;
}

namespace {

// Keeps a row on one line and its tabs as separators only, whatever the key or value contains.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash is consumed together with the character after it, so an escaped backslash
        // followed by 't' stays a backslash and a 't' and does not become a tab. A lone backslash
        // at the end is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    }
    return out;
}

// A JSON-lines file with its wall-clock field ("ts") taken out of every line.
void AppendWithoutClock(std::ostream& out, const fs::path& file) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        auto json = nlohmann::json::parse(line, nullptr, false);
        if (json.is_object()) json.erase("ts");
        // dump() writes object keys in sorted order and without spacing, so only the content of a
        // line counts. A line that won't parse is kept, marked, so that it still shows in a
        // comparison.
        out << (json.is_discarded() ? "unreadable: " + line : json.dump()) << '\n';
    }
}

}  // namespace

std::string Transcript(const fs::path& dir, const std::string& out) {
    std::ostringstream t;
    t << "--- lines\n";
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '[')
            t << line << '\n';  // what autoplay prints; log lines start with their clock
    t << "--- store\n";
    std::string error;
    if (auto store = ReadStore(dir / "prefs.db", &error))
        for (const auto& [key, row] : *store)
            t << Escape(key) << '\t' << row.type << '\t' << Escape(row.value) << '\n';
    else
        t << "unreadable: " << error << '\n';
    t << "--- analytics events\n";
    AppendWithoutClock(t, dir / "analytics_events.jsonl");
    t << "--- analytics queue\n";
    AppendWithoutClock(t, dir / "analytics_queue.jsonl");
    return t.str();
}

std::vector<TraceWrite> ReadTrace(const fs::path& file) {
    std::vector<TraceWrite> trace;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::stringstream s(line);
        // getline yields no cell after a final tab, so a text write with an empty value arrives as
        // two cells.
        for (std::string cell; std::getline(s, cell, '\t');) cells.push_back(cell);
        TraceWrite w;
        if (cells.size() == 3 && (cells[0] == "int" || cells[0] == "text")) {
            w.kind = cells[0] == "int" ? TraceWrite::Kind::Int : TraceWrite::Kind::Text;
            w.key = Unescape(cells[1]);
            w.value = Unescape(cells[2]);
        } else if (cells.size() == 2 && cells[0] == "text") {  // an empty text
            w.kind = TraceWrite::Kind::Text;
            w.key = Unescape(cells[1]);
        } else if (cells.size() == 2 && cells[0] == "delete") {
            w.kind = TraceWrite::Kind::Delete;
            w.key = Unescape(cells[1]);
        } else if (line == "delete_all") {
            w.kind = TraceWrite::Kind::DeleteAll;
        } else {
            continue;
        }
        trace.push_back(std::move(w));
    }
    return trace;
}

namespace {
// The type numbers 0 and 1 must equal those in the store's type column, or no replayed state would
// compare equal to a real one.
void Apply(StoreState& state, const TraceWrite& w) {
    switch (w.kind) {
        case TraceWrite::Kind::Int:
            state[w.key] = {0, w.value};
            break;
        case TraceWrite::Kind::Text:
            state[w.key] = {1, w.value};
            break;
        case TraceWrite::Kind::Delete:
            state.erase(w.key);
            break;
        case TraceWrite::Kind::DeleteAll:
            state.clear();
            break;
    }
}
}  // namespace

StoreState Replay(const std::vector<TraceWrite>& trace, size_t n) {
    StoreState state;
    for (size_t i = 0; i < n && i < trace.size(); ++i) Apply(state, trace[i]);
    return state;
}

// Carries one state forward and compares after each write, so the earliest match wins: for set
// a=1, delete a, set a=1, a store holding only a=1 gives 1, not 3. An empty store gives 0.
std::optional<size_t> MatchingPrefix(const std::vector<TraceWrite>& trace, const StoreState& state) {
    StoreState replay;
    if (replay == state) return 0;
    for (size_t i = 0; i < trace.size(); ++i) {
        Apply(replay, trace[i]);
        if (replay == state) return i + 1;
    }
    return std::nullopt;
}

}  // namespace soak
