#pragma once
// What the online clients remember between runs (the device's platform account, the sign-in
// session, the push registration): a small JSON file in the data folder, readable by its owner
// only, since it holds the device key and the refresh token.
#include <string>

namespace plat {

struct KitState {
    std::string playerId, deviceKey;          // the game-services account of this device
    std::string userId, refreshToken;         // the sign-in service's remembered user
    std::string pushDeviceId, pushDeviceToken;  // the push registration
};

class KitStore {
public:
    // path "": nothing is kept (tests and runs without a data folder).
    explicit KitStore(std::string path) : path_(std::move(path)) {}
    // A missing or unreadable file gives an empty state (logged when unreadable).
    KitState Load() const;
    void Save(const KitState& state) const;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace plat
