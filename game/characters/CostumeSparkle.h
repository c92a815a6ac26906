#pragma once
// The gentle sparkle of an epic costume piece: a few small twinkles around the piece that swell,
// turn and fade in turn, so epic pieces read from across the room.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class CostumeSparkle : public eng::Component {
public:
    std::vector<eng::Ref<eng::Transform>> twinkles;  // the twinkle objects (children of the piece)
    float period = 1.6f;                             // seconds for one twinkle to swell and fade
    float size = 1.0f;                               // scale at the brightest moment

    void Update() override;

    // The scale of twinkle i at time t (0 when it is between flashes).
    float TwinkleScale(size_t i, float t) const;
};

}  // namespace game
