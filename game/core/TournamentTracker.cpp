/*
 * Runs one tournament across its rounds. Awake builds the contestant list with the player at index
 * 0 and draws the opponents' names, levels and costumes once, so they stay the same from round to
 * round. During a round, scores are written into the shared contestant records;
 * ManageTournamentWin then turns them into a round win and, at enough wins, into a finished
 * tournament. Rewards are drawn from the configured ranges and summed here until
 * SaveCashDiamondsInPrefs hands the totals on.
 */
#include "game/core/TournamentTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/characters/CharacterHandler.h"
#include "game/core/RoundContestants.h"
#include "game/profile/LevelUpMeta.h"
#include "game/profile/SavingManager.h"

namespace game {

void TournamentTracker::Awake() {
    RoundContestants* round = RoundContestants::Live();
    if (!round)
        eng::Log::Error(
            "TournamentTracker: no round controller in the scene; the tournament has no contestants");
    // A count of 0 leads to an empty contestant list, and the opponent count below is clamped so
    // that it does not become -1.
    totalContestants = round ? round->GetContestantsCount() : 0;

    if (!instance) {
        instance = this;
    } else {
        eng::Destroy(gameObject());
    }
    eng::DontDestroyOnLoad(gameObject());

    ReadAINames();
    const int opponents = std::max(totalContestants - 1, 0);
    DrawOpponentNames(opponents);
    const int rank = SavingManager::Rank();
    DrawOpponentLevels(opponents, rank);

    TournamentData::Contestants list;
    if (totalContestants > 0) {
        list.push_back(std::make_shared<ContestantData>(0, SavingManager::Name(), rank, true));
        // Ids equal list positions, which ManageTournamentWin relies on when it indexes by id. The
        // name and level vectors hold opponents only, hence the i - 1: contestant 1 takes
        // aiNames[0].
        for (int i = 1; i < totalContestants; ++i)
            list.push_back(
                std::make_shared<ContestantData>(i, aiNames[size_t(i - 1)], aiLevels[size_t(i - 1)], false));
    }
    currentTournament = TournamentData(std::move(list));

    RefreshCharacters();
    characterSetupIDsAI.clear();
    for (const eng::Ref<CharacterHandler>& character : characters) {
        // A missing character still gets a default entry, so costume j keeps belonging to
        // character j.
        characterSetupIDsAI.push_back(character ? character->RandomizeCharacterForAI()
                                                : OutFitAndCharacterIDs{});
    }
}

void TournamentTracker::OnDestroy() {
    // Only the registered tracker clears the reference; destroying another one leaves the live
    // tracker in place.
    if (instance == this) instance.reset();
}

void TournamentTracker::ReadAINames() {
    allAINames = eng::Resources::LoadCsv(kNamesResource).Column(0, true);
}

void TournamentTracker::DrawOpponentNames(int opponents) {
    // Draws from a copy, so allAINames stays whole while each drawn entry leaves the pool and
    // cannot come up twice.
    std::vector<std::string> pool = allAINames;
    aiNames.clear();
    for (int i = 0; i < opponents; ++i) {
        if (pool.empty()) {
            // Fewer names than opponents: the contestant keeps its object's name rather than none.
            eng::Log::Error("TournamentTracker: \"{}\" ran out of names; opponent {} is called \"AI {}\"",
                            kNamesResource, i + 1, i + 1);
            // The number matches the contestant's id: i = 3 gives "AI 4", and that opponent
            // becomes contestant 4.
            aiNames.push_back("AI " + std::to_string(i + 1));
            continue;
        }
        const int index = eng::Random::Range(0, static_cast<int>(pool.size()));
        aiNames.push_back(pool[size_t(index)]);
        pool.erase(pool.begin() + index);
    }
}

void TournamentTracker::DrawOpponentLevels(int opponents, int rank) {
    aiLevels.clear();
    // The upper bound of Range is exclusive, hence the + 1. Rank 4 draws from 4 to 6, rank 5 from
    // 2 to 7.
    for (int i = 0; i < opponents; ++i)
        aiLevels.push_back(eng::Random::Range(MinOpponentLevel(rank), MaxOpponentLevel(rank) + 1));
}

void TournamentTracker::RefreshCharacters() {
    characters.clear();
    if (RoundContestants* round = RoundContestants::Live()) {
        for (CharacterHandler* character : round->GetAICharacters()) characters.emplace_back(character);
    }
}

const TournamentData::Contestants& TournamentTracker::GetContestantsList() const {
    return currentTournament.contestants;
}

void TournamentTracker::UpdateContestantRoundScore(int index, int score) {
    const auto& list = GetContestantsList();
    if (index < 0 || size_t(index) >= list.size()) {
        eng::Log::Warning("TournamentTracker: no contestant {} for a round score", index);
        return;
    }
    // The list is const but its elements are pointers, so the change reaches everyone who holds
    // this record, the stored winners included.
    list[size_t(index)]->roundScore = score;
}

void TournamentTracker::ResetRoundScores() {
    // Round wins stay as they are, since they carry the tournament from one round to the next.
    for (const auto& contestant : GetContestantsList()) contestant->roundScore = 0;
}

bool TournamentTracker::ScoreReached(int target) const {
    for (const auto& contestant : GetContestantsList())
        if (contestant->roundScore >= target) return true;
    return false;
}

// Call it once per finished round and before ResetRoundScores: each call adds a round win, and the
// scores are what it compares.
void TournamentTracker::ManageTournamentWin() {
    if (!currentTournament.HasContestants()) return;
    const TournamentData::Contestants& list = currentTournament.contestants;
    int best = 0;
    int bestId = -1;
    for (const auto& contestant : list) {
        // The strict comparison lets the earlier opponent win a tie. With scores 3, 5, 5
        // contestant 1 takes the round; with 5, 5, 2 the player does, by the check below.
        if (contestant->roundScore > best) {
            best = contestant->roundScore;
            bestId = contestant->id;
        }
    }
    eng::Log::Info("Winning Score: {}", best);

    // The player wins every tie at the top, a round in which nobody scored included.
    // (bestId stays -1 only when nobody scored above 0, and then the player holds the top score.)
    const bool playerWins = list[0]->roundScore == best || bestId < 0;
    const std::shared_ptr<ContestantData>& winner = playerWins ? list[0] : list[size_t(bestId)];
    winner->roundWins += 1;
    roundWinnerData = winner;
    if (winner->roundWins >= kWinsForTournament) {
        currentTournament.isTournamentFinished = true;
        contestantData = winner;
    }
}

int TournamentTracker::GetRunnerUpPosition() const {
    const auto& list = GetContestantsList();
    if (list.empty()) return 1;
    int place = 1;
    // Opponents level with the player do not push the place down: wins of 1, 2, 1 give place 2.
    for (size_t i = 1; i < list.size(); ++i)
        if (list[i]->roundWins > list[0]->roundWins) ++place;
    return place;
}

int TournamentTracker::DrawFromRange(const std::vector<int32_t>& range) {
    if (range.empty()) {
        eng::Log::Error("TournamentTracker: a reward range has no elements; drawing 0");
        return 0;
    }
    // Elements between the two ends are ignored: {10, 20, 50} draws from 10 to 49.
    const int32_t first = range.front();
    const int32_t last = range.back();
    if (first == last) return first;
    return eng::Random::Range(first, last);
}

int TournamentTracker::GetRoundWinCash() const {
    return DrawFromRange(roundCashWon_Arr);
}

int TournamentTracker::GetTournamentCashReward() const {
    // Until a tournament winner is set this is false, so an early call draws from the lost range.
    const bool playerWon = contestantData && contestantData->isUser;
    return DrawFromRange(playerWon ? tournamentWonCash_Arr : tournamentLostCash_Arr);
}

int TournamentTracker::GetTournamentWinScore() const {
    return DrawFromRange(tournamentWinScores_Arr);
}
int TournamentTracker::GetTournamentLossScore() const {
    return DrawFromRange(tournamentLossScores_Arr);
}

void TournamentTracker::AddTournamentRewardsEarned(int _cash, int _diamonds) {
    tournamentCashEarned += _cash;
    tournamentDiamondsEarned += _diamonds;
}

void TournamentTracker::ManageRoundRewardsEarned(int _cash, int _diamonds) {
    roundCashEarned = _cash;
    roundDiamondsEarned = _diamonds;
}

void TournamentTracker::SaveCashDiamondsInPrefs() const {
    LevelUpMeta::cashReward = tournamentCashEarned;
    LevelUpMeta::diamondReward = tournamentDiamondsEarned;
}

void TournamentTracker::SetAICostumes() {
    // The tracker outlives the scene, so the characters are read again here, while the costumes
    // are still the ones drawn in Awake.
    RefreshCharacters();
    if (characters.size() < characterSetupIDsAI.size())
        eng::Log::Warning("TournamentTracker: {} costumes for {} AI characters", characterSetupIDsAI.size(),
                          characters.size());
    // With unequal counts only the common part is dressed; surplus characters or costumes are left
    // alone.
    const size_t count = std::min(characters.size(), characterSetupIDsAI.size());
    for (size_t j = 0; j < count; ++j) {
        if (characters[j]) characters[j]->SetAICharacterCostume(characterSetupIDsAI[j]);
    }
}

void TournamentTracker::DestroyInstance() {
    eng::Destroy(gameObject());
}

}  // namespace game
