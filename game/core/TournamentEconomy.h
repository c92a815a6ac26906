#pragma once
// What a tournament pays, read once per run from content/economy/tournament.json: the cash after
// every round, the tournament's cash and diamonds by place (won or runner-up), the experience of
// a finished tournament and the leaderboard score it credits. Range arrays draw from the first
// element up to, not including, the last. The backend reads the same file to bound scores.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TournamentTracker;

struct TournamentEconomy {
    static constexpr const char* kResource = "economy/tournament.json";

    std::vector<int32_t> roundCash;            // results screen, every round, whoever won it
    std::vector<int32_t> tournamentWonCash;    // trophy reward when the player won
    std::vector<int32_t> tournamentLostCash;   // trophy reward when an opponent won
    int32_t tournamentWonDiamonds = 0;         // trophy diamonds of a win (when drawn; a loss pays none)
    std::vector<int32_t> tournamentWinScores;  // leaderboard score of a won tournament
    std::vector<int32_t> tournamentLossScores; // leaderboard score of a lost tournament
    int32_t tournamentXp = 0;                  // experience of a completed tournament
    std::string error;                         // empty when the file was read and valid

    // The run's economy (loaded on first use; a missing or bad file is logged once and pays 0).
    static const TournamentEconomy& Get();
    // Parses the file's text; on a fault, `error` says which key and every value is 0.
    static TournamentEconomy Parse(std::string_view json);
    // Puts the five range arrays on a tracker (what the tracker's template carries).
    void ApplyTo(TournamentTracker& tracker) const;
};

}  // namespace game
