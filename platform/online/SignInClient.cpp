/*
 * Holds the user's session: a stored user id and refresh token, and an id token kept only in
 * memory. Accept is the one way in for new tokens, both from a server code and from a renewal, and
 * Forget clears them all. Authorized puts the id token on a request and goes through Refresh first
 * when that token is missing or out of date, so after a restart the first such request of a
 * remembered user triggers a renewal.
 */
#include "platform/online/SignInClient.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace plat {

using nlohmann::json;

namespace {
std::string Text(const json& j, const char* key) {
    if (!j.is_object()) return {};
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Prefers the service's own code: an error code "expired" with status 401 reads "expired (401)",
// while a 500 without one reads "status 500".
std::string ErrorOf(const HttpResponse& r) {
    if (r.status == 0) return "no answer from the sign-in service";
    const json j = json::parse(r.body, nullptr, false);
    if (j.is_object() && j.contains("error") && j["error"].is_object())
        return Text(j["error"], "code") + " (" + std::to_string(r.status) + ")";
    return "status " + std::to_string(r.status);
}
}  // namespace

std::optional<std::string> SignInClient::currentUserId() const {
    if (state_.userId.empty() || state_.refreshToken.empty()) return std::nullopt;
    return state_.userId;
}

// Changes nothing unless the answer succeeded and holds both an id token and a user id. The
// refresh token is replaced along with them, since the one just used can't serve again.
bool SignInClient::Accept(const HttpResponse& r) {
    const json j = json::parse(r.body, nullptr, false);
    if (!r.ok() || Text(j, "idToken").empty() || Text(j, "userId").empty()) return false;
    state_.userId = Text(j, "userId");
    state_.refreshToken = Text(j, "refreshToken");
    idToken_ = Text(j, "idToken");
    // A missing or non-integer lifetime counts as 3600, which puts the expiry 3540 seconds from
    // now. A lifetime of 30 gives 1 second, and 200000 is first held to 86400.
    int64_t seconds = j.contains("expiresIn") && j["expiresIn"].is_number_integer() ? j["expiresIn"].get<int64_t>() : 3600;
    // A lifetime outside what any token has (negative, or beyond a day) is the answer's fault: it
    // is held to that range, so the expiry stays a time the clock can hold.
    seconds = std::clamp<int64_t>(seconds, 0, kLongestTokenSeconds);
    // Renew a minute early so a token never runs out on its way.
    idExpiry_ = std::chrono::steady_clock::now() + std::chrono::seconds(std::max<int64_t>(seconds - 60, 1));
    store_.Save(state_);
    return true;
}

void SignInClient::Forget() {
    // Taken before the fields are cleared, so the event is raised only when there was a user to
    // lose.
    const bool had = currentUserId().has_value();
    state_.userId.clear();
    state_.refreshToken.clear();
    idToken_.clear();
    store_.Save(state_);
    if (had) StateChanged.Invoke();
}

void SignInClient::SignInWithGameServicesCode(const std::string& code, std::function<void(bool, std::string)> done) {
    HttpRequest rq{"POST", "/auth/v1/token", json{{"grantType", "gameServicesCode"}, {"code", code}}.dump()};
    transport_.Send(rq, [this, done](const HttpResponse& r) {
        if (!Accept(r)) {
            done(false, ErrorOf(r));
            return;
        }
        done(true, {});
        StateChanged.Invoke();
    });
}

void SignInClient::SignInAnonymously(std::function<void(bool, std::string)> done) {
    done(false, "anonymous accounts are not offered");
}

void SignInClient::SignInWithEmail(const std::string&, const std::string&, std::function<void(bool, std::string)> done) {
    done(false, "e-mail accounts are not offered");
}

void SignInClient::SignOut() {
    // Has to come before Forget, which clears the id token this request carries.
    if (!idToken_.empty()) transport_.Send(HttpRequest{"POST", "/auth/v1/signOut", "", idToken_}, [](const HttpResponse&) {});
    Forget();
}

void SignInClient::Refresh(std::function<void(bool)> done) {
    if (state_.refreshToken.empty()) {
        done(false);
        return;
    }
    refreshWaiters_.push_back(std::move(done));
    // The first caller sends the renewal; later ones only queue and share its result.
    if (refreshWaiters_.size() > 1) return;
    HttpRequest rq{"POST", "/auth/v1/token", json{{"grantType", "refreshToken"}, {"refreshToken", state_.refreshToken}}.dump()};
    transport_.Send(rq, [this](const HttpResponse& r) {
        const bool ok = Accept(r);
        // Only a refusal ends the session. With no answer (0) or a 500 the refresh token is kept,
        // and a later request can try again.
        if (!ok && (r.status == 401 || r.status == 400)) {
            eng::Log::Warning("Sign-in: the remembered session has ended ({})", ErrorOf(r));
            Forget();
        }
        // The list is emptied before the callbacks run, so one that asks for another renewal
        // starts a new request instead of changing the list being walked.
        auto waiters = std::move(refreshWaiters_);
        refreshWaiters_.clear();
        for (auto& w : waiters) w(ok);
    });
}

void SignInClient::Authorized(HttpRequest request, HttpTransport::Completion done, bool retried) {
    const bool fresh = !idToken_.empty() && std::chrono::steady_clock::now() < idExpiry_;
    if (!fresh && !state_.refreshToken.empty()) {
        Refresh([this, request, done, retried](bool ok) {
            if (!ok) {
                // After a refusal Forget has cleared both tokens, and the caller gets 401.
                // Otherwise the user is still remembered and the caller gets 0, as for a backend
                // that didn't answer.
                done(HttpResponse{idToken_.empty() && state_.refreshToken.empty() ? 401 : 0, ""});
                return;
            }
            Authorized(request, done, retried);
        });
        return;
    }
    request.bearer = idToken_;
    transport_.Send(request, [this, request, done, retried](const HttpResponse& r) {
        if (r.status == 401 && !retried && !state_.refreshToken.empty()) {
            // An empty id token is never fresh, so the call below has to renew before it resends;
            // passing true keeps a second 401 from starting another round.
            idToken_.clear();
            Authorized(request, done, true);
            return;
        }
        done(r);
    });
}

}  // namespace plat
