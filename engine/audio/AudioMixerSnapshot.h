#pragma once
// A saved state of a mixer: a volume for each of its groups. TransitionTo moves the mixer there.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class AudioMixer;
class AudioMixerGroup;

class AudioMixerSnapshot {
public:
    AudioMixerSnapshot(std::string name, std::weak_ptr<AudioMixer> mixer)
        : name_(std::move(name)), mixer_(std::move(mixer)) {}

    const std::string& name() const { return name_; }
    // Sets the volume (linear 0..1) this snapshot gives a group; groups not set keep their level.
    void SetVolume(const std::shared_ptr<AudioMixerGroup>& group, float volume);
    // The level for the group, or -1 when this snapshot does not set it.
    float VolumeOf(const AudioMixerGroup& group) const;
    const std::vector<std::pair<std::shared_ptr<AudioMixerGroup>, float>>& volumes() const {
        return volumes_;
    }

    // Moves every group of the mixer from its current level to this snapshot's over seconds of
    // real time (0: at once). A transition begun later replaces this one.
    void TransitionTo(float seconds);

private:
    std::string name_;
    std::weak_ptr<AudioMixer> mixer_;
    std::vector<std::pair<std::shared_ptr<AudioMixerGroup>, float>> volumes_;
};

}  // namespace eng
