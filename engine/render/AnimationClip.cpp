/*
 * Evaluates keyframe tracks at a given time and assembles clips from tracks and events. The
 * builders for position, rotation, scale and tint all end in AddTrack, which sorts the keys;
 * Evaluate and length rely on that order and do not check it. AddEvent keeps the events in time
 * order in the same way. A clip holds no playback position, so whoever plays it passes in the
 * time.
 */
#include "engine/render/AnimationClip.h"

#include <algorithm>

namespace eng {
namespace {

// Cubic Hermite between a and b with tangents ta, tb (per unit of u).
glm::vec4 Hermite(const glm::vec4& a, const glm::vec4& b, const glm::vec4& ta, const glm::vec4& tb, float u) {
    const float u2 = u * u, u3 = u2 * u;
    return (2 * u3 - 3 * u2 + 1) * a + (u3 - 2 * u2 + u) * ta + (-2 * u3 + 3 * u2) * b + (u3 - u2) * tb;
}

}  // namespace

glm::vec4 AnimationTrack::Evaluate(float t) const {
    if (keys.empty()) return glm::vec4(0.0f);
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The segment [i, i+1] holding t.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    // The early returns leave t strictly between the first and last key times, so the upper bound
    // is neither the first key nor the end, and both i and i + 1 are valid. With keys at 0, 1 and
    // 3 and t = 1, the bound is the key at 3 and i is 1.
    const size_t i = static_cast<size_t>(it - keys.begin()) - 1;
    const Keyframe& k0 = keys[i];
    const Keyframe& k1 = keys[i + 1];
    const float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;
    const float u = (t - k0.time) / span;
    switch (interpolation) {
        case Interpolation::Step:
            return k0.value;
        case Interpolation::Linear:
            return k0.value + (k1.value - k0.value) * u;
        case Interpolation::Smooth: {
            // Catmull-Rom slopes (value per second) at inner keys, flat at the ends; scaled to the segment.
            auto slope = [&](size_t k) -> glm::vec4 {
                if (k == 0 || k + 1 >= keys.size()) return glm::vec4(0.0f);
                const float dt = keys[k + 1].time - keys[k - 1].time;
                return dt > 0.0f ? (keys[k + 1].value - keys[k - 1].value) / dt : glm::vec4(0.0f);
            };
            // Multiplying by span turns slopes per second into the tangents per u that Hermite
            // takes. With keys at 0, 1 and 3 valued 0, 2 and 6, the slope at the middle key is 6 /
            // 3 = 2; halfway through the first segment the result is 0.5 * 2 - 0.125 * 2 = 0.75,
            // below the linear 1 because the start is flat.
            return Hermite(k0.value, k1.value, slope(i) * span, slope(i + 1) * span, u);
        }
    }
    return k1.value;
}

float AnimationClip::length() const {
    if (length_ > 0.0f) return length_;
    float end = 0.0f;
    for (const auto& t : tracks)
        if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
    for (const auto& e : events) end = std::max(end, e.time);
    return end;
}

AnimationTrack& AnimationClip::AddTrack(AnimationTrack track) {
    // The sort is stable, so keys given at the same time keep their order; between other keys such
    // a pair makes a sudden jump from the first value to the second.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    tracks.push_back(std::move(track));
    // The reference points into the vector and may dangle after the next AddTrack; keys changed
    // through it are not sorted again.
    return tracks.back();
}

namespace {
AnimationTrack MakeTrack(const std::string& path, AnimProperty property, Interpolation interpolation,
                         const std::vector<std::pair<float, glm::vec3>>& keys) {
    AnimationTrack t{path, property, interpolation, {}};
    for (const auto& [time, v] : keys) t.keys.push_back({time, glm::vec4(v, 0.0f)});
    return t;
}
}  // namespace

AnimationTrack& AnimationClip::Position(const std::string& path,
                                        const std::vector<std::pair<float, glm::vec3>>& keys,
                                        Interpolation interpolation) {
    return AddTrack(MakeTrack(path, AnimProperty::LocalPosition, interpolation, keys));
}
AnimationTrack& AnimationClip::Rotation(const std::string& path,
                                        const std::vector<std::pair<float, glm::vec3>>& keys,
                                        Interpolation interpolation) {
    return AddTrack(MakeTrack(path, AnimProperty::LocalRotation, interpolation, keys));
}
AnimationTrack& AnimationClip::Scale(const std::string& path,
                                     const std::vector<std::pair<float, glm::vec3>>& keys,
                                     Interpolation interpolation) {
    return AddTrack(MakeTrack(path, AnimProperty::LocalScale, interpolation, keys));
}
AnimationTrack& AnimationClip::Tint(const std::string& path,
                                    const std::vector<std::pair<float, glm::vec4>>& keys,
                                    Interpolation interpolation) {
    AnimationTrack t{path, AnimProperty::Color, interpolation, {}};
    for (const auto& [time, v] : keys) t.keys.push_back({time, v});
    return AddTrack(std::move(t));
}

void AnimationClip::AddEvent(float time, std::string eventName, std::function<void()> callback) {
    AnimationEvent e{time, std::move(eventName), std::move(callback)};
    // Inserting behind events of equal time keeps them in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float v, const AnimationEvent& x) { return v < x.time; });
    events.insert(at, std::move(e));
}

}  // namespace eng
