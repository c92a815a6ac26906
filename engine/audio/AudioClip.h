#pragma once
// A sound in memory: mono PCM made by the synth or read from a WAV file. Clips are immutable and
// shared (std::shared_ptr) between the sources that play them.
#include <memory>
#include <string>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/synth/PcmBuffer.h"

namespace eng {

class AudioClip {
public:
    AudioClip(std::string name, PcmBuffer pcm);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static std::shared_ptr<AudioClip> Create(std::string name, PcmBuffer pcm);

    const std::string& name() const { return name_; }
    // The name as the audio system's recording keeps it.
    AudioName recordedName() const { return recorded_; }
    // Seconds.
    float length() const { return static_cast<float>(pcm_.Duration()); }
    // Samples per second (usually 44100).
    int frequency() const { return pcm_.sampleRate; }
    const PcmBuffer& pcm() const { return pcm_; }

    // The device's copy of the samples (made by the audio device when the clip is made, or when
    // the device opens; opaque here).
    struct DeviceData;
    DeviceData* deviceData() const { return device_.get(); }
    void SetDeviceData(std::unique_ptr<DeviceData> data) const;

private:
    std::string name_;
    AudioName recorded_;
    PcmBuffer pcm_;
    mutable std::unique_ptr<DeviceData> device_;
};

}  // namespace eng
