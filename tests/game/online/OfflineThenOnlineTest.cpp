// Points earned while the backend is down reach the document once it is back: the writes wait in
// the document client and go out in order, and the next run's reconciliation keeps the larger
// totals. Before any first sign-in, earlier points are not carried over (the new document starts
// at zero).
#include "engine/core/GameObject.h"
#include "game/online/AuthController.h"
#include "game/online/LeaderboardController.h"
#include "game/profile/SavingManager.h"
#include "tests/game/online/OnlineTestSupport.h"

namespace {

using namespace onlinetest;
using game::LeaderboardController;
using game::SavingManager;
using Key = SavingManager::Key;

class OfflineThenOnlineTest : public OnlineTest {
protected:
    LeaderboardController& SignedIn(LogRecorder& log) {
        plat::GameServicesConfig config;
        config.requestServerAuthCode = true;
        kit().games().Initialize(config);
        eng::GameObject& go = eng::GameObject::Create("OnlineServices");
        auto& auth = go.AddComponent<game::AuthController>();
        auto& board = go.AddComponent<LeaderboardController>();
        board.Initialize();
        board.CloudInitListener(true);
        auth.CloudInitListener(true);
        auth.SignInSocial();
        EXPECT_TRUE(Pump([&] { return log.Count("Debug: HandleUserLeaderboard.") >= 1 && kit().documents().pendingWrites() == 0; }));
        return board;
    }
    nlohmann::json ReadDoc(const std::string& id) {
        nlohmann::json fields;
        bool read = false;
        kit().documents().Get("Leaderboards", id, [&](plat::DocumentSnapshot d) {
            fields = d.fields;
            read = true;
        });
        EXPECT_TRUE(Pump([&] { return read; }));
        return fields;
    }
};

TEST_F(OfflineThenOnlineTest, TournamentsPlayedWhileTheBackendIsDownReachTheDocumentLater) {
    std::string id;
    {
        LogRecorder log;
        LeaderboardController& board = SignedIn(log);
        id = board.userId;
        board.UpdateUserScore(50);
        ASSERT_TRUE(Pump([&] { return kit().documents().pendingWrites() == 0; }));

        backend_->Stop();
        for (int score : {120, 90, 60}) board.UpdateUserScore(score);  // three tournaments offline
        Settle(0.5);
        EXPECT_GT(kit().documents().pendingWrites(), 0u);
        EXPECT_EQ(SavingManager::GetLong(Key::WeeklyScore), 320);
        EXPECT_EQ(SavingManager::GetLong(Key::AllTimeScore), 320);

        backend_->Start();
        ASSERT_TRUE(Pump([&] { return kit().documents().pendingWrites() == 0; }, 10.0));
        const nlohmann::json doc = ReadDoc(id);
        EXPECT_EQ(doc["weeklyScore"], 320);
        EXPECT_EQ(doc["allTimeScore"], 320);
    }
    // The next run reads the document once: nothing earned offline is lost either way.
    NewRun();
    LogRecorder log;
    SignedIn(log);
    EXPECT_EQ(SavingManager::GetLong(Key::WeeklyScore), 320);
    EXPECT_EQ(ReadDoc(id)["allTimeScore"], 320);
}

TEST_F(OfflineThenOnlineTest, ARunThatStartsOfflineReconcilesAtItsFirstSignInLater) {
    std::string id;
    {
        LogRecorder log;
        id = SignedIn(log).userId;
    }
    // A run that never reaches the backend: the store keeps every point locally.
    backend_->Stop();
    NewRun();
    {
        eng::GameObject& go = eng::GameObject::Create("Store");
        auto& board = go.AddComponent<LeaderboardController>();
        for (int score : {120, 90, 60}) board.UpdateUserScore(score);
    }
    EXPECT_EQ(SavingManager::GetLong(Key::WeeklyScore), 270);
    backend_->Start();
    NewRun();
    LogRecorder log;
    SignedIn(log);
    const nlohmann::json doc = ReadDoc(id);
    EXPECT_EQ(doc["weeklyScore"], 270);
    EXPECT_EQ(doc["allTimeScore"], 270);
}

}  // namespace
