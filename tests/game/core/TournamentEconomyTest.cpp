// The tournament economy read from content/: the shipped file is whole and sane, a tracker
// carrying it draws inside its ranges, and a damaged file names the bad key and pays nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/core/TournamentEconomy.h"
#include "game/core/TournamentTracker.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// Checks the tournament's payout numbers, first as shipped and then through deliberately damaged
// JSON. A range is a pair of lowest value and exclusive upper bound, so [40, 61] draws 40 to 60.
// The first test copies the shipped ranges into a tracker and draws from it repeatedly; the second
// parses strings directly and expects an error naming the key, with the payouts at zero.
TEST(TournamentEconomyTest, TheShippedFileGivesEveryRangeAndTheTrackerDrawsInsideThem) {
    const TournamentEconomy& economy = TournamentEconomy::Get();
    // Stops here on a load error, because the range checks below would then only be looking at the
    // zeroed fallback.
    ASSERT_EQ(economy.error, "");
    for (const auto* range : {&economy.roundCash, &economy.tournamentWonCash, &economy.tournamentLostCash,
                              &economy.tournamentWinScores, &economy.tournamentLossScores}) {
        ASSERT_FALSE(range->empty());
        EXPECT_GT(range->back(), range->front()) << "a range that draws more than one value";
        EXPECT_GT(range->front(), 0);
    }
    // The upper bound is exclusive, so back() - 1 is the largest losing payout: the smallest win
    // must beat it.
    EXPECT_GT(economy.tournamentWonCash.front(), economy.tournamentLostCash.back() - 1) << "winning pays more";
    EXPECT_GT(economy.tournamentWinScores.front(), economy.tournamentLossScores.back() - 1);
    EXPECT_GT(economy.tournamentWonDiamonds, 0);
    EXPECT_GT(economy.tournamentXp, 0);

    eng::test::TestWorld world;
    auto& tracker = eng::GameObject::Create("Tracker").AddComponent<TournamentTracker>();
    economy.ApplyTo(tracker);
    // A fixed seed makes the 200 draws the same on every run, so a failure can be repeated.
    eng::Random::InitState(5);
    for (int i = 0; i < 200; ++i) {
        const int cash = tracker.GetRoundWinCash();
        EXPECT_GE(cash, economy.roundCash.front());
        EXPECT_LT(cash, economy.roundCash.back());
        const int score = tracker.GetTournamentLossScore();
        EXPECT_GE(score, economy.tournamentLossScores.front());
        EXPECT_LT(score, economy.tournamentLossScores.back());
    }
}

TEST(TournamentEconomyTest, ADamagedFileNamesItsFaultAndPaysNothing) {
    // Kept without its outer braces so that a case can append one more key to an otherwise valid
    // body.
    const std::string good = R"("roundCash": [40, 61], "tournamentWonCash": [250, 401], "tournamentLostCash": [80, 121],
        "tournamentWonDiamonds": 5, "tournamentWinScores": [90, 121], "tournamentLossScores": [20, 41], "tournamentXp": 120)";
    // Proves the base text parses cleanly, so an error in a case built on it comes from what was
    // appended.
    EXPECT_EQ(TournamentEconomy::Parse("{" + good + "}").error, "");
    struct Case {
        std::string json, key;
    };
    // The faults cover text that is no JSON object, a missing key, a wrong type, an empty or
    // reversed range, a negative bound, a fraction, and 4000000000, which does not fit in an
    // int32_t.
    const std::vector<Case> cases = {
        {"not json", "JSON"},
        {"[1, 2]", "JSON"},
        {R"({"tournamentWonCash": [1, 2]})", "roundCash"},
        {"{" + good + R"(, "roundCash": "40-61"})", "roundCash"},
        {"{" + good + R"(, "roundCash": []})", "roundCash"},
        {"{" + good + R"(, "tournamentLostCash": [-5, 10]})", "tournamentLostCash"},
        {"{" + good + R"(, "tournamentWinScores": [121, 90]})", "tournamentWinScores"},
        {"{" + good + R"(, "tournamentLossScores": [20, 4000000000]})", "tournamentLossScores"},
        {"{" + good + R"(, "tournamentXp": 1.5})", "tournamentXp"},
        {"{" + good + R"(, "tournamentWonDiamonds": "5"})", "tournamentWonDiamonds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // (A repeated key keeps its last value in the parser: the damaged one.)
        const TournamentEconomy e = TournamentEconomy::Parse(c.json);
        EXPECT_NE(e.error.find(c.key), std::string::npos) << e.error;
        // A single zero is the range that pays nothing. One bad key resets the valid ones too:
        // with only tournamentXp damaged, roundCash must still come back as zero and not as [40,
        // 61].
        EXPECT_EQ(e.roundCash, std::vector<int32_t>{0});
        EXPECT_EQ(e.tournamentWonCash, std::vector<int32_t>{0});
        EXPECT_EQ(e.tournamentWinScores, std::vector<int32_t>{0});
        EXPECT_EQ(e.tournamentWonDiamonds, 0);
        EXPECT_EQ(e.tournamentXp, 0);
    }
}

}  // namespace
}  // namespace game
