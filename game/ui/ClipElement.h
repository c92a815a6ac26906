#pragma once
// One row of the audio manager's sound table.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "game/ui/ClipType.h"

namespace game {

struct ClipElement {
    ClipType type = ClipType::genericTap;
    std::shared_ptr<eng::AudioClip> clip;  // the sound (none: the row plays nothing)
    float volume = 1.0f;                   // linear 0..1, applied to music only
    bool isLooping = false;                // applied to music only
};

}  // namespace game
