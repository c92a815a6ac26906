// The leaderboard store against a real backend: the first document, the reconciliation of the
// local record with the document (scores, the weekly close, the costume), scores earned before
// sign-in, the boards' answers before sign-in and offline, and the account change that erases
// the profile and restarts the game.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/online/AuthController.h"
#include "game/online/LeaderboardController.h"
#include "game/online/ResetBringer.h"
#include "game/profile/SavingManager.h"
#include "tests/game/online/OnlineTestSupport.h"

namespace {

using namespace onlinetest;
using game::AuthController;
using game::LeaderboardController;
using game::LeaderboardReturnState;
using game::SavingManager;
using Key = SavingManager::Key;
using nlohmann::json;

// Fixture for tests that compare the device's record with the player's document. SignIn plays one
// run's start-up, ReadDoc and WriteDoc reach the document through the same kit as the game, and
// resets_ gathers what each sign-in reported about the weekly close.
class LeaderboardStoreTest : public OnlineTest {
protected:
    // Plain pointers to components of the object SignIn creates; that object owns them, so a Run
    // is of use only while it exists.
    struct Run {
        AuthController* auth = nullptr;
        LeaderboardController* board = nullptr;
    };
    // One run's sign-in: platform first, then the kit, as the start-up does. Waits until the
    // document was read and reconciled (or created) and every write went out.
    Run SignIn(LogRecorder& log, bool waitForSync = true) {
        plat::GameServicesConfig config;
        config.requestServerAuthCode = true;
        kit().games().Initialize(config);
        eng::GameObject& go = eng::GameObject::Create("OnlineServices");
        Run run;
        run.auth = &go.AddComponent<AuthController>();
        run.board = &go.AddComponent<LeaderboardController>();
        run.board->Initialize();
        // Subscribed before the listeners and the sign-in are set going, so the report can't slip
        // past. The subscription is kept in the fixture because the report may come after this
        // function has returned.
        resetSub_ = run.board->userWeeklyReset.Subscribe([this](bool r) { resets_.push_back(r); });
        run.board->CloudInitListener(true);
        run.auth->CloudInitListener(true);
        run.auth->SignInSocial();
        // A sign-in that ends in an account change isn't expected to reach the reconciliation, so
        // that test skips the wait and watches for its own log line.
        if (!waitForSync) return run;
        // Both halves are needed: the write queue is also empty before anything has been queued,
        // and the log line alone says nothing about the writes that follow it. The count is taken
        // from the caller's recorder, so pass a fresh one for each run; an old line would satisfy
        // it at once.
        EXPECT_TRUE(Pump([&] { return log.Count("Debug: HandleUserLeaderboard.") >= 1 && kit().documents().pendingWrites() == 0; }));
        Settle(0.1);
        return run;
    }
    // Turns the asynchronous read into a blocking one by pumping until the callback has run. If no
    // answer comes, the expectation fails and the result is a null json.
    json ReadDoc(const std::string& id) {
        json fields;
        bool read = false;
        kit().documents().Get("Leaderboards", id, [&](plat::DocumentSnapshot d) {
            fields = d.fields;
            read = true;
        });
        EXPECT_TRUE(Pump([&] { return read; }));
        return fields;
    }
    // Waits for the queue to empty, so that a later read, a weekly close or a new run finds the
    // fields on the backend.
    void WriteDoc(const std::string& id, json fields) {
        kit().documents().Write("Leaderboards", id, std::move(fields), true);
        EXPECT_TRUE(Pump([&] { return kit().documents().pendingWrites() == 0; }));
    }
    std::vector<bool> resets_;
    eng::Subscription resetSub_;
};

// Only the scores are dropped: 40 and 90 become 0 on the device as well as in the new document,
// while the costume chosen before sign-in is carried up. The new player starts in tier 10.
TEST_F(LeaderboardStoreTest, AFirstSignInCreatesTheDocumentAndDropsEarlierPoints) {
    SavingManager::LeaderboardName("Zed");
    SavingManager::SetLong(Key::WeeklyScore, 40);
    SavingManager::SetLong(Key::AllTimeScore, 90);
    SavingManager::CostumeIDs({1, 2, 3, 0});
    LogRecorder log;
    Run run = SignIn(log);
    ASSERT_TRUE(run.board->isAuthenticated);
    EXPECT_EQ(SavingManager::GetLong(Key::WeeklyTier), 10);
    EXPECT_EQ(SavingManager::GetLong(Key::WeeklyScore), 0);
    EXPECT_EQ(SavingManager::GetLong(Key::AllTimeScore), 0);
    const json doc = ReadDoc(run.board->userId);
    EXPECT_EQ(doc["weeklyTier"], 10);
    EXPECT_EQ(doc["weeklyScore"], 0);
    EXPECT_EQ(doc["allTimeScore"], 0);
    EXPECT_EQ(doc["costumeIDs"], json::array({1, 2, 3, 0}));
    // The first platform sign-in names the profile after the platform account.
    EXPECT_EQ(doc["playerName"], kit().games().localUserName());
}

// One meeting of device and document. Each side's score is used for both its weekly and its
// all-time total, and the expected all-time total needs no field because it is the larger of the
// two in every case.
struct SyncCase {
    const char* name;
    int64_t docScore, localScore;
    bool closeWeekFirst;  // the weekly close ran before the document got docScore
    std::vector<int32_t> docCostume, localCostume;
    // The larger weekly score, or 0 when the week was closed in between.
    int64_t wantWeekly;
    std::vector<int32_t> wantCostume;
};

// Each case takes two runs: the first creates the document, then both sides are seeded, and the
// second run reconciles them. The cases leave separate players on the shared backend, which the
// last case relies on for its place.
TEST_F(LeaderboardStoreTest, ReconcilesTheLocalRecordWithTheDocument) {
    const SyncCase cases[] = {
        {"document ahead", 120, 80, false, {}, {}, 120, {}},
        {"device ahead", 120, 150, false, {}, {}, 150, {}},
        {"document costume fills an empty one", 10, 10, false, {3, 1, 0, 2}, {}, 10, {3, 1, 0, 2}},
        {"device costume wins", 10, 10, false, {3, 1, 0, 2}, {5, 6, 7, 1}, 10, {5, 6, 7, 1}},
        // Last: the close acts on every document of the backend.
        {"a closed week", 300, 80, true, {}, {}, 0, {}},
    };
    for (const SyncCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Prefs::DeleteAll();
        resets_.clear();
        NewRun(c.name);
        std::string id;
        {
            // This recorder ends with the first run, so its reconciliation line can't satisfy the
            // second run's wait.
            LogRecorder log;
            id = SignIn(log).board->userId;
        }
        ASSERT_FALSE(id.empty());
        if (c.closeWeekFirst) {
            // 50 is the score the week closes with. The document then gets 300, so the test can
            // tell last week's result (50) from a score written after the close.
            WriteDoc(id, {{"weeklyScore", 50}});
            ASSERT_TRUE(backend_->CloseWeek());
        }
        json seed = {{"weeklyScore", c.docScore}, {"allTimeScore", c.docScore}};
        if (!c.docCostume.empty()) seed["costumeIDs"] = c.docCostume;
        WriteDoc(id, seed);
        // Seeded after the first sign-in, since creating the document sets the device's scores to
        // 0.
        SavingManager::SetLong(Key::WeeklyScore, c.localScore);
        SavingManager::SetLong(Key::AllTimeScore, c.localScore);
        SavingManager::CostumeIDs(c.localCostume);

        NewRun(c.name);  // the next run reads the document once
        resets_.clear();
        LogRecorder log;
        Run run = SignIn(log);
        const json doc = ReadDoc(id);
        EXPECT_EQ(SavingManager::GetLong(Key::WeeklyScore), c.wantWeekly);
        EXPECT_EQ(doc["weeklyScore"], c.wantWeekly);
        // The weekly close leaves this total alone: in the last case the weekly score falls to 0
        // while max(300, 80) keeps 300.
        const int64_t wantAllTime = std::max(c.docScore, c.localScore);
        EXPECT_EQ(SavingManager::GetLong(Key::AllTimeScore), wantAllTime);
        EXPECT_EQ(doc["allTimeScore"], wantAllTime);
        EXPECT_EQ(SavingManager::CostumeIDs(), c.wantCostume);
        EXPECT_EQ(doc["costumeIDs"], json(c.wantCostume));
        // Exactly one report per run, also when nothing was reset; the list was cleared after
        // NewRun, so the first run's report isn't counted.
        ASSERT_EQ(resets_.size(), 1u);
        EXPECT_EQ(resets_[0], c.closeWeekFirst);
        EXPECT_EQ(SavingManager::IsWeeklyReset(), c.closeWeekFirst);
        // The flag is handed over: after a close it is set on the device and is false or absent in
        // the document.
        EXPECT_EQ(doc.value("isWeeklyReset", false), false);
        if (c.closeWeekFirst) {
            // The close's fields came down: 50 points came third of the week's tier-10 players
            // (the earlier cases' 150 and 120 ahead, two 10s behind).
            EXPECT_EQ(run.board->GetUserLastWeekTierPosition(), 3);
            EXPECT_EQ(SavingManager::GetLong(Key::LastWeekScore), 50);
            EXPECT_TRUE(run.board->IsWeeklyReset());
        }
    }
}

// The document holds 30 and the device earns 40 while signed out. The next sign-in keeps the
// larger total, 40, and doesn't add them up to 70.
TEST_F(LeaderboardStoreTest, AScoreBeforeSignInStaysLocalUntilTheNextReconciliation) {
    std::string id;
    {
        LogRecorder log;
        id = SignIn(log).board->userId;
        WriteDoc(id, {{"weeklyScore", 30}, {"allTimeScore", 30}});
    }
    // The device starts from zero, so the 40 below comes from UpdateUserScore alone.
    SavingManager::SetLong(Key::WeeklyScore, 0);
    SavingManager::SetLong(Key::AllTimeScore, 0);
    NewRun();
    LogRecorder log;
    eng::GameObject& go = eng::GameObject::Create("Store");
    auto& board = go.AddComponent<LeaderboardController>();
    // With no sign-in in this run the store has no document to write to: it adds the points
    // locally and logs that once.
    board.UpdateUserScore(40);
    EXPECT_EQ(SavingManager::GetLong(Key::WeeklyScore), 40);
    EXPECT_EQ(SavingManager::GetLong(Key::AllTimeScore), 40);
    EXPECT_EQ(log.Count("userLeaderboarDocRef is null!"), 1);
    EXPECT_EQ(ReadDoc(id)["weeklyScore"], 30);
    // The bare store is switched off and destroyed before SignIn creates its own, so a single
    // store takes part in the sign-in.
    go.SetActive(false);
    eng::Destroy(go);

    SignIn(log);
    const json doc = ReadDoc(id);
    EXPECT_EQ(doc["weeklyScore"], 40);
    EXPECT_EQ(doc["allTimeScore"], 40);
}

TEST_F(LeaderboardStoreTest, BoardsAnswerOnceWithTheStateBeforeSignInAndOffline) {
    eng::GameObject& go = eng::GameObject::Create("Store");
    auto& board = go.AddComponent<LeaderboardController>();
    std::vector<LeaderboardReturnState> weekly, allTime;
    auto w = board.weeklyLeaderboardUpdate.Subscribe([&](const game::LeaderboardDictionary* map, LeaderboardReturnState s) {
        EXPECT_EQ(map, nullptr);
        weekly.push_back(s);
    });
    auto a = board.allTimeSocialLeaderboardUpdate.Subscribe([&](const game::LeaderboardDictionary* map, LeaderboardReturnState s) {
        EXPECT_EQ(map, nullptr);
        allTime.push_back(s);
    });
    board.GetWeeklyLeaderboard();
    board.GetAllTimeSocialLeaderboard();
    Settle();
    EXPECT_EQ(weekly, std::vector{LeaderboardReturnState::unauthenticated});
    EXPECT_EQ(allTime, std::vector{LeaderboardReturnState::unauthenticated});
    // The store is still signed out here, so this also shows that being offline takes precedence
    // over being unauthenticated.
    eng::Device::SetOnline(false);
    board.GetWeeklyLeaderboard();
    board.GetAllTimeSocialLeaderboard();
    Settle();
    EXPECT_EQ(weekly.back(), LeaderboardReturnState::offline);
    EXPECT_EQ(allTime.back(), LeaderboardReturnState::offline);
    // Two requests, two answers: neither state is reported twice.
    EXPECT_EQ(weekly.size(), 2u);
}

TEST_F(LeaderboardStoreTest, SignedInBoardsListThePlayers) {
    SavingManager::CostumeIDs({2, 3, 4, 1});
    LogRecorder log;
    Run run = SignIn(log);
    run.board->UpdateUserScore(70);
    // The two boards have different sources: the weekly one is built from documents and the
    // all-time one from the platform's leaderboard. Both uploads must be through before the boards
    // are asked for.
    ASSERT_TRUE(Pump([&] { return kit().documents().pendingWrites() == 0 && log.Count("Social ReportScore. success") == 1; }));
    const game::LeaderboardDictionary* weekly = nullptr;
    const game::LeaderboardDictionary* allTime = nullptr;
    auto w = run.board->weeklyLeaderboardUpdate.Subscribe([&](const game::LeaderboardDictionary* m, LeaderboardReturnState s) {
        EXPECT_EQ(s, LeaderboardReturnState::success);
        weekly = m;
    });
    auto a = run.board->allTimeSocialLeaderboardUpdate.Subscribe([&](const game::LeaderboardDictionary* m, LeaderboardReturnState s) {
        EXPECT_EQ(s, LeaderboardReturnState::success);
        allTime = m;
    });
    run.board->GetWeeklyLeaderboard();
    run.board->GetAllTimeSocialLeaderboard();
    // The pointers stay null until their board has answered, so the answers may come in either
    // order.
    ASSERT_TRUE(Pump([&] { return weekly && allTime; }));
    const game::PlayerLeaderboardData* me = weekly->Find(run.board->userId);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->weeklyScore, 70);
    EXPECT_EQ(me->CostumeID(0), 2);
    // Rows of the social board are keyed by the platform's user id, those of the weekly board by
    // the document id.
    const game::PlayerLeaderboardData* mine = allTime->Find(kit().games().localUserId());
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->allTimeScore, 70);
    EXPECT_EQ(mine->allTimeLeaderboardRank, 1);
    EXPECT_EQ(mine->playerName, kit().games().localUserName());
}

