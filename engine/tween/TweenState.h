#pragma once
// The inside of one tween (engine/tween only).
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

namespace eng::detail {

enum class TweenKind { ScaleTo, PunchScale, ShakePosition };

struct TweenState {
    TweenKind kind = TweenKind::ScaleTo;
    Ref<Transform> target;
    glm::vec3 from{0.0f};    // ScaleTo: the scale at the start
    glm::vec3 to{0.0f};      // ScaleTo: the end scale; punch and shake: the resting value
    glm::vec3 amount{0.0f};  // punch: the swing; shake: the strength per axis
    float duration = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::Linear;
    int vibrato = 6;
    std::function<void()> onComplete;
    bool finished = false;

    bool scaleChannel() const { return kind != TweenKind::ShakePosition; }
    // The value this tween leaves on its target when it ends.
    glm::vec3 endValue() const { return to; }
    // Writes the value at progress p (0..1) on the live target; at p >= 1 exactly the end value.
    void Apply(float p) const;
};

}  // namespace eng::detail
