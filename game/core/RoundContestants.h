#pragma once
// What the tournament tracker asks of the round controller of the current scene: how many
// contestants the mini-game has and the scene's AI characters. The round controller implements it
// and publishes where its live instance is found.
#include <functional>
#include <vector>

namespace game {

class CharacterHandler;

class RoundContestants {
public:
    virtual ~RoundContestants() = default;
    // N: 2 in Rozeri Zirod and Vurizo Doroz, 4 in Duvero Vev and Dudur ede Zadir.
    virtual int GetContestantsCount() const = 0;
    // The scene's AI characters in contestant order: entry j belongs to contestant j + 1.
    virtual std::vector<CharacterHandler*> GetAICharacters() const = 0;

    // The live round controller, or nullptr when the scene has none.
    static RoundContestants* Live();
    // Sets where the live round controller is found (an empty function: nowhere).
    static void SetLiveSource(std::function<RoundContestants*()> source);
};

}  // namespace game
