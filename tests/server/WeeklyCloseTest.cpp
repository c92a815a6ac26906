// The weekly close on a seeded board: tiers, positions, reset marks, zeroed scores; idempotent.
#include "tests/server/ServerTestSupport.h"

namespace srvtest {
namespace {

class WeeklyCloseTest : public ServerTest {
protected:
    json Fields(const Account& a) { return ReadDoc(a, a.userId).body["fields"]; }
    json AllDocs(const std::vector<Account>& ps) {
        json all = json::array();
        for (const auto& p : ps) all.push_back(Fields(p));
        return all;
    }
};

TEST_P(WeeklyCloseTest, RanksTiersResetsAndIsIdempotent) {
    std::vector<Account> p;
    for (int i = 0; i < 10; ++i) {
        p.push_back(SignIn("P" + std::to_string(i)));
        ASSERT_EQ(
            WriteDoc(p[i], {{"playerName", "P" + std::to_string(i)}, {"weeklyScore", (i + 1) * 10}}, true)
                .status,
            200);
    }
    const Account idle = SignIn("Idle");
    ASSERT_EQ(WriteDoc(idle, {{"playerName", "Idle"}, {"weeklyScore", 0}}, true).status, 200);

    // Week 1: everyone played in tier 10; the ranking spreads them over tiers 1 to 10.
    const auto first = server_->store().CloseWeek(100);
    EXPECT_TRUE(first.closed);
    EXPECT_EQ(first.ranked, 10);
    EXPECT_EQ(first.idle, 1);
    for (int i = 0; i < 10; ++i) {
        const json f = Fields(p[i]);
        const int pos = 10 - i;
        EXPECT_EQ(f["weeklyTier"], pos) << i;
        EXPECT_EQ(f["lastWeekTier"], 10) << i;
        EXPECT_EQ(f["lastWeekTierPosition"], pos) << i;
        EXPECT_EQ(f["lastWeekPosition"], pos) << i;
        EXPECT_EQ(f["lastWeekScore"], (i + 1) * 10) << i;
        EXPECT_EQ(f["weeklyScore"], 0) << i;
        EXPECT_EQ(f["isWeeklyReset"], true) << i;
    }
    // Nobody is rewarded for a week without points: no reset mark, no last-week fields.
    EXPECT_EQ(Fields(idle), (json{{"playerName", "Idle"}, {"weeklyTier", 10}, {"weeklyScore", 0}}));

    // The empty week-2 board; clients acknowledge the reset as the game does.
    Reply board =
        Call("GET", "/db/v1/Leaderboards?orderBy=weeklyScore&direction=desc&limit=50", "", p[0].idToken);
    for (const auto& d : board.body["documents"]) EXPECT_EQ(d["fields"]["weeklyScore"], 0);
    for (auto& a : p) ASSERT_EQ(WriteDoc(a, {{"isWeeklyReset", false}, {"weeklyScore", 0}}).status, 200);

    // Week 2: P0..P4 (tiers 10..6) and P9 (tier 1) play; P5..P8 do not.
    for (int i : {0, 1, 2, 3, 4, 9}) ASSERT_EQ(WriteDoc(p[i], {{"weeklyScore", 100 - i}}).status, 200);
    const auto second = server_->store().CloseWeek(101);
    EXPECT_EQ(second.ranked, 6);
    const json p9 = Fields(p[9]);
    EXPECT_EQ(p9["lastWeekTier"], 1);
    EXPECT_EQ(p9["lastWeekTierPosition"], 1);
    EXPECT_EQ(p9["lastWeekPosition"], 6);
    EXPECT_EQ(p9["lastWeekScore"], 91);
    const json p4 = Fields(p[4]);
    EXPECT_EQ(p4["lastWeekTier"], 6);
    EXPECT_EQ(p4["lastWeekTierPosition"], 1);
    EXPECT_EQ(p4["lastWeekPosition"], 5);
    EXPECT_EQ(Fields(p[0])["lastWeekPosition"], 1);
    EXPECT_EQ(Fields(p[0])["weeklyTier"], 1);
    const json p6 = Fields(p[6]);  // idle this week: one tier down, week-1 fields kept, no mark
    EXPECT_EQ(p6["weeklyTier"], 5);
    EXPECT_EQ(p6["lastWeekPosition"], 4);
    EXPECT_EQ(p6["isWeeklyReset"], false);

    // The same week again changes nothing.
    const json before = AllDocs(p);
    const auto again = server_->store().CloseWeek(101);
    EXPECT_FALSE(again.closed);
    EXPECT_EQ(AllDocs(p), before);
}

TEST_P(WeeklyCloseTest, ScheduleClosesEachFinishedWeekOnce) {
    const Account a = SignIn("Ann");
    ASSERT_EQ(WriteDoc(a, {{"playerName", "Ann"}, {"weeklyScore", 50}}, true).status, 200);
    EXPECT_FALSE(server_->RunScheduledClose()) << "a fresh server does not close the week it started in";
    EXPECT_EQ(Fields(a)["weeklyScore"], 50);
    Advance(7LL * 24 * 3600 * 1000);
    EXPECT_TRUE(server_->RunScheduledClose());
    EXPECT_FALSE(server_->RunScheduledClose());
    const json f = server_->store().GetDocument(a.userId)->fields;
    EXPECT_EQ(f["weeklyScore"], 0);
    EXPECT_EQ(f["lastWeekScore"], 50);
}

TEST(WeekIndexTest, WeeksStartAtTheConfiguredHour) {
    // 2026-12-28 is a Monday.
    const int64_t monday = 1'798'416'000'000;
    EXPECT_EQ(srv::WeekIndex(monday, 1, 0), srv::WeekIndex(monday - 1, 1, 0) + 1);
    EXPECT_EQ(srv::WeekIndex(monday + 3 * 3600'000, 1, 3),
              srv::WeekIndex(monday + 3 * 3600'000 - 1, 1, 3) + 1);
    const int64_t sunday = monday + 6 * 86400'000LL;
    EXPECT_EQ(srv::WeekIndex(sunday, 7, 0), srv::WeekIndex(sunday - 1, 7, 0) + 1) << "a Sunday close";
    EXPECT_EQ(srv::WeekIndex(monday + 7 * 86400'000LL - 1, 1, 0), srv::WeekIndex(monday, 1, 0));
}

TEST(ScoreRulesTest, ComeFromTheGamesContent) {
    srv::ScoreRules rules;
    srv::LoadScoreRules(SourceDir() + "/content", rules);
    EXPECT_EQ(rules.tournamentScoreMax, 120);  // a won tournament draws 90 up to, not including, 121
    EXPECT_GT(rules.shortestTournamentSeconds, 0);
}

INSTANTIATE_TEST_SUITE_P(Backends, WeeklyCloseTest, ::testing::Values("sqlite", "postgres"), BackendName);

}  // namespace
}  // namespace srvtest
