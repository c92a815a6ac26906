#pragma once
// Everything of a tournament that must outlive a round: the contestants with their round scores
// and round wins, the opponents' names, levels and costumes, the earnings so far and the ranges
// rewards and leaderboard scores are drawn from. Created from its template object by the round
// controller in a tournament's first round, kept across scene loads, destroyed on the way back to
// the main menu. The first contestant with two round wins wins the tournament.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/characters/OutFitAndCharacterIDs.h"
#include "game/core/ContestantData.h"
#include "game/core/TournamentData.h"

namespace game {

class CharacterHandler;

class TournamentTracker : public eng::Component {
public:
    // Round wins that take the tournament.
    static constexpr int32_t kWinsForTournament = 2;
    // Name of the text resource the opponents' names come from (first field of every line).
    static constexpr const char* kNamesResource = "AINames";

    // The one live tracker, or none.
    static inline eng::Ref<TournamentTracker> instance;

    // Ranges (only the first and the last element count; a draw is in [first, last), or first
    // when they are equal). Configured on the template object.
    std::vector<int32_t> roundCashWon_Arr;          // cash after every round, whoever won it
    std::vector<int32_t> tournamentWonCash_Arr;     // tournament cash when the player won
    std::vector<int32_t> tournamentLostCash_Arr;    // tournament cash when an opponent won
    std::vector<int32_t> tournamentWinScores_Arr;   // leaderboard score for a won tournament
    std::vector<int32_t> tournamentLossScores_Arr;  // leaderboard score for a lost tournament

    std::vector<eng::Ref<CharacterHandler>> characters;  // this round's AI characters; j is contestant j + 1
    std::vector<OutFitAndCharacterIDs> characterSetupIDsAI;  // one costume per AI character, drawn once
    TournamentData currentTournament;
    std::shared_ptr<ContestantData> contestantData;   // the tournament winner, once finished
    std::shared_ptr<ContestantData> roundWinnerData;  // the winner of the last finished round
    int32_t tournamentCashEarned = 0;
    int32_t tournamentDiamondsEarned = 0;
    int32_t roundCashEarned = 0;          // the last collection's cash
    int32_t roundDiamondsEarned = 0;      // the last collection's diamonds
    int32_t totalContestants = 0;         // N, asked of the round controller
    std::vector<std::string> allAINames;  // every name of the names resource, in file order
    std::vector<std::string> aiNames;     // N - 1 opponents' names, no repeats; i - 1 is contestant i
    std::vector<int32_t> aiLevels;        // N - 1 opponents' levels; i - 1 is contestant i

    // Builds the tournament: contestants, names, levels and costumes (all done before it returns).
    void Awake() override;
    void OnDestroy() override;

    // The running tournament's contestants (empty when it has none).
    const TournamentData::Contestants& GetContestantsList() const;
    // Sets a contestant's round score to the new total.
    void UpdateContestantRoundScore(int index, int score);
    // Every contestant's round score back to 0 (the start of a round).
    void ResetRoundScores();
    // True when some contestant's round score is at least target.
    bool ScoreReached(int target) const;
    // Picks the round winner (the player wins ties at the top, also when nobody scored) and ends
    // the tournament when the winner reaches two round wins.
    void ManageTournamentWin();
    bool IsTournamentFinished() const { return currentTournament.isTournamentFinished; }
    std::shared_ptr<ContestantData> GetTournamentWinner() const { return contestantData; }
    void UpdateRoundWinner(std::shared_ptr<ContestantData> winner) { roundWinnerData = std::move(winner); }
    std::shared_ptr<ContestantData> GetRoundWinner() const { return roundWinnerData; }
    // The player's place in a lost tournament: 1 + the opponents with more round wins.
    int GetRunnerUpPosition() const;

    int GetRoundWinCash() const;
    // From the won range when the tournament winner is the player, else from the lost range.
    int GetTournamentCashReward() const;
    int GetTournamentWinScore() const;
    int GetTournamentLossScore() const;

    // A collection: add to the tournament's totals, then replace the last collection's amounts,
    // then hand the totals to the level-up record.
    void AddTournamentRewardsEarned(int _cash, int _diamonds);
    void ManageRoundRewardsEarned(int _cash, int _diamonds);
    // Copies the tournament's totals into LevelUpMeta's cash and diamond reward. Writes no preference.
    void SaveCashDiamondsInPrefs() const;

    // Re-reads this round's AI characters and dresses character j with costume j.
    void SetAICostumes();
    // Destroys the tracker's object (at the end of the frame).
    void DestroyInstance();

    int GetRoundCashEarned() const { return roundCashEarned; }
    int GetRoundDiamondsEarned() const { return roundDiamondsEarned; }
    int GetTournamentCashEarned() const { return tournamentCashEarned; }
    int GetTournamentDiamondsEarned() const { return tournamentDiamondsEarned; }
    const std::vector<std::string>& GetAiNames() const { return aiNames; }
    const std::vector<int32_t>& GetAiLevels() const { return aiLevels; }
    const std::vector<OutFitAndCharacterIDs>& GetOutFitAndCharacterIDs() const { return characterSetupIDsAI; }

    // A draw from a range: uniform in [first, last), first when first == last; 0 (logged) when empty.
    static int DrawFromRange(const std::vector<int32_t>& range);
    // The opponent level range for a rank: [R, R+2] below rank 5, else [R-3, R+2].
    static int MinOpponentLevel(int rank) { return rank < 5 ? rank : rank - 3; }
    static int MaxOpponentLevel(int rank) { return rank + 2; }

private:
    void ReadAINames();
    void DrawOpponentNames(int opponents);
    void DrawOpponentLevels(int opponents, int rank);
    void RefreshCharacters();
};

}  // namespace game
