/*
 * Signs the device in to the game services and runs leaderboard and profile requests under the
 * resulting player token. Authenticate opens a session for the remembered account or creates one,
 * and can then fetch a server auth code. Later requests go through Authorized, which renews an
 * expired session once and repeats the request. The account id and key live in the saved state,
 * while the token, display name and code are held only in this object.
 */
#include "platform/online/GameServicesClient.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace plat {

using nlohmann::json;

namespace {
json Parse(const std::string& text) { return json::parse(text, nullptr, false); }
// Gives an empty string for a missing key, a value that isn't text, or a body that failed to
// parse, so callers need only test for empty.
std::string Text(const json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

// The auth code is an extra: once the session is open, sign-in reports true even if fetching the
// code fails. Callers that need the code must check it separately.
void GameServicesClient::Authenticate(std::function<void(bool)> done) {
    auto afterSession = [this, done](bool ok) {
        if (!ok || !config_.requestServerAuthCode) {
            done(ok);
            return;
        }
        FetchCode([done](bool) { done(true); });
    };
    // A session needs both the id and the key; if either is missing, a new account is made.
    if (!state_.playerId.empty() && !state_.deviceKey.empty()) OpenSession(afterSession);
    else CreateAccount(afterSession);
}

void GameServicesClient::OpenSession(std::function<void(bool)> done) {
    HttpRequest rq{"POST", "/games/v1/sessions",
                   json{{"playerId", state_.playerId}, {"deviceKey", state_.deviceKey}}.dump()};
    transport_.Send(rq, [this, done](const HttpResponse& r) {
        // Only these two answers give up the remembered account. An unreachable backend or another
        // error reports failure and leaves the saved id and key as they are, so a later sign-in
        // can still use them.
        if (r.status == 401 || r.status == 404) {
            // The backend no longer knows this device's account: make a new one.
            eng::Log::Warning("Game services: the remembered account was refused; making a new one");
            CreateAccount(done);
            return;
        }
        const json j = Parse(r.body);
        // A successful status without a token is still a failure, since later requests would have
        // nothing to present.
        if (!r.ok() || Text(j, "playerToken").empty()) {
            if (debugLog_) eng::Log::Info("Game services: sign-in failed (status {})", r.status);
            done(false);
            return;
        }
        playerToken_ = Text(j, "playerToken");
        displayName_ = Text(j, "displayName");
        done(true);
    });
}

void GameServicesClient::CreateAccount(std::function<void(bool)> done) {
    transport_.Send(HttpRequest{"POST", "/games/v1/accounts", "{}"}, [this, done](const HttpResponse& r) {
        const json j = Parse(r.body);
        // Exactly 201 is required here; another success status counts as failure and saves
        // nothing.
        if (r.status != 201 || Text(j, "playerToken").empty()) {
            if (debugLog_) eng::Log::Info("Game services: account creation failed (status {})", r.status);
            done(false);
            return;
        }
        state_.playerId = Text(j, "playerId");
        state_.deviceKey = Text(j, "deviceKey");
        // Saved before done runs, so the next start opens a session for this account instead of
        // creating another.
        store_.Save(state_);
        playerToken_ = Text(j, "playerToken");
        displayName_ = Text(j, "displayName");
        done(true);
    });
}

void GameServicesClient::FetchCode(std::function<void(bool)> done) {
    // Cleared first, so a failed fetch leaves no earlier code behind, and emptiness alone tells
    // the result below.
    serverAuthCode_.clear();
    Authorized(HttpRequest{"POST", "/games/v1/serverAuthCode", ""}, [this, done](const HttpResponse& r) {
        if (r.ok()) serverAuthCode_ = Text(Parse(r.body), "serverAuthCode");
        done(!serverAuthCode_.empty());
    });
}

// The token is set on every pass, so the repeat picks up the one OpenSession has just stored. The
// retried flag limits this to one repeat: a second 401 goes to the caller as it is.
void GameServicesClient::Authorized(HttpRequest request, HttpTransport::Completion done, bool retried) {
    request.bearer = playerToken_;
    transport_.Send(request, [this, request, done, retried](const HttpResponse& r) {
        // Without a player id there is no session to reopen, so the 401 is passed on.
        if (r.status != 401 || retried || state_.playerId.empty()) {
            done(r);
            return;
        }
        // This may end in CreateAccount if the remembered account is refused, and the repeat then
        // runs as the new player.
        OpenSession([this, request, done](bool ok) {
            if (!ok) {
                // The caller still gets one completion, in the form of the original refusal but
                // with an empty body.
                done(HttpResponse{401, ""});
                return;
            }
            Authorized(request, done, true);
        });
    });
}

// Sent once and not queued: if the backend is unreachable, done gets false and keeping the score
// is up to the caller.
void GameServicesClient::ReportScore(int64_t score, const std::string& board, std::function<void(bool)> done) {
    Authorized(HttpRequest{"POST", "/games/v1/leaderboards/" + board + "/scores", json{{"score", score}}.dump()},
               [done](const HttpResponse& r) { done(r.ok()); });
}

void GameServicesClient::LoadScores(const std::string& board, int count,
                                    std::function<void(bool, std::vector<PlatformScore>)> done) {
    Authorized(HttpRequest{"GET", "/games/v1/leaderboards/" + board + "/scores?maxResults=" + std::to_string(count), ""},
               [done](const HttpResponse& r) {
                   const json j = Parse(r.body);
                   std::vector<PlatformScore> scores;
                   // False means the request or its format failed; a valid but empty board gives
                   // true with an empty list.
                   if (!r.ok() || !j.is_object() || !j.contains("scores") || !j["scores"].is_array()) {
                       done(false, scores);
                       return;
                   }
                   for (const json& s : j["scores"]) {
                       if (!s.is_object() || !s.contains("rank") || !s.contains("value")) continue;
                       // A rank sent as "3" or 3.0 is not an integer here, so the entry is
                       // skipped. A missing playerId doesn't skip it and gives an empty id.
                       if (!s["rank"].is_number_integer() || !s["value"].is_number_integer()) continue;
                       scores.push_back({Text(s, "playerId"), s["rank"].get<int32_t>(), s["value"].get<int64_t>()});
                   }
                   done(true, std::move(scores));
               });
}

// Failure and "no such players" look the same to the caller: both give an empty list.
void GameServicesClient::LoadUsers(const std::vector<std::string>& ids,
                                   std::function<void(std::vector<PlatformProfile>)> done) {
    std::string list;
    for (const std::string& id : ids) {
        // Empty ids are left out along with their comma: "a", "", "b" becomes "a,b".
        if (id.empty()) continue;
        if (!list.empty()) list += ',';
        list += id;
    }
    Authorized(HttpRequest{"GET", "/games/v1/players?ids=" + list, ""}, [done](const HttpResponse& r) {
        const json j = Parse(r.body);
        std::vector<PlatformProfile> out;
        if (r.ok() && j.is_object() && j.contains("players") && j["players"].is_array())
            for (const json& p : j["players"]) out.push_back({Text(p, "playerId"), Text(p, "displayName")});
        done(std::move(out));
    });
}

}  // namespace plat