TEST_F(LeaderboardStoreTest, AnotherPlatformAccountErasesTheProfileAndRestartsFromTheStartUpScene) {
    bool found = false;
    for (const auto& s : eng::SceneManager::GetRegisteredScenes()) found |= s.buildIndex == 0;
    // The restart loads build index 0. A stub is registered only if no scene has that index yet,
    // so an existing start-up scene is kept.
    if (!found) eng::SceneManager::Register(0, "Startup", [](eng::Scene&) { eng::GameObject::Create("StartupMarker"); });
    // A stored id that differs from the signed-in platform account is what makes this an account
    // change.
    SavingManager::SocialID("someone-else");
    SavingManager::SetLong(Key::AllTimeScore, 500);
    SavingManager::IsFirstLaunch(true);
    eng::GameObject& kept = eng::GameObject::Create("RunWide");
    eng::DontDestroyOnLoad(kept);
    eng::Ref<eng::GameObject> keptRef(kept);
    auto& reset = kept.AddComponent<game::ResetBringer>();
    // An object marked DontDestroyOnLoad survives the scene change, so the reset has to destroy it
    // by name from this list.
    reset.destroyableObjects = {&kept};
    LogRecorder log;
    SignIn(log, /*waitForSync=*/false);
    ASSERT_TRUE(Pump([&] { return log.Count("social account is changed") == 1; }));
    // The log line comes before the restart is complete; two steps let the destruction and the
    // scene load take effect.
    world_->Step(2);
    EXPECT_FALSE(keptRef);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex(), 0);
    EXPECT_EQ(SavingManager::GetLong(Key::AllTimeScore), 0);
    // It was set to true above, so false shows that the stored value was erased.
    EXPECT_FALSE(SavingManager::IsFirstLaunch());
    EXPECT_EQ(SavingManager::SocialID(), "");
    EXPECT_EQ(log.Count("User Signd out successfully"), 1);
}

}  // namespace
