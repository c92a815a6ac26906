/*
 * Fades group volumes towards the levels stored in a snapshot. A transition copies the snapshot's
 * levels into a list of moves, and Advance then writes group volumes from that list until no time
 * remains. Sources read the group's volume directly, so a fade reaches them without being told.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace eng {

void AudioMixerSnapshot::SetVolume(const std::shared_ptr<AudioMixerGroup>& group, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    for (auto& [g, v] : volumes_) {
        if (g == group) {
            v = volume;
            return;
        }
    }
    volumes_.emplace_back(group, volume);
}

float AudioMixerSnapshot::VolumeOf(const AudioMixerGroup& group) const {
    for (const auto& [g, v] : volumes_)
        if (g.get() == &group) return v;
    return -1.0f;
}

// The mixer owns its snapshots, so the link back is weak; once the mixer is gone this does
// nothing.
void AudioMixerSnapshot::TransitionTo(float seconds) {
    if (auto mixer = mixer_.lock()) mixer->TransitionTo(*this, seconds);
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    auto mixer = std::make_shared<AudioMixer>(std::move(name));
    AudioSystem::RegisterMixer(mixer);
    return mixer;
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(std::string name, float volume) {
    groups_.push_back(std::make_shared<AudioMixerGroup>(std::move(name), std::clamp(volume, 0.0f, 1.0f)));
    return groups_.back();
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::AddSnapshot(std::string name) {
    snapshots_.push_back(std::make_shared<AudioMixerSnapshot>(std::move(name), weak_from_this()));
    return snapshots_.back();
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& g : groups_)
        if (g->name() == name) return g;
    return nullptr;
}

std::shared_ptr<AudioMixerSnapshot> AudioMixer::FindSnapshot(const std::string& name) const {
    for (const auto& s : snapshots_)
        if (s->name() == name) return s;
    return nullptr;
}

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    target_ = &snapshot;
    moves_.clear();
    // Moves start from the present volumes, so replacing a running fade causes no jump. A group
    // the new snapshot does not set stops where it is.
    for (const auto& [group, level] : snapshot.volumes()) moves_.push_back({group, group->volume, level});
    duration_ = remaining_ = std::max(0.0f, seconds);
    if (remaining_ <= 0.0) {
        for (const Move& m : moves_) m.group->volume = m.to;
        moves_.clear();
    }
}

void AudioMixer::Advance(double dt) {
    if (remaining_ <= 0.0) return;
    remaining_ = std::max(0.0, remaining_ - dt);
    // Fading from 1.0 to 0.2 over 2 s, after 0.5 s u is 1 - 1.5 / 2 = 0.25 and the volume 0.8. The
    // last step writes the target itself, free of rounding error.
    const double u = duration_ > 0.0 ? 1.0 - remaining_ / duration_ : 1.0;
    for (const Move& m : moves_)
        m.group->volume = remaining_ <= 0.0 ? m.to : static_cast<float>(m.from + (m.to - m.from) * u);
    if (remaining_ <= 0.0) moves_.clear();
}

}  // namespace eng
