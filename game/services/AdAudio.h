#pragma once
// How the ads manager silences the game while an ad plays. The audio manager's side implements
// it by forwarding to AudioManager::instance (when alive): ExactMute switches sound off without
// touching the stored setting; ExactUnmute switches it back on unless the player muted the game.
namespace game {

class AdAudio {
public:
    virtual ~AdAudio() = default;
    virtual void ExactMute() = 0;
    virtual void ExactUnmute() = 0;
};

}  // namespace game
