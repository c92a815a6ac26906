#pragma once
// One row of the audio manager's voice-over table.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/ui/SoundEffectType.h"
#include "game/ui/VoiceOverType.h"

namespace game {

struct VoiceOverElement {
    VoiceOverType vType = VoiceOverType::createCharacter;
    std::vector<std::shared_ptr<eng::AudioClip>> clip;  // the variants of the line
    SoundEffectType type = SoundEffectType::PlayOnce;   // Random: any variant; otherwise the first
    float volume = 1.0f;                                // kept with the row, not applied
    bool isLooping = false;                             // kept with the row, not applied
};

}  // namespace game
