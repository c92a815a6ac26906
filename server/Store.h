#pragma once
// Everything the server keeps, over one SQL pool (SQLite or PostgreSQL): game-services players and
// their one-time server codes, sign-in users and sessions, the all-time score boards, the
// "Leaderboards" documents and the weekly close. Every operation is one transaction.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/Sql.h"
#include "server/Wire.h"

namespace srv {

// How fast a player can honestly earn points: the most one tournament gives, over the shortest
// tournament. Increases of a total beyond the credit earned since the last accepted write (plus an
// offline allowance the document starts with) are clamped.
struct ScoreRules {
    int64_t tournamentScoreMax = 120;
    double shortestTournamentSeconds = 30.0;
    double timeScale = 1.0;  // test servers: autoplay runs faster than real time
    double offlineAllowanceTournaments = 20;
    double PerMillisecond() const {
        return tournamentScoreMax * timeScale / (shortestTournamentSeconds * 1000.0);
    }
    double Allowance() const { return tournamentScoreMax * offlineAllowanceTournaments; }
};

struct Player {
    std::string id;
    std::string displayName;
};

struct Session {
    std::string id;
    std::string userId;
    std::string refreshToken;  // returned to the client once; only its hash is stored
};

struct BoardScore {
    std::string playerId;
    int64_t rank = 0;
    int64_t value = 0;
};

struct Document {
    std::string id;
    nlohmann::ordered_json fields;
};

struct Device {
    std::string id;
    std::string token;  // the device's secret; only its hash is stored
};

enum class DeviceCheck { ok, unknown, wrongDevice };
enum class PushQueued { queued, unknownDevice, full };
enum class IngestResult { stored, duplicate, overQuota };

struct IngestLimits {
    int64_t bytesPerDeviceDay = 512 * 1024;
    int64_t eventsPerDeviceDay = 5000;
};

struct CloseResult {
    bool closed = false;  // false: this week was closed before, nothing changed
    int64_t ranked = 0;   // documents with points this week
    int64_t idle = 0;     // documents without points (moved down a tier)
};

class Store {
public:
    using Clock = std::function<int64_t()>;  // unix milliseconds
    Store(std::unique_ptr<SqlPool> pool, ScoreRules rules, Clock clock);

    // Creates the tables when missing; `baselineWeek` is recorded as closed on a fresh database so
    // the first scheduled close does not close a week the server never saw.
    void Migrate(int64_t baselineWeek);
    Dialect dialect() const { return pool_->dialect(); }
    int64_t Now() const { return clock_(); }

    // Game-services platform.
    Player CreatePlayer(const std::optional<std::string>& displayName, std::string& deviceKey);
    std::optional<Player> CheckDevice(const std::string& playerId, const std::string& deviceKey);
    std::vector<Player> GetPlayers(const std::vector<std::string>& ids);
    std::string IssueAuthCode(const std::string& playerId, int64_t lifetimeMs);
    // The player of an unexpired, unused code; the code is spent either way.
    std::optional<std::string> RedeemAuthCode(const std::string& code);
    // Keeps the best score; an increase beyond the earned credit is clamped. Returns the best.
    int64_t ReportScore(const std::string& board, const std::string& playerId, int64_t score);
    std::vector<BoardScore> TopScores(const std::string& board, int64_t count);

    // Sign-in service.
    std::string UserForPlayer(const std::string& playerId);
    std::optional<std::string> PlayerOfUser(const std::string& userId);
    Session CreateSession(const std::string& userId, int64_t lifetimeMs);
    // A new refresh token for a live one. A refresh token that was already rotated away ends its
    // session (it was copied).
    std::optional<Session> RotateRefresh(const std::string& refreshToken, int64_t lifetimeMs);
    bool SessionAlive(const std::string& sessionId, const std::string& userId);
    void EndSession(const std::string& sessionId);

    // Documents of "Leaderboards".
    std::optional<Document> GetDocument(const std::string& id);
    Document WriteDocument(const std::string& id, const DocumentWrite& w, bool replace);
    // The weekly query: the top `limit` documents by weeklyScore, as the JSON array of
    // {"id", "fields"} objects it answers with.
    std::string TopWeeklyJson(int64_t limit);

    // The weekly close of `week`, idempotent.
    CloseResult CloseWeek(int64_t week);
    bool IsWeekClosed(int64_t week);
    std::optional<int64_t> LastClosedWeek();

    // Push messaging.
    Device RegisterDevice(const std::string& platform);
    // ok: the token is this device's; wrongDevice: it is another device's.
    DeviceCheck CheckDeviceToken(const std::string& deviceId, const std::string& token);
    PushQueued QueuePush(const PushSend& message, int64_t maxPending, std::string& messageId);
    // The device's pending messages, oldest first; they count as delivered once returned.
    std::vector<nlohmann::ordered_json> TakePush(const std::string& deviceId, int64_t limit);

    // Analytics batches, stored per day of arrival (UTC); a batch sent twice is stored once.
    IngestResult IngestBatch(const std::string& deviceId, const AnalyticsBatch& batch, int64_t bytes,
                             const IngestLimits& limits);
    struct DaySummary {
        int64_t batches = 0, events = 0, devices = 0;
    };
    DaySummary AnalyticsDay(int64_t day);

    // Bot players named from `names`, up to `count` of them in all (existing ones are kept).
    int SeedDemoPlayers(int count, const std::vector<std::string>& names, const std::string& board,
                        uint64_t seed);

private:
    std::unique_ptr<SqlPool> pool_;
    ScoreRules rules_;
    Clock clock_;
};

}  // namespace srv
