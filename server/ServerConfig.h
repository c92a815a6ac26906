#pragma once
// Settings of one partyserver process (command line, see main.cpp and docs/server.md).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "server/Store.h"

namespace srv {

struct ServerConfig {
    std::string host = "127.0.0.1";
    int port = 8470;  // 0: any free port (written to portFile when given)
    std::string portFile;
    std::string dataDir;       // holds the SQLite file and the token key
    std::string db;            // "" = <dataDir>/partyserver.db; "postgres://…" for PostgreSQL
    std::string keyFile;       // "" = <dataDir>/token.key
    std::string adminKeyFile;  // "" = <dataDir>/admin.key: the bearer key of operator calls (sending push)
    std::string contentDir;    // the game's content (score rules, opponent names)
    std::string boardId = "PGALLTIME000000001";  // the all-time board's identifier
    std::string corsOrigin = "*";
    int threads = 8;
    ScoreRules rules;
    int closeWeekday = 1;  // 1 = Monday … 7 = Sunday, UTC
    int closeHour = 0;     // 0 … 23, UTC
    double scheduleCheckSeconds = 30;
    bool schedule = true;  // run the weekly close from this process
    int demoPlayers = 0;
    int64_t boardCacheMs = 1000;   // the weekly top-50 answer is shared this long (0: never)
    int64_t pushMaxPending = 100;  // messages waiting per device
    IngestLimits ingest;
    int64_t playerTokenSeconds = 3600;
    int64_t idTokenSeconds = 3600;
    int64_t refreshTokenSeconds = 30 * 24 * 3600;
    int64_t authCodeSeconds = 300;
    std::function<int64_t()> clock;  // unix ms; the wall clock when empty (tests inject one)
};

// The week that contains `nowMs`: weeks start at the configured weekday and hour (UTC).
int64_t WeekIndex(int64_t nowMs, int closeWeekday, int closeHour);

// The default data folder: $XDG_DATA_HOME or ~/.local/share, then SmallStudio/PartyServer.
std::string DefaultDataDir();
// The content folder: explicit, PG_CONTENT_DIR, $PG_SOURCE_DIR/content, beside or above the
// executable, ./content. Empty when none has AINames.csv.
std::string FindContentDir(const std::string& explicitDir, const std::string& exePath);
// Reads content/economy/tournament.json (the game's tournament economy) into the rules (throws on a missing or bad file).
void LoadScoreRules(const std::string& contentDir, ScoreRules& rules);
// Names from content/AINames.csv, one per record.
std::vector<std::string> LoadOpponentNames(const std::string& contentDir);
// A key file (token or admin key) in `path`: made on first use (32 random bytes, mode 0600), read afterwards.
std::string LoadOrCreateKey(const std::string& path);

}  // namespace srv
