#pragma once
// Plays the states of an AnimatorController on its object and the children its tracks name:
// Play("enlarge") jumps to a state, SetTrigger("ScaleDown") lets a transition take it to another.
// A state whose clip loops plays forever; one that does not loop holds its last pose.
//
// When it runs: in its Update, on scaled time (Time::deltaTime x speed x the state's speed), so
// poses it writes are seen by LateUpdate and drawn in the same frame; at time scale 0, or while
// disabled, it stands still and leaves the pose alone. Play and a taken transition write the new
// state's first pose at once. Pending triggers are checked in every Update (and right after
// SetTrigger), stay set until a transition uses them, and ResetTrigger clears them.
// Controllers and clips are read-only while animators play them (animators point into them).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/AnimatorController.h"

#include "engine/core/Component.h"

namespace eng {

class Transform;

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(AnimatorControllerPtr c) : controller(std::move(c)) {}

    AnimatorControllerPtr controller;  // the states (shared); set before the first Update
    float speed = 1.0f;                // multiplies every state's playback rate; 0 pauses
    // Raised with an event's name when playback passes its time (after its own callback).
    Event<const std::string&> eventRaised;

    // Jumps to the named state at a normalized time (0 start, 1 end); false (and a warning) for an
    // unknown state or a missing controller.
    bool Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Sets a trigger; a transition from the current state (or from any state) that waits for it is taken.
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;

    // The state playing now ("" before the first one starts).
    const std::string& GetCurrentStateName() const { return stateName_; }
    // True while the current state's clip loops or has not reached its end.
    bool IsPlaying() const;
    // Seconds into the current state (clamped to the clip's length when it does not loop).
    float stateTime() const;
    // Fraction of the current clip played: 0..1 for a clip that does not loop, growing past 1 when it loops.
    float normalizedTime() const;

    // Advances by dt scaled seconds (what Update does with Time::deltaTime).
    void Advance(float dt);

    void Update() override;

private:
    struct Binding {
        const AnimationTrack* track;
        Ref<Transform> transform;
        Ref<Component> colorComponent;  // implements IColorTarget
    };
    bool EnsureStarted();
    void Enter(const AnimatorState& state, float normalizedTime);
    bool TakeTransition();
    void Sample();
    void FireEvents(float from, float to);

    const AnimatorState* state_ = nullptr;
    std::string stateName_;
    AnimatorControllerPtr boundController_;  // the controller state_ points into
    float time_ = 0.0f;                      // seconds since the state began (unbounded while looping)
    float firedUpTo_ = -1.0f;                // events up to this time have been raised
    std::vector<Binding> bindings_;
    std::vector<std::string> triggers_;
};

}  // namespace eng
