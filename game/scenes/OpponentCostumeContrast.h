#pragma once
// Sits beside a new tournament tracker: once the tracker has drawn the opponents' costumes, it
// moves any opponent's body piece that would read as the player's shirt colour (or an earlier
// opponent's) to one of another colour, so the contestants tell apart at a glance all tournament.
#include "engine/core/Component.h"

namespace game {

class OpponentCostumeContrast : public eng::Component {
public:
    void Awake() override;
};

}  // namespace game
