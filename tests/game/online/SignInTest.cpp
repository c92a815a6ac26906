// Start-up and sign-in against a real backend: the two orders of the platform sign-in and the
// kit's readiness, a remembered user, an empty server code, and the whole start-up of a run.
#include "game/online/AuthController.h"
#include "game/online/LeaderboardController.h"
#include "game/online/OnlineServicesManager.h"
#include "game/online/OnlineSetup.h"
#include "game/profile/SavingManager.h"
#include "tests/game/online/OnlineTestSupport.h"

#include "engine/core/GameObject.h"

namespace {

using namespace onlinetest;
using game::AuthController;

// Tests count this log text to tell a fresh credential sign-in from a remembered user. The match
// is by substring, so it has to follow the wording the game logs.
constexpr const char* kCredentialStart = "starting the sign-in with the game services code";

class SignInTest : public OnlineTest {
protected:
    // Works on the kit that is current now, so call it after NewRun. The subscription is in place
    // before the component is returned, which lets cloudUsers_ catch an id announced inside
    // CloudInitListener itself.
    AuthController& NewAuth(bool requestCode = true) {
        plat::GameServicesConfig config;
        config.requestServerAuthCode = requestCode;
        kit().games().Initialize(config);
        auto& auth = eng::GameObject::Create("Auth").AddComponent<AuthController>();
        authSub_ = auth.cloudAuthAction.Subscribe([this](std::string id) { cloudUsers_.push_back(id); });
        return auth;
    }
    std::vector<std::string> cloudUsers_;
    eng::Subscription authSub_;
};

TEST_F(SignInTest, EitherOrderOfPlatformAndKitStartsTheCredentialSignInOnce) {
    // Each pass has its own device name and so its own accounts file. With a shared file the
    // second pass would find the first pass's user remembered and log no credential sign-in.
    for (bool kitFirst : {true, false}) {
        SCOPED_TRACE(kitFirst ? "kit ready first" : "platform signed in first");
        NewRun(kitFirst ? "a" : "b");
        cloudUsers_.clear();
        LogRecorder log;
        AuthController& auth = NewAuth();
        if (kitFirst) {
            auth.CloudInitListener(true);
            auth.SignInSocial();
        } else {
            auth.SignInSocial();
            ASSERT_TRUE(Pump([&] { return auth.isSignedInSocial; }));
            // The platform sign-in alone must not begin the cloud attempt; that waits for the kit
            // to report ready.
            EXPECT_FALSE(auth.isCloudAuthAttempted);
            auth.CloudInitListener(true);
        }
        ASSERT_TRUE(Pump([&] { return auth.isSignedInCloud; }));
        // Gives a second, unwanted sign-in time to show up before the counts are taken.
        Settle();
        EXPECT_EQ(log.Count(kCredentialStart), 1);
        ASSERT_EQ(cloudUsers_.size(), 1u);
        EXPECT_FALSE(cloudUsers_[0].empty());
        // The server code never reaches the log.
        EXPECT_EQ(log.Count(auth.authCode), 0);
    }
}

TEST_F(SignInTest, ARememberedUserIsAnnouncedWithoutANewCredentialSignIn) {
    std::string first;
    {
        AuthController& auth = NewAuth();
        auth.CloudInitListener(true);
        auth.SignInSocial();
        ASSERT_TRUE(Pump([&] { return auth.isSignedInCloud; }));
        // Copied out, because NewRun below replaces the world and the component is not to be used
        // after that.
        first = *auth.user;
    }
    // The default device name matches the one SetUp used, so the same accounts file is read again.
    NewRun();  // the same device, a new run
    cloudUsers_.clear();
    LogRecorder log;
    AuthController& auth = NewAuth();
    auth.CloudInitListener(true);
    // No Pump comes before this check: the id has to arrive during the CloudInitListener call.
    ASSERT_EQ(cloudUsers_.size(), 1u);  // at once, from the kit's remembered user
    EXPECT_EQ(cloudUsers_[0], first);
    auth.SignInSocial();
    ASSERT_TRUE(Pump([&] { return auth.isSignedInSocial; }));
    Settle();
    EXPECT_EQ(log.Count(kCredentialStart), 0);
    EXPECT_EQ(cloudUsers_.size(), 1u);
    // The remembered session still opens documents (its id token is renewed on first use).
    bool read = false;
    // A failed answer leaves the flag false, so the Pump below runs out its 8 seconds and the test
    // fails.
    kit().documents().Get("Leaderboards", first, [&](plat::DocumentSnapshot d) { read = d.ok; });
    ASSERT_TRUE(Pump([&] { return read; }));
}

TEST_F(SignInTest, AnEmptyServerCodeMeansNoCloudSignInThisRun) {
    LogRecorder log;
    AuthController& auth = NewAuth(/*requestCode=*/false);
    auth.CloudInitListener(true);
    auth.SignInSocial();
    ASSERT_TRUE(Pump([&] { return auth.isSignedInSocial; }));
    Settle();
    // The attempt counts as made although no code came, which tells giving up apart from never
    // having tried.
    EXPECT_TRUE(auth.isCloudAuthAttempted);
    EXPECT_FALSE(auth.isSignedInCloud);
    EXPECT_TRUE(cloudUsers_.empty());
    EXPECT_EQ(log.Count("no server code was obtained"), 1);
}

TEST_F(SignInTest, AStoppedBackendLeavesTheGameSignedOutWithoutErrors) {
    // SetUp has already configured the kit with the backend's address, so the clients now call a
    // port where the server has gone.
    backend_->Stop();
    LogRecorder log;
    AuthController& auth = NewAuth();
    auth.CloudInitListener(true);
    auth.SignInSocial();
    // Failure sets no flag to wait for, so the log line itself marks the end of the attempt.
    ASSERT_TRUE(Pump([&] { return log.Count("SignInSocial failed") == 1; }));
    EXPECT_FALSE(auth.isSignedInSocial);
    EXPECT_TRUE(cloudUsers_.empty());
    for (const auto& l : log.lines) EXPECT_NE(l.level, eng::LogLevel::Error) << l.text;
}

TEST_F(SignInTest, AWholeStartUpSignsInAndCreatesTheDocument) {
    // Saved before the services exist, so that the document created at start-up can carry these
    // ids.
    game::SavingManager::CostumeIDs({4, 2, 7, 1});
    eng::GameObject& go = eng::GameObject::Create("OnlineServices");
    game::OnlineSetup::AddTo(go, {&go});
    auto* board = go.GetComponent<game::LeaderboardController>();
    // Being authenticated is not enough: the document's write may still be in flight, and a read
    // now could miss it.
    ASSERT_TRUE(Pump([&] { return board->isAuthenticated && kit().documents().pendingWrites() == 0; }));
    Settle();
    plat::DocumentSnapshot doc;
    bool read = false;
    kit().documents().Get("Leaderboards", board->userId, [&](plat::DocumentSnapshot d) { doc = d; read = true; });
    ASSERT_TRUE(Pump([&] { return read; }));
    ASSERT_TRUE(doc.exists);
    EXPECT_EQ(doc.fields["weeklyTier"], 10);
    EXPECT_EQ(doc.fields["weeklyScore"], 0);
    EXPECT_EQ(doc.fields["costumeIDs"], nlohmann::json::array({4, 2, 7, 1}));
    // The first platform sign-in is remembered with its name, which the document carries.
    EXPECT_EQ(game::SavingManager::SocialID(), kit().games().localUserId());
    EXPECT_EQ(doc.fields["playerName"], game::SavingManager::LeaderboardName());
}

}  // namespace
