#pragma once
// How the last tournament ended; outlives the tournament tracker and every scene.

namespace game {

struct GameResult {
    // Set when the tournament end screen is asked for: true when the player won the tournament.
    static inline bool hasWonTournament = false;
    // Set at the same moment; the main menu reads and clears it when it grants the experience.
    static inline bool hasCompletedTournament = false;
    // Set when the main menu starts a mini-game.
    static inline bool hasPlayedGame = false;
};

}  // namespace game
