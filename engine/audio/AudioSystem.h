#pragma once
// The engine's audio service: keeps every playing voice (a source's clip or one-shot), advances
// them and the mixers' snapshot transitions on real time at the end of each frame, passes them
// to the output device when there is one, and records what happened for tests and tools.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/core/EngineDefaults.h"
#include "engine/core/EngineService.h"
#include "engine/core/Object.h"

namespace eng {

class AudioClip;
class AudioMixer;
class AudioSource;
class Engine;

struct AudioVoiceInfo {
    std::string source;   // the source's object name
    std::string clip;     // the clip's name
    float volume = 0.0f;  // effective volume now
    bool loop = false;
    bool oneShot = false;
    double position = 0.0;  // seconds played
};

class AudioSystem : public EngineService {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;
    int order() const override { return 900; }
    void OnEndOfFrame() override;

    // The service of the current engine.
    static AudioSystem& Get();
    // Mixers register themselves when made; every live one is advanced each frame.
    static void RegisterMixer(const std::shared_ptr<AudioMixer>& mixer);
    // Linear 0..1 over everything (the listener's volume).
    static inline float masterVolume = 1.0f;
    // Back to full volume (every new Engine does this).
    static void ResetDefaults() { masterVolume = 1.0f; }

    // ---- Used by AudioSource. ----
    void Start(AudioSource& source, const std::shared_ptr<AudioClip>& clip, bool oneShot, float volumeScale);
    void StopMain(const AudioSource& source);
    void StopAll(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;
    float PlaybackTime(const AudioSource& source) const;
    int OneShots(const AudioSource& source) const;

    // ---- Observation. ----
    // Every start, stop and natural end, in order (the latest few thousand).
    const std::vector<AudioEvent>& recording() const { return recording_; }
    void ClearRecording() { recording_.clear(); }
    // What sounds now, in start order.
    std::vector<AudioVoiceInfo> Voices() const;
    // Sound actually goes to a device.
    bool deviceOpen() const;

private:
    struct Voice {
        Ref<AudioSource> source;
        const AudioSource* sourceKey;  // identity even after the source died
        std::shared_ptr<AudioClip> clip;
        std::shared_ptr<void> resident;  // keeps a reloadable clip's samples while it plays (after clip)
        bool oneShot = false;
        bool loop = false;
        float scale = 1.0f;
        double position = 0.0;
        int startFrame = 0;
        int channel = -1;
    };
    static float EffectiveVolume(const Voice& v);
    void Record(AudioEvent::Kind kind, const Voice& v);
    void Halt(Voice& v);

    Engine& engine_;
    std::vector<Voice> voices_;
    std::vector<AudioEvent> recording_;
    double lastRealTime_ = 0.0;
};
inline const bool kAudioDefaultsRegistered = EngineDefaults::Add(&AudioSystem::ResetDefaults);

}  // namespace eng
