#pragma once
// The game-services platform: this device's player account (made on first use, remembered),
// its display name, a one-time server authorization code for the sign-in service, and the
// platform's all-time score board with the players' profiles.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/online/HttpTransport.h"
#include "platform/online/KitStore.h"

namespace plat {

struct GameServicesConfig {
    bool requestServerAuthCode = false;  // fetch a server code at every sign-in
    bool forceRefresh = false;           // unused by this backend; kept for the client's shape
};

struct PlatformScore {
    std::string playerId;
    int32_t rank = 0;  // 1 = first
    int64_t value = 0;
};

struct PlatformProfile {
    std::string playerId, displayName;
};

class GameServicesClient {
public:
    GameServicesClient(HttpTransport& transport, KitStore& store, KitState& state)
        : transport_(transport), store_(store), state_(state) {}

    void Initialize(const GameServicesConfig& config) { config_ = config; }
    void SetDebugLog(bool on) { debugLog_ = on; }
    void Activate() { active_ = true; }
    bool active() const { return active_; }

    // Signs the local user in (making the device's account on first use); done(success).
    void Authenticate(std::function<void(bool)> done);
    bool authenticated() const { return !playerToken_.empty(); }
    const std::string& localUserId() const { return state_.playerId; }
    const std::string& localUserName() const { return displayName_; }
    // The code fetched at the last sign-in ("" when none was asked for or obtained).
    const std::string& GetServerAuthCode() const { return serverAuthCode_; }

    // Reports a total to a board; done(success).
    void ReportScore(int64_t score, const std::string& board, std::function<void(bool)> done);
    // The top `count` scores; done(valid, scores).
    void LoadScores(const std::string& board, int count,
                    std::function<void(bool, std::vector<PlatformScore>)> done);
    // Display names of these players (the ones found).
    void LoadUsers(const std::vector<std::string>& ids, std::function<void(std::vector<PlatformProfile>)> done);

private:
    void OpenSession(std::function<void(bool)> done);
    void CreateAccount(std::function<void(bool)> done);
    void FetchCode(std::function<void(bool)> done);
    // Sends with the player token; a 401 opens a new session and sends once more.
    void Authorized(HttpRequest request, HttpTransport::Completion done, bool retried = false);

    HttpTransport& transport_;
    KitStore& store_;
    KitState& state_;
    GameServicesConfig config_;
    bool debugLog_ = false, active_ = false;
    std::string playerToken_, displayName_, serverAuthCode_;
};

}  // namespace plat
