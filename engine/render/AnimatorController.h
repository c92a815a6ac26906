#pragma once
// The states an Animator plays and the transitions between them. Shared between animators.
//
//   auto c = std::make_shared<AnimatorController>();
//   c->AddState("idle", idleClip);                          // the first state is the default
//   c->AddState("enlarge", enlargeClip);
//   c->AddTransition(AnimatorController::kAnyState, "enlarge", "Enlarge");   // by trigger
//   c->AddTransition("enlarge", "idle", "", 1.0f);          // when the clip has played once
//
// Content JSON (FromJson):
//   { "defaultState": "idle",
//     "clips": { "pop": { "loop": false, "length": 0.3,
//                         "tracks": [ { "path": "", "property": "scale", "interpolation": "smooth",
//                                       "keys": [ { "time": 0, "value": [0, 0, 0] },
//                                                 { "time": 0.3, "value": [1, 1, 1] } ] } ],
//                         "events": [ { "time": 0.3, "name": "Popped" } ] } },
//     "states": [ { "name": "idle", "clip": "pop", "speed": 1 } ],
//     "transitions": [ { "from": "Any", "to": "idle", "trigger": "ScaleDown" },
//                      { "from": "idle", "to": "other", "exitTime": 1.0 } ] }
// properties: "position", "rotation" (Euler degrees), "scale", "color"; interpolations:
// "linear", "smooth", "step".
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace eng {

struct AnimatorState {
    std::string name;
    AnimationClipPtr clip;  // null: an empty state (holds the pose)
    float speed = 1.0f;     // multiplies the animator's speed
};

struct AnimatorTransition {
    std::string from;  // a state's name, or kAnyState
    std::string to;
    std::string trigger;  // taken when this trigger is set (and consumes it); empty: no trigger
    float exitTime =
        -1.0f;  // also waits until the state's normalized time reaches this (1 = its end); < 0: no wait
};

class AnimatorController;
struct AnimatorControllerLoad {
    std::shared_ptr<AnimatorController> controller;  // null on failure
    std::string error;                               // what was wrong, when it failed
};

class AnimatorController {
public:
    static constexpr std::string_view kAnyState = "Any";

    std::string defaultState;  // entered when the animator starts; empty: the first state
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state transitions win, then in this order

    AnimatorState& AddState(std::string name, AnimationClipPtr clip, float speed = 1.0f);
    void AddTransition(std::string from, std::string to, std::string trigger, float exitTime = -1.0f);
    const AnimatorState* FindState(std::string_view name) const;
    // The default state (or the first); null without states.
    const AnimatorState* DefaultState() const;

    // Parses the JSON above; every state's clip and every transition's states must exist.
    static AnimatorControllerLoad FromJson(std::string_view text);
};

using AnimatorControllerPtr = std::shared_ptr<AnimatorController>;

}  // namespace eng
