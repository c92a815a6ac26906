/*
 * Passes a component's play and stop requests to the audio system, which holds the playing voices;
 * the source keeps just its settings. Starting a sound goes through Get, while stopping and asking
 * look the system up and accept that the engine or system may be absent, answering false or zero.
 * Enabling prepares the system, and disabling or destroying ends all of the source's sounds.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace eng {

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source ({})", name());
        return;
    }
    if (!clip) return;
    AudioSystem::Get().Start(*this, clip, false, 1.0f);
}

// Leaves one-shots alone; OnDisable uses StopAll to end those too.
void AudioSource::Stop() {
    if (auto* engine = Engine::CurrentOrNull())
        if (auto* system = engine->FindService<AudioSystem>()) system->StopMain(*this);
}

bool AudioSource::IsPlaying() const {
    auto* engine = Engine::CurrentOrNull();
    auto* system = engine ? engine->FindService<AudioSystem>() : nullptr;
    return system && system->IsPlaying(*this);
}

float AudioSource::time() const {
    auto* engine = Engine::CurrentOrNull();
    auto* system = engine ? engine->FindService<AudioSystem>() : nullptr;
    return system ? system->PlaybackTime(*this) : 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source ({})", name());
        return;
    }
    if (!oneShot) return;
    AudioSystem::Get().Start(*this, oneShot, true, volumeScale);
}

int AudioSource::oneShotsPlaying() const {
    auto* engine = Engine::CurrentOrNull();
    auto* system = engine ? engine->FindService<AudioSystem>() : nullptr;
    return system ? system->OneShots(*this) : 0;
}

void AudioSource::OnEnable() {
    // The audio system and this source's name are made now (at the scene's build), so its first
    // sound in play allocates nothing.
    Engine::Current().Service<AudioSystem>();
    AudioName::Of(name());
    // Comes last, so the system and the name exist before the first sound; without a clip Play
    // does nothing.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (auto* engine = Engine::CurrentOrNull())
        if (auto* system = engine->FindService<AudioSystem>()) system->StopAll(*this);
}

// Repeating the stop after an earlier OnDisable is harmless, since StopAll then finds no voices of
// this source.
void AudioSource::OnDestroy() {
    OnDisable();
}

}  // namespace eng
