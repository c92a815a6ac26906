#pragma once
// A mixer: groups with volumes and snapshots of those volumes. Transitions run on real time
// (unscaled, so they go on at time scale 0), advanced by the audio system every frame.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"

namespace eng {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // Mixers are shared: the audio system ticks every live one.
    static std::shared_ptr<AudioMixer> Create(std::string name);
    explicit AudioMixer(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string name, float volume = 1.0f);
    std::shared_ptr<AudioMixerSnapshot> AddSnapshot(std::string name);
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
    std::shared_ptr<AudioMixerSnapshot> FindSnapshot(const std::string& name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Starts a transition to the snapshot over seconds (0 or less: applied at once).
    void TransitionTo(const AudioMixerSnapshot& snapshot, float seconds);
    // Advances a running transition by dt real seconds.
    void Advance(double dt);
    // True while a transition is under way.
    bool transitioning() const { return remaining_ > 0.0; }
    // The snapshot of the last transition begun (nullptr before any).
    const AudioMixerSnapshot* targetSnapshot() const { return target_; }

private:
    struct Move {
        std::shared_ptr<AudioMixerGroup> group;
        float from, to;
    };
    std::string name_;
    std::vector<std::shared_ptr<AudioMixerGroup>> groups_;
    std::vector<std::shared_ptr<AudioMixerSnapshot>> snapshots_;
    std::vector<Move> moves_;
    double duration_ = 0.0, remaining_ = 0.0;
    const AudioMixerSnapshot* target_ = nullptr;
};

}  // namespace eng
