/*
 * Looks up AudioManager::instance anew at each call, so a replaced or destroyed manager leaves no
 * stale reference.
 */
#include "game/services/AudioManagerAdAudio.h"

#include "game/ui/AudioManager.h"

namespace game {

void AudioManagerAdAudio::ExactMute() {
    if (AudioManager::instance) AudioManager::instance->ExactMute();
}

void AudioManagerAdAudio::ExactUnmute() {
    if (AudioManager::instance) AudioManager::instance->ExactUnmute();
}

}  // namespace game
