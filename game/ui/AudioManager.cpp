/*
 * Starts, switches and silences the game's sound by moving the mixer between snapshots. Awake
 * claims instance, loads the stored mute and applies it through InitAudio; PlayClip starts a clip
 * on the other music source and fades to the snapshot with the same index. currentSource ties
 * sources and snapshots together, and unmuteSnapshot remembers where a later unmute fades to.
 * Wallet events reach PlayOneShot through a subscription held from OnEnable to OnDisable. A
 * manager that finds another one alive sets gaveWay_, which turns its play calls into no-ops.
 */
#include "game/ui/AudioManager.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/profile/SavingManager.h"
#include "game/profile/WalletEvents.h"

namespace game {

namespace {

constexpr float kMuteFade = 0.25f;  // seconds

}  // namespace

void AudioManager::Awake() {
    if (instance && instance.get() != this) {
        // A second audio manager gives way to the first.
        gaveWay_ = true;
        eng::Destroy(gameObject());
        return;
    }
    instance = eng::Ref<AudioManager>(this);
    // The stored setting; a first run writes "sound on".
    if (SavingManager::HasMute()) {
        isMute = SavingManager::Mute() == 1;
    } else {
        isMute = false;
        SavingManager::InitializeMuteStatus();
    }
    // isMute has to be settled by now: InitAudio reads it to decide whether to fade to the mute
    // snapshot.
    InitAudio();
    // Calling an empty std::function throws, so it is tested before it is asked.
    if (isMarketing && isMarketing()) {
        for (auto& s : sources)
            if (s) s->mute = true;
    }
    eng::DontDestroyOnLoad(gameObject());
    currentSource = 1;
}

void AudioManager::OnEnable() {
    if (gaveWay_) return;
    // The handler captures this, so the subscription sits in a member that OnDisable can reset.
    // The two Asked events make no sound.
    walletChanges_ = WalletEvents::changed.Subscribe([this](WalletChange change, int32_t) {
        switch (change) {
            case WalletChange::CashCollected: PlayOneShot(ClipType::claimCash); break;
            case WalletChange::DiamondsCollected: PlayOneShot(ClipType::claimDiamonds); break;
            case WalletChange::CashSpent: PlayOneShot(ClipType::cashPurchase); break;
            case WalletChange::DiamondsSpent: PlayOneShot(ClipType::diamondPurchase); break;
            case WalletChange::CashSpendAsked:
            case WalletChange::DiamondsSpendAsked: break;
        }
    });
}

void AudioManager::OnDisable() {
    walletChanges_.Reset();
}

void AudioManager::InitAudio() {
    if (isMute) AudioOnOff(true);
    isInitialized = true;
}

void AudioManager::AudioOnOff(bool off) {
    if (off) {
        if (muteSnapshot) muteSnapshot->TransitionTo(kMuteFade);
        unmuteSnapshot = snapshots[static_cast<size_t>(currentSource)];
    } else {
        ReturnToUnmuted();
    }
}

void AudioManager::ReturnToUnmuted() {
    if (!unmuteSnapshot) unmuteSnapshot = snapshots[0];
    if (unmuteSnapshot) unmuteSnapshot->TransitionTo(kMuteFade);
}

void AudioManager::PlayClip(ClipType type, float transtionTime) {
    if (gaveWay_) return;
    if (!isInitialized) InitAudio();
    const ClipElement* row = nullptr;
    for (const ClipElement& e : clips)
        if (e.type == type && e.clip) row = &e;  // the last row with a sound wins
    // Leaving before the flip below keeps currentSource and the running music untouched when the
    // type has no sound.
    if (!row) return;
    // Flips between 0 and 1: |1 - 1| = 0, then |0 - 1| = 1.
    currentSource = std::abs(currentSource - 1);
    auto& source = sources[static_cast<size_t>(currentSource)];
    if (!source) {
        eng::Log::Error("AudioManager: music source {} is missing", currentSource);
        return;
    }
    source->clip = row->clip;
    source->volume = row->volume;
    source->loop = row->isLooping;
    // Started even while muted, so an unmute finds the music already running.
    source->Play();
    const auto& target = snapshots[static_cast<size_t>(currentSource)];
    if (!isMute) {
        if (target) target->TransitionTo(transtionTime);
    } else {
        // Unmuting must bring in the music playing now, not the source it replaced.
        unmuteSnapshot = target;
    }
}

void AudioManager::PlayOneShot(ClipType type) {
    if (isMute || gaveWay_ || !oneShotPlayer) return;
    // Unlike PlayClip, this plays every matching row, so two rows of one type sound together.
    for (const ClipElement& e : clips)
        if (e.type == type && e.clip) oneShotPlayer->PlayOneShot(e.clip);
}

void AudioManager::PlayVOClip(VoiceOverType type) {
    if (isMute || gaveWay_ || !oneShotPlayer) return;
    for (const VoiceOverElement& e : voiceOverElements) {
        if (e.vType != type || e.clip.empty()) continue;
        // Modes other than Random use the first variant; empty lists were skipped above, so index
        // 0 exists.
        size_t pick = 0;
        if (e.type == SoundEffectType::Random)
            pick = static_cast<size_t>(eng::Random::cosmetic().Range(0, static_cast<int>(e.clip.size())));
        if (e.clip[pick]) oneShotPlayer->PlayOneShot(e.clip[pick]);
    }
}

void AudioManager::MuteAudio() {
    isMute = !isMute;
    AudioOnOff(isMute);
}

void AudioManager::ExactMute() {
    isMute = true;
    if (muteSnapshot) muteSnapshot->TransitionTo(kMuteFade);
    unmuteSnapshot = snapshots[static_cast<size_t>(currentSource)];
}

void AudioManager::ExactUnmute() {
    // The stored setting outranks the end of an ad: while it is 1, isMute stays true and nothing
    // fades in.
    if (SavingManager::Mute() == 1) return;
    isMute = false;
    ReturnToUnmuted();
}

}  // namespace game
