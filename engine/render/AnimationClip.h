#pragma once
// A clip: keyframe tracks on the local position, rotation (Euler degrees), scale or colour of an
// object under the animator, and named events at times. Built in code or read from content JSON
// (AnimatorController::FromJson).
//
//   auto clip = std::make_shared<AnimationClip>("enlarge");
//   clip->Scale("", {{0.0f, glm::vec3(1.0f)}, {1.7f, glm::vec3(2.0f)}}, Interpolation::Smooth);
//   clip->AddEvent(1.7f, "Expanded");
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

enum class AnimProperty {
    LocalPosition,  // xyz, local units
    LocalRotation,  // xyz Euler angles in degrees (interpolated per angle, so 0 -> 360 spins once)
    LocalScale,     // xyz
    Color,          // rgba 0..1 through IColorTarget
};

enum class Interpolation {
    Linear,  // straight between keys
    Smooth,  // cubic through the keys (Catmull-Rom tangents, flat at the first and last key)
    Step,    // holds each key's value until the next key
};

struct Keyframe {
    float time = 0.0f;      // seconds from the clip's start
    glm::vec4 value{0.0f};  // xyz for vectors, rgba for colours
};

struct AnimationTrack {
    std::string path;  // the target, relative to the animator's object: "" itself, "Body/Head"
    AnimProperty property = AnimProperty::LocalScale;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // sorted by time (AddTrack sorts)

    // The value at time t (seconds): the first key's value before it, the last key's after it.
    glm::vec4 Evaluate(float t) const;
};

struct AnimationEvent {
    float time = 0.0f;               // seconds from the clip's start
    std::string name;                // passed to the animator's eventRaised listeners
    std::function<void()> callback;  // optional, called first
};

class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string clipName, bool looping = false)
        : name(std::move(clipName)), loop(looping) {}

    std::string name;
    bool loop = false;  // a clip that does not loop holds its last pose
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // sorted by time (AddEvent sorts)

    // Seconds: the explicit length when set (> 0), else the last key or event time.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    // Adds a track (keys sorted by time); returns it for further edits.
    AnimationTrack& AddTrack(AnimationTrack track);
    AnimationTrack& Position(const std::string& path, const std::vector<std::pair<float, glm::vec3>>& keys,
                             Interpolation interpolation = Interpolation::Linear);
    AnimationTrack& Rotation(const std::string& path,
                             const std::vector<std::pair<float, glm::vec3>>& eulerKeys,
                             Interpolation interpolation = Interpolation::Linear);
    AnimationTrack& Scale(const std::string& path, const std::vector<std::pair<float, glm::vec3>>& keys,
                          Interpolation interpolation = Interpolation::Linear);
    AnimationTrack& Tint(const std::string& path, const std::vector<std::pair<float, glm::vec4>>& keys,
                         Interpolation interpolation = Interpolation::Linear);
    void AddEvent(float time, std::string eventName, std::function<void()> callback = {});

private:
    float length_ = 0.0f;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace eng
