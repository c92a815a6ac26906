#pragma once
// What the HUD asks of a mini-game manager that pulses a score only for the leader (Dudur ede
// Zadir): whether contestant index has just taken (or holds, when tied) the lead.
namespace game {

class LeadingScoreSource {
public:
    virtual ~LeadingScoreSource() = default;
    // True when contestant index (0 the player) should pulse for this score change.
    virtual bool LeadingScore(int index) = 0;
};

}  // namespace game
