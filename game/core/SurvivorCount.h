#pragma once
// What the round controller asks of a mini-game manager whose contestants leave the round one by
// one (Duvero Vev): how many are still in. The round ends early once fewer than two are left.
namespace game {

class SurvivorCount {
public:
    virtual ~SurvivorCount() = default;
    // Contestants still in the round (playersCount: 4 at the start, never below 1).
    virtual int GetPlayersCount() const = 0;
};

}  // namespace game
