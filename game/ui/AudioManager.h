#pragma once
// Plays all sound of the game: music on two alternating sources that cross-fade through mixer
// snapshots, sound effects and voice-over lines on one shared one-shot source, and the global
// mute. One lives for the whole run (kept across scene loads); callers reach it through instance.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/ui/ClipElement.h"
#include "game/ui/VoiceOverElement.h"

namespace game {

class AudioManager : public eng::Component {
public:
    static inline eng::Ref<AudioManager> instance;  // the live audio manager
    // The ads manager's marketing flag, asked once at start (none: not marketing). In marketing
    // mode both music sources are muted themselves.
    static inline std::function<bool()> isMarketing;

    std::shared_ptr<eng::AudioMixer> mixer;                             // owns the groups and snapshots below
    std::shared_ptr<eng::AudioMixerSnapshot> muteSnapshot;              // all sound silent
    std::array<std::shared_ptr<eng::AudioMixerSnapshot>, 2> snapshots;  // i: music source i heard
    std::shared_ptr<eng::AudioMixerSnapshot> unmuteSnapshot;            // where unmuting returns to
    std::array<eng::Ref<eng::AudioSource>, 2> sources;                  // the music sources
    eng::Ref<eng::AudioSource> oneShotPlayer;                           // effects and voice-over lines
    std::vector<ClipElement> clips;                                     // the sound table
    std::vector<VoiceOverElement> voiceOverElements;                    // the voice-over table
    int currentSource = 1;       // the music source playing now; 1 at start, so music starts on 0
    bool isMute = false;         // sound is switched off
    bool isInitialized = false;  // the mute state has been applied to the mixer
    bool isSplash = false;       // the start-up scene has started the menu music

    // Switches the music to the type's clip on the other source, cross-fading over transtionTime
    // seconds (real time). A type without a row (or without a sound) changes nothing.
    void PlayClip(ClipType type, float transtionTime);
    // Plays every row of this type once on the one-shot source, unless muted.
    void PlayOneShot(ClipType type);
    // Plays the voice-over line once (a random variant for Random rows), unless muted.
    void PlayVOClip(VoiceOverType type);
    // Toggles the mute (the settings switch).
    void MuteAudio();
    // Silences everything without touching the stored setting (while an ad plays).
    void ExactMute();
    // Brings sound back after ExactMute, unless the stored "Mute" is 1.
    void ExactUnmute();
    bool IsMute() const { return isMute; }

    void Awake() override;
    void OnEnable() override;   // plays the wallet's sounds (claimCash, cashPurchase, ...)
    void OnDisable() override;

private:
    eng::Subscription walletChanges_;
    void InitAudio();
    void AudioOnOff(bool off);
    void ReturnToUnmuted();
    bool gaveWay_ = false;
};

}  // namespace game
