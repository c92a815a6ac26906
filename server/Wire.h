#pragma once
// The request bodies the server accepts, parsed and checked before anything touches the store.
// Every parser refuses unknown fields, wrong types and values out of range with a WireError that
// becomes a 4xx answer; nothing is written for a refused body.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace srv {

struct WireError {
    int status = 400;
    std::string code;     // machine-readable: malformed_json, unknown_field, wrong_type, ...
    std::string message;  // for people; names the field
};

inline constexpr std::size_t kMaxBodyBytes = 16 * 1024;  // every JSON body
inline constexpr std::size_t kMaxNameBytes = 64;         // playerName and display names
inline constexpr std::size_t kMaxCostumeIds = 8;
inline constexpr int64_t kMaxCostumeId = 999;
inline constexpr int64_t kMaxScore = 1'000'000'000'000;  // well inside a double's exact integers
inline constexpr int64_t kDefaultTier = 10;

// The fields of a "Leaderboards" document a client may write (each present or not).
struct DocumentWrite {
    std::optional<std::string> playerName;
    std::optional<int64_t> weeklyTier;
    std::optional<int64_t> weeklyScore;
    std::optional<int64_t> allTimeScore;
    std::optional<std::vector<int64_t>> costumeIDs;
    std::optional<bool> isWeeklyReset;  // only ever false
};

// Body {"fields": {...}} of a replace or merge.
std::variant<DocumentWrite, WireError> ParseDocumentWrite(std::string_view body);

struct AccountCreate {
    std::optional<std::string> displayName;
};
std::variant<AccountCreate, WireError> ParseAccountCreate(std::string_view body);

struct DeviceSignIn {
    std::string playerId;
    std::string deviceKey;
};
std::variant<DeviceSignIn, WireError> ParseDeviceSignIn(std::string_view body);

struct ScoreReport {
    int64_t score = 0;
};
std::variant<ScoreReport, WireError> ParseScoreReport(std::string_view body);

// {"grantType": "gameServicesCode", "code": …} or {"grantType": "refreshToken", "refreshToken": …}
struct TokenGrant {
    bool refresh = false;
    std::string secret;  // the code or the refresh token
};
std::variant<TokenGrant, WireError> ParseTokenGrant(std::string_view body);

// Push messaging: a device registers, an operator sends, the device reads its queue.
struct DeviceRegister {
    std::string platform;  // android, ios, web, desktop
};
std::variant<DeviceRegister, WireError> ParseDeviceRegister(std::string_view body);

inline constexpr std::size_t kMaxPushTitleBytes = 128;
inline constexpr std::size_t kMaxPushBodyBytes = 1024;
inline constexpr std::size_t kMaxPushDataBytes = 2048;
struct PushSend {
    std::string deviceId;
    std::string from;
    std::string title;
    std::string body;
    std::string dataJson;  // an object of texts, "{}" when absent
};
std::variant<PushSend, WireError> ParsePushSend(std::string_view body);

// One line of the game's analytics queue:
//   {"batch": n, "ts": unix s, "events": [{"name": …, "params": [{"name", "type", "value"}]}]}
inline constexpr std::size_t kMaxBatchEvents = 100;
inline constexpr std::size_t kMaxEventParams = 25;
inline constexpr std::size_t kMaxAnalyticsText = 256;
struct AnalyticsBatch {
    int64_t batch = 0;
    int64_t ts = 0;
    std::size_t events = 0;
    std::string eventsJson;  // the events, re-serialised from what was checked
};
std::variant<AnalyticsBatch, WireError> ParseAnalyticsBatch(std::string_view body);

// A display text: valid UTF-8 (checked by the JSON reader), no control characters, bounded size.
bool IsCleanName(std::string_view s, std::size_t maxBytes);
// Ids and opaque secrets: [A-Za-z0-9_-], 1..maxBytes.
bool IsToken(std::string_view s, std::size_t maxBytes);

}  // namespace srv
