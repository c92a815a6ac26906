#pragma once
// A sound in memory: mono PCM made by the synth or read from a WAV file. Clips are immutable and
// shared (std::shared_ptr) between the sources that play them.
//
// The samples are held once. A clip keeps them as 16-bit mono (the output is 16-bit, so nothing
// audible is lost) until the audio device makes its own copy in the output's format; from then on
// the device's copy is the only one. Floats are rounded as SDL's converter rounds them on this
// machine's vector path, so a 16-bit stereo output receives the bytes it got when the device
// converted the floats itself (SDL truncated the last few samples of a clip instead: at most one
// step of 1/32767 there).
//
// A clip made with a reload (the music loops, which a disk cache gives back in a few ms) holds no
// samples while nothing plays it: the first voice reads them again, the last one to end lets go.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEvent.h"
#include "engine/audio/synth/PcmBuffer.h"

namespace eng {

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // Gives the clip's samples again (false: they cannot be had; the clip then plays silent).
    using Reload = std::function<bool(PcmBuffer& out)>;

    AudioClip(std::string name, const PcmBuffer& pcm);
    // A clip that holds samples only while it plays: `pcm` gives its length, `reload` its samples.
    AudioClip(std::string name, const PcmBuffer& pcm, Reload reload);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    static std::shared_ptr<AudioClip> Create(std::string name, const PcmBuffer& pcm);
    static std::shared_ptr<AudioClip> CreateReloadable(std::string name, const PcmBuffer& pcm, Reload reload);

    const std::string& name() const { return name_; }
    // The name as the audio system's recording keeps it.
    AudioName recordedName() const { return recorded_; }
    // Seconds.
    float length() const {
        return rate_ > 0 ? static_cast<float>(static_cast<double>(frames_) / rate_) : 0.0f;
    }
    // Samples per second (usually 44100).
    int frequency() const { return rate_; }
    // Sample frames (mono samples).
    size_t frames() const { return frames_; }

    // A float sample as 16 bits: clamped to full scale, scaled by 32767 and rounded to nearest
    // (ties to even); NaN is silence.
    static int16_t ToS16(float sample);
    // The clip's own 16-bit mono samples; empty once the device holds the only copy.
    const std::vector<int16_t>& storedSamples() const { return samples_; }
    // Bytes of samples this clip holds now (its own and the device's).
    size_t heldBytes() const;
    // Made with a reload.
    bool reloadable() const { return static_cast<bool>(reload_); }

    // What a voice keeps while it plays the clip: for a reloadable clip its samples stay while any
    // voice holds one (the first reads them again); empty for other clips (they always hold theirs).
    std::shared_ptr<void> Resident() const;

    // The device's copy of the samples (made by the audio device when the clip is made, or when
    // the device opens; opaque here). Setting it lets go of the clip's own samples.
    struct DeviceData;
    DeviceData* deviceData() const { return device_.get(); }
    void SetDeviceData(std::unique_ptr<DeviceData> data) const;

private:
    void Store(const PcmBuffer& pcm) const;
    void LetGo() const;

    std::string name_;
    AudioName recorded_;
    int rate_ = PcmBuffer::kDefaultRate;
    mutable size_t frames_ = 0;
    mutable std::vector<int16_t> samples_;
    mutable std::unique_ptr<DeviceData> device_;
    Reload reload_;
    mutable std::weak_ptr<void> resident_;
};

}  // namespace eng
