#pragma once
// The player's leaderboard record, kept twice: in the profile store (every change at once, so it
// works offline) and as the player's document in "Leaderboards" (read and reconciled once per run
// at sign-in, then written on every change). Fetches the weekly board (top 50 documents by weekly
// score) and the platform's all-time board (top 30), answering through its two events.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/online/LeaderboardTypes.h"
#include "game/ui/LeaderboardLink.h"

namespace game {

class LeaderboardController : public eng::Component, public LeaderboardLink {
public:
    static constexpr int SOCIAL_LEADERBOARD_PAGE_COUNT_ANDROID = 30;
    static constexpr int SOCIAL_LEADERBOARD_MAX_COUNT_ANDROID = 30;
    static constexpr int SOCIAL_LEADERBOARD_COUNT_iOS = 100;

    // ---- Settings ----
    std::string allTimeBoardId = "PGALLTIME000000001";  // the platform board (18 characters)
    bool inEditor = false;                               // development editor: no platform score report

    // ---- Events (board or none, state) ----
    eng::Event<const LeaderboardDictionary*, LeaderboardReturnState> weeklyLeaderboardUpdate;
    eng::Event<const LeaderboardDictionary*, LeaderboardReturnState> allTimeSocialLeaderboardUpdate;
    eng::Event<bool> userWeeklyReset;

    // ---- State ----
    std::string collectionRef;  // "Leaderboards" once the kit is ready
    std::string userLeaderboarDocRef;  // the player's document id once signed in
    LeaderboardData leaderboardData;
    std::string userId;
    bool isCloudReady = false;
    bool isAuthenticated = false;
    bool isCostumeIDsUpdated = false;

    void Awake() override;
    void OnDestroy() override;

    void Initialize();
    void CloudInitListener(bool ready);
    void AuthListener(const std::string& userId);
    void CheckSocialAuth(const std::string& socialID, const std::string& socialName);
    void CheckSocialNameUpdate(const std::string& name);

    void SetUserCostumeIDs(const std::vector<int32_t>& ids);
    void UpdateUserScore(int64_t score);
    void GetWeeklyLeaderboard();
    void GetAllTimeSocialLeaderboard();

    std::string GetUserName() const;
    int64_t GetUserTier() const;
    int64_t GetUserWeeklyScore() const;
    int64_t GetUserAllTimeScore() const;
    std::vector<int32_t> GetUserCostumeIDs() const;
    int64_t GetUserLastWeekTier() const;
    int64_t GetUserLastWeekTierPosition() const;
    bool GetUserWeeklyResetState() const;
    void SetUserWeeklyScore(int64_t value);
    void SetUserAllTimeScore(int64_t value);
    const std::string& GetUserID() const { return userId; }

    // Debugging helpers no flow calls.
    void SaveUserCostumeIDsToDB();
    void RemoveUserCostumeIDsLocally();
    void UserleaderboardScoreTest() { UpdateUserScore(10); }
    void SetUserCostumeIDsTest() { SetUserCostumeIDs({1, 2, 3, 4, 5, 6, 7}); }

    // ---- LeaderboardLink ----
    bool IsWeeklyReset() const override { return GetUserWeeklyResetState(); }
    int64_t LastWeekTierPosition() const override { return GetUserLastWeekTierPosition(); }
    void SetUserCostumeIDs(const OutFitAndCharacterIDs& ids) override;

    // One document's fields as a board row.
    static PlayerLeaderboardData GetPlayerLeaderboard(const nlohmann::json& fields, int32_t rank = 0);

    void HandleUserLeaderboard(bool ok, bool exists, const nlohmann::json& fields, const std::string& error);
    void InitUserLeaderboard();
    void SyncLeaderboard(const nlohmann::json& fields);
    void ManipulateResetKeys(const nlohmann::json& fields);
    bool HasConflict(const nlohmann::json& fields) const;
    void UpdateUserLeaderboard(bool isNew);
    void UpdateUserDoc(nlohmann::json fields, bool isNew);
    void UpdateUserWeeklyResetKey();

private:
    eng::Subscription cloudInitSub_, cloudAuthSub_, socialAuthSub_;
};

}  // namespace game
