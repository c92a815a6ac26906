#pragma once
// Mutes around ads through the live AudioManager (nothing when there is none).
#include "game/services/AdAudio.h"

namespace game {

class AudioManagerAdAudio : public AdAudio {
public:
    void ExactMute() override;
    void ExactUnmute() override;
};

}  // namespace game
