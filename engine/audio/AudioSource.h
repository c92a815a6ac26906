#pragma once
// A source of sound on an object: one clip played (optionally looping) plus any number of
// one-shots, sent through an optional mixer group.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;                         // what Play starts
    float volume = 1.0f;                                     // linear 0..1
    bool loop = false;                                       // Play repeats the clip until Stop
    bool mute = false;                                       // silences everything of this source
    bool playOnAwake = false;                                // Play when the component is enabled
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // the bus; none: straight to the output

    // Starts clip from its beginning (restarts it when playing). Refused with a warning while the
    // source is disabled or its object inactive.
    void Play();
    // Stops the clip started by Play (one-shots play on).
    void Stop();
    // The clip started by Play is playing (a looping one until Stop).
    bool IsPlaying() const;
    // Seconds into the clip started by Play.
    float time() const;
    // Plays another clip once over whatever plays, at volume x volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    // One-shots of this source still sounding.
    int oneShotsPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace eng
