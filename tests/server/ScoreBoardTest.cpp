// The game-services platform's all-time board and player profiles.
#include "tests/server/ServerTestSupport.h"

namespace srvtest {
namespace {

// Covers the all-time board and the player profiles, which are called with the playerToken from
// SignIn and not the idToken that the document routes take. Report posts a score and the reply
// carries the player's best so far. Reported gains are limited by elapsed server time in the same
// way as document scores, so small scores pass at once and large ones are cut.
class ScoreBoardTest : public ServerTest {
protected:
    // Asks the running server for the board id on each call, so the path stays right after
    // StartServer has replaced server_.
    std::string Board() const { return "/games/v1/leaderboards/" + server_->config().boardId + "/scores"; }
    Reply Report(const Account& a, int64_t score) {
        return Call("POST", Board(), json{{"score", score}}.dump(), a.playerToken);
    }
};

TEST_P(ScoreBoardTest, KeepsEachPlayersBestAndRanksTheTop) {
    const Account ann = SignIn("Ann"), bob = SignIn("Bob"), cyd = SignIn("Cyd");
    EXPECT_EQ(Report(ann, 300).body["bestScore"], 300);
    EXPECT_EQ(Report(ann, 200).body["bestScore"], 300) << "a lower report keeps the best";
    EXPECT_EQ(Report(bob, 900).status, 200);
    EXPECT_EQ(Report(cyd, 40).status, 200);

    Reply top = Call("GET", Board() + "?maxResults=2", "", ann.playerToken);
    ASSERT_EQ(top.status, 200);
    // maxResults=2 cuts off Cyd, who is third with 40.
    EXPECT_EQ(top.body["scores"], (json{{{"playerId", bob.playerId}, {"rank", 1}, {"value", 900}},
                                        {{"playerId", ann.playerId}, {"rank", 2}, {"value", 300}}}));

    // The unknown id pnobody is left out of the answer and does not fail the request. The others
    // come back in the order asked for, Bob first although Ann signed in first.
    Reply names = Call("GET", "/games/v1/players?ids=" + bob.playerId + "," + ann.playerId + ",pnobody", "",
                       ann.playerToken);
    ASSERT_EQ(names.status, 200);
    EXPECT_EQ(names.body["players"], (json{{{"playerId", bob.playerId}, {"displayName", "Bob"}},
                                           {{"playerId", ann.playerId}, {"displayName", "Ann"}}}));
}

TEST_P(ScoreBoardTest, RefusesBadRequests) {
    const Account ann = SignIn("Ann");
    EXPECT_EQ(
        Call("POST", "/games/v1/leaderboards/OTHERBOARD/scores", R"({"score": 5})", ann.playerToken).status,
        404);
    EXPECT_EQ(Call("POST", Board(), R"({"score": 5})").status, 401);
    EXPECT_EQ(Call("POST", Board(), R"({"score": 5})", ann.idToken).status, 401)
        << "a sign-in token is not a player's";
    EXPECT_EQ(Call("POST", Board(), R"({"score": "5"})", ann.playerToken).status, 400);
    EXPECT_EQ(Call("POST", Board(), R"({"score": 5, "rank": 1})", ann.playerToken).status, 400);
    EXPECT_EQ(Call("POST", Board(), R"({})", ann.playerToken).status, 400);
    // 0 and 101 lie outside the accepted range; a request without maxResults is valid.
    EXPECT_EQ(Call("GET", Board() + "?maxResults=0", "", ann.playerToken).status, 400);
    EXPECT_EQ(Call("GET", Board() + "?maxResults=101", "", ann.playerToken).status, 400);
    EXPECT_EQ(Call("GET", "/games/v1/players?ids=a,,b", "", ann.playerToken).status, 400);
    EXPECT_EQ(Call("POST", "/games/v1/accounts", R"({"displayName": 12})").status, 400);
    EXPECT_EQ(Call("POST", "/games/v1/accounts", R"({"name": "x"})").status, 400);
}

TEST_P(ScoreBoardTest, ForgedReportIsClamped) {
    const Account ann = SignIn("Ann");
    EXPECT_EQ(Report(ann, 10'000'000).body["bestScore"], 120 * 20);
    Advance(30'000);
    // Half a minute adds one more step of 120, so the best rises from 2400 to 2520.
    EXPECT_EQ(Report(ann, 10'000'000).body["bestScore"], 120 * 21);
}

TEST_P(ScoreBoardTest, DemoPlayersFillTheBoardsOnce) {
    srv::ServerConfig demo;
    demo.demoPlayers = 40;
    StartServer(demo);
    StartServer(demo);  // a second start adds none
    const Account ann = SignIn("Ann");
    Reply weekly =
        Call("GET", "/db/v1/Leaderboards?orderBy=weeklyScore&direction=desc&limit=50", "", ann.idToken);
    ASSERT_EQ(weekly.status, 200);
    // Both starts use the same database. A second set of 40 would fill the query up to its limit
    // of 50, so 40 proves that none were added. Ann has signed in but written no document, so she
    // does not appear.
    EXPECT_EQ(weekly.body["documents"].size(), 40u);
    const auto names = srv::LoadOpponentNames(SourceDir() + "/content");
    for (const auto& d : weekly.body["documents"]) {
        EXPECT_NE(std::find(names.begin(), names.end(), d["fields"]["playerName"].get<std::string>()),
                  names.end());
        EXPECT_EQ(d["fields"]["costumeIDs"].size(), 4u);
    }
    Reply top = Call("GET", Board(), "", ann.playerToken);
    // Without maxResults the answer stops at 30 entries, although 40 demo players exist.
    EXPECT_EQ(top.body["scores"].size(), 30u);
}

INSTANTIATE_TEST_SUITE_P(Backends, ScoreBoardTest, ::testing::Values("sqlite", "postgres"), BackendName);

}  // namespace
}  // namespace srvtest
