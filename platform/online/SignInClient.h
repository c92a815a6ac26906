#pragma once
// The sign-in service: a user entered with a game-services server code, remembered across runs by
// its refresh token; short-lived id tokens for the document database, renewed when they run out.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "platform/online/HttpTransport.h"
#include "platform/online/KitStore.h"

namespace plat {

class SignInClient {
public:
    // The longest id-token lifetime taken from an answer (a day); longer ones are held to it.
    static constexpr int64_t kLongestTokenSeconds = 24 * 3600;

    SignInClient(HttpTransport& transport, KitStore& store, KitState& state)
        : transport_(transport), store_(store), state_(state) {}

    // Raised when the current user appears or goes (on the main thread).
    eng::Event<> StateChanged;

    // The current user's id (a user remembered from an earlier run counts), or none.
    std::optional<std::string> currentUserId() const;
    // When the id token in hand runs out (renewal starts a minute before).
    std::chrono::steady_clock::time_point idTokenExpiry() const { return idExpiry_; }
    // Exchanges a game-services server code; done(success, error text).
    void SignInWithGameServicesCode(const std::string& code, std::function<void(bool, std::string)> done);
    // Anonymous and e-mail accounts are not offered by this backend: done(false, reason).
    void SignInAnonymously(std::function<void(bool, std::string)> done);
    void SignInWithEmail(const std::string& email, const std::string& password,
                         std::function<void(bool, std::string)> done);
    // Ends the session here and on the backend.
    void SignOut();

    // Sends with a valid id token (renewing it first when needed); a 401 renews once and resends.
    // Without a user the request still goes, unauthenticated, and the backend refuses it.
    void Authorized(HttpRequest request, HttpTransport::Completion done, bool retried = false);

private:
    void Refresh(std::function<void(bool)> done);
    bool Accept(const HttpResponse& r);
    void Forget();

    HttpTransport& transport_;
    KitStore& store_;
    KitState& state_;
    std::string idToken_;
    std::chrono::steady_clock::time_point idExpiry_{};
    // Callers waiting for the one renewal in flight (a refresh token works once: a second use
    // with the same token would end the session).
    std::vector<std::function<void(bool)>> refreshWaiters_;
};

}  // namespace plat
