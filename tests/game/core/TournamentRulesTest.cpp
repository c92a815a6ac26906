// The tournament's rules on a tracker that is not in a scene: round winners, the end of the
// tournament, runner-up places, reward ranges and collections.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/LevelUpMeta.h"

using game::ContestantData;
using game::TournamentData;
using game::TournamentTracker;

namespace {

// Contestant 0 is the player; the others are opponents.
TournamentData MakeTournament(const std::vector<int>& scores, const std::vector<int>& wins = {}) {
    // Ids equal list positions, which lets the tests use a winner's id as an index into the
    // contestant list.
    TournamentData::Contestants list;
    for (size_t i = 0; i < scores.size(); ++i) {
        auto c =
            std::make_shared<ContestantData>(int(i), i == 0 ? "Me" : "AI " + std::to_string(i), 1, i == 0);
        c->roundScore = scores[i];
        // The wins list may be shorter than the scores or left out; contestants beyond its end
        // start with zero wins.
        c->roundWins = i < wins.size() ? wins[i] : 0;
        list.push_back(c);
    }
    return TournamentData(std::move(list));
}

// One round's scores, player first, with the expected winner and the score that the log line must
// name.
struct WinnerCase {
    const char* what;
    std::vector<int> scores;
    int winnerId;
    int best;
};

class RoundWinner : public ::testing::TestWithParam<WinnerCase> {};

// The highest score takes the round. The player wins any tie at the top, so {3, 1, 3, 3} goes to
// 0; among tied opponents the earliest wins, so {0, 1, 4, 4} goes to 2. A round without points
// counts as a tie at zero and also goes to the player.
TEST_P(RoundWinner, TopScoreWinsAndThePlayerWinsTies) {
    const WinnerCase& c = GetParam();
    TournamentTracker tracker;
    tracker.currentTournament = MakeTournament(c.scores);
    // Must exist before the winner is worked out, because the winning score is logged during that
    // call.
    eng::LogCapture log;
    tracker.ManageTournamentWin();

    ASSERT_TRUE(tracker.GetRoundWinner());
    EXPECT_EQ(tracker.GetRoundWinner()->id, c.winnerId);
    // The winner is the very object in the contestant list, not a copy, so a win counted on one is
    // seen through the other.
    EXPECT_EQ(tracker.GetRoundWinner().get(), tracker.GetContestantsList()[size_t(c.winnerId)].get());
    EXPECT_TRUE(log.Contains("Winning Score: " + std::to_string(c.best), eng::LogLevel::Info));
    for (const auto& contestant : tracker.GetContestantsList())
        EXPECT_EQ(contestant->roundWins, contestant->id == c.winnerId ? 1 : 0);
    EXPECT_FALSE(tracker.IsTournamentFinished());
    EXPECT_FALSE(tracker.GetTournamentWinner());
}

INSTANTIATE_TEST_SUITE_P(Cases, RoundWinner,
                         ::testing::Values(WinnerCase{"nobody scored", {0, 0}, 0, 0},
                                           WinnerCase{"nobody scored of four", {0, 0, 0, 0}, 0, 0},
                                           WinnerCase{"level at the top", {2, 2}, 0, 2},
                                           WinnerCase{"level with two opponents", {3, 1, 3, 3}, 0, 3},
                                           WinnerCase{"earliest of equal opponents", {1, 3, 3, 0}, 1, 3},
                                           WinnerCase{
                                               "earliest of equal later opponents", {0, 1, 4, 4}, 2, 4},
                                           WinnerCase{"opponent ahead", {0, 5}, 1, 5},
                                           WinnerCase{"player ahead", {6, 1, 2, 5}, 0, 6},
                                           WinnerCase{"last opponent ahead", {1, 2, 3, 9}, 3, 9}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "level
                             // at the top" becomes "level_at_the_top". The texts must stay unique,
                             // as two equal names in a suite are rejected.
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

// An empty list counts as having no contestants. Working out a winner must then leave both winners
// unset instead of reading a first contestant that is not there.
TEST(TournamentRules, NoContestantListMeansNoRoundWinner) {
    TournamentTracker tracker;
    tracker.currentTournament = TournamentData(TournamentData::Contestants{});
    EXPECT_FALSE(tracker.currentTournament.HasContestants());
    tracker.ManageTournamentWin();
    EXPECT_FALSE(tracker.GetRoundWinner());
    EXPECT_FALSE(tracker.IsTournamentFinished());
    EXPECT_TRUE(tracker.GetContestantsList().empty());
}

// Contestant 1 has the top score of 4 and goes from one win to two, which ends the tournament. The
// player's single earlier win does not matter.
TEST(TournamentRules, ASecondRoundWinEndsTheTournament) {
    TournamentTracker tracker;
    tracker.currentTournament = MakeTournament({0, 4, 1, 0}, {1, 1, 0, 0});
    tracker.ManageTournamentWin();
    ASSERT_TRUE(tracker.IsTournamentFinished());
    EXPECT_EQ(tracker.GetTournamentWinner()->id, 1);
    EXPECT_EQ(tracker.GetTournamentWinner()->roundWins, 2);
    EXPECT_EQ(tracker.GetTournamentWinner().get(), tracker.GetRoundWinner().get());
}

// Random round winners until someone has two wins: the tournament lasts 2 to 2N - 1 rounds.
TEST(TournamentRules, TournamentLengthIsBoundedByTheContestantCount) {
    // The longest run gives every contestant one win before somebody gets a second: four
    // contestants can fill four rounds that way and the fifth must decide, so the limit is 5, and
    // for two contestants it is 3.
    const struct {
        int contestants;
        int longest;
    } cases[] = {{2, 3}, {4, 5}};
    eng::Random::InitState(99);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contestants);
        std::set<int> lengths;
        // With an even draw among four, the first four winners all differ in about 9 percent of
        // tournaments, so 2000 tries reach the longest length as well as the shortest.
        for (int t = 0; t < 2000; ++t) {
            TournamentTracker tracker;
            tracker.currentTournament = MakeTournament(std::vector<int>(size_t(c.contestants), 0));
            int rounds = 0;
            // The cap of 50 keeps the loop from running forever if no tournament winner is ever
            // found.
            while (!tracker.IsTournamentFinished() && rounds < 50) {
                // Without the reset, earlier winners would keep their 7 and tie with the new one.
                // If 1 won the first round and 2 were drawn for the second, the tie would go to 1
                // again.
                tracker.ResetRoundScores();
                // The upper bound is exclusive, so the ids run from 0 to contestants - 1.
                tracker.UpdateContestantRoundScore(eng::Random::Range(0, c.contestants), 7);
                tracker.ManageTournamentWin();
                ++rounds;
            }
            lengths.insert(rounds);
            int totalWins = 0;
            for (const auto& contestant : tracker.GetContestantsList()) {
                totalWins += contestant->roundWins;
                EXPECT_LE(contestant->roundWins, 2);
            }
            // Each round hands out exactly one win, so the wins add up to the number of rounds
            // played.
            EXPECT_EQ(totalWins, rounds);
            EXPECT_EQ(tracker.GetTournamentWinner()->roundWins, 2);
        }
        EXPECT_EQ(*lengths.begin(), 2);
        EXPECT_EQ(*lengths.rbegin(), c.longest);
    }
}

struct PlaceCase {
    std::vector<int> wins;  // player first
    int place;
};

// The place is one plus the number of opponents with strictly more wins. For {0, 1, 2, 0} two
// opponents are ahead of the player, which gives place 3.
TEST(TournamentRules, RunnerUpPlaceCountsOnlyOpponentsWithMoreWins) {
    const PlaceCase cases[] = {
        {{1, 2, 1, 0}, 2},  // a level opponent does not push the player down
        {{0, 1, 2, 0}, 3}, {{0, 2}, 2}, {{1, 2}, 2}, {{0, 2, 1, 1}, 4}, {{1, 2, 1, 1}, 2},
    };
    for (const PlaceCase& c : cases) {
        TournamentTracker tracker;
        // Scores are all zero and no round is evaluated, so the place can come from the wins
        // alone.
        tracker.currentTournament = MakeTournament(std::vector<int>(c.wins.size(), 0), c.wins);
        EXPECT_EQ(tracker.GetRunnerUpPosition(), c.place) << ::testing::PrintToString(c.wins);
    }
}

// A target is reached when some contestant's score is equal to it or higher, which is why 0 is
// reached before anyone has scored. After 24 and then 25 the target 26 is still out of reach,
// whereas adding the two would have given 49.
TEST(TournamentRules, ScoresAreSetResetAndCheckedAgainstATarget) {
    TournamentTracker tracker;
    tracker.currentTournament = MakeTournament({0, 0, 0, 0});
    EXPECT_FALSE(tracker.ScoreReached(1));
    EXPECT_TRUE(tracker.ScoreReached(0));
    tracker.UpdateContestantRoundScore(2, 24);
    tracker.UpdateContestantRoundScore(2, 25);  // the new total, not an increment
    EXPECT_EQ(tracker.GetContestantsList()[2]->roundScore, 25);
    EXPECT_TRUE(tracker.ScoreReached(25));
    EXPECT_FALSE(tracker.ScoreReached(26));
    tracker.UpdateContestantRoundScore(9, 3);  // no such contestant: logged, nothing changes
    tracker.ResetRoundScores();
    for (const auto& contestant : tracker.GetContestantsList()) EXPECT_EQ(contestant->roundScore, 0);
}

// The first element is the inclusive low end and the last the exclusive high end, so {100, 120,
// 200} gives 100 to 199. A single element or equal ends return that value itself, and the 5 inside
// {80, 5, 80} has no effect.
TEST(TournamentRules, RangeDrawsUseOnlyTheFirstAndLastElement) {
    eng::Random::InitState(5);
    std::set<int> single, wide, equalEnds;
    // About 200 draws for each of the 100 possible values, enough to expect all of them.
    for (int i = 0; i < 20000; ++i) {
        single.insert(TournamentTracker::DrawFromRange({150}));
        wide.insert(TournamentTracker::DrawFromRange({100, 120, 200}));
        equalEnds.insert(TournamentTracker::DrawFromRange({80, 5, 80}));
    }
    EXPECT_EQ(single, std::set<int>{150});
    EXPECT_EQ(equalEnds, std::set<int>{80});
    EXPECT_EQ(*wide.begin(), 100);
    EXPECT_EQ(*wide.rbegin(), 199);
    EXPECT_EQ(wide.size(), 100u);  // every value 100..199 comes up

    eng::LogCapture log;
    // An empty range has no ends to draw between; it gives 0 and logs one error.
    EXPECT_EQ(TournamentTracker::DrawFromRange({}), 0);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
}

// One-element ranges make the draws predictable, and five different values reveal a getter that
// reads another getter's range.
TEST(TournamentRules, RewardsAndScoresComeFromTheirOwnRanges) {
    TournamentTracker tracker;
    tracker.roundCashWon_Arr = {40};
    tracker.tournamentWonCash_Arr = {500};
    tracker.tournamentLostCash_Arr = {150};
    tracker.tournamentWinScores_Arr = {30};
    tracker.tournamentLossScores_Arr = {10};
    EXPECT_EQ(tracker.GetRoundWinCash(), 40);
    EXPECT_EQ(tracker.GetTournamentWinScore(), 30);
    EXPECT_EQ(tracker.GetTournamentLossScore(), 10);

    // The player's score of 5 brings the second win, so the reward comes from the range for a won
    // tournament.
    tracker.currentTournament = MakeTournament({5, 0}, {1, 0});
    tracker.ManageTournamentWin();  // the player's second win
    EXPECT_EQ(tracker.GetTournamentCashReward(), 500);
    // The same tracker gets a new tournament. The opponent wins it, so the reward must follow the
    // new winner and not the earlier one.
    tracker.currentTournament = MakeTournament({0, 5}, {1, 1});
    tracker.ManageTournamentWin();  // the opponent's second win
    EXPECT_EQ(tracker.GetTournamentCashReward(), 150);
}

TEST(TournamentRules, CollectionsAddToTheTotalsAndHandThemToTheLevelUpRecord) {
    auto store = std::make_unique<eng::MemoryPrefStore>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty. The preferences
    // own the store from then on, and the pointer serves to count its entries at the end.
    eng::MemoryPrefStore* prefs = store.get();
    eng::Prefs::Use(std::move(store));
    // These are static and could hold values from another test; -1 makes sure that the totals
    // checked below were written here.
    game::LevelUpMeta::cashReward = -1;
    game::LevelUpMeta::diamondReward = -1;

    TournamentTracker tracker;
    // The totals grow from 60 to 135 to 435 in cash and from 0 to 2 to 7 in diamonds, while the
    // round figures are replaced each time.
    const std::pair<int, int> collections[] = {{60, 0}, {75, 2}, {300, 5}};
    for (const auto& [cash, diamonds] : collections) {
        tracker.AddTournamentRewardsEarned(cash, diamonds);
        tracker.ManageRoundRewardsEarned(cash, diamonds);
        tracker.SaveCashDiamondsInPrefs();
        EXPECT_EQ(tracker.GetRoundCashEarned(), cash);
        EXPECT_EQ(tracker.GetRoundDiamondsEarned(), diamonds);
    }
    EXPECT_EQ(tracker.GetTournamentCashEarned(), 435);
    EXPECT_EQ(tracker.GetTournamentDiamondsEarned(), 7);
    // The level-up record receives the running total, not the last collection of 300.
    EXPECT_EQ(game::LevelUpMeta::cashReward, 435);
    EXPECT_EQ(game::LevelUpMeta::diamondReward, 7);
    EXPECT_EQ(prefs->Count(), 0u);  // nothing is persisted
}

}  // namespace
