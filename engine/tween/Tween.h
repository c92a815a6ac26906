#pragma once
// Tweens of a transform's local scale and local position over a duration, on scaled time.
//   Tween::ScaleTo(t, glm::vec3(1.3f), 0.2f);                 // to a size
//   Tween::PunchScale(t, glm::vec3(0.3f), 1.5f);              // swings around its scale, back exactly
//   Tween::ShakePosition(t, glm::vec3(0.2f, 0, 0), 0.2f);     // jitters around its place, back exactly
// Rules:
//   - A tween ends exactly on its end value (ScaleTo: the size; punch and shake: where it started).
//   - Scale tweens (ScaleTo, PunchScale) share the scale channel, shakes the position channel: a new
//     tween replaces the one running on the same channel of the same transform. A punch or shake
//     that replaces a punch or shake keeps the first one's resting value, so restarting a shake every
//     frame never walks the object away; a punch that replaces a ScaleTo rests at that ScaleTo's size.
//   - Tweens hold their target weakly: a destroyed target ends its tweens (no OnComplete).
//   - They advance by Time::deltaTime once per frame in the render step, before anything is drawn
//     (after LateUpdate), so at time scale 0 they stand still. They run on inactive objects too.
// The Tween service belongs to the engine; the static calls use the current engine's.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineService.h"
#include "engine/tween/TweenHandle.h"

namespace eng {

class Transform;

class Tween final : public EngineService {
public:
    explicit Tween(Engine& engine);
    ~Tween() override;

    // Scales from the current local scale to target over duration seconds.
    static TweenHandle ScaleTo(Transform& target, const glm::vec3& scale, float duration);
    // Adds a decaying swing of `punch` (local-scale units) to the resting scale and returns to it.
    static TweenHandle PunchScale(Transform& target, const glm::vec3& punch, float duration);
    // Moves the local position by random offsets within ±strength per axis, fading out, and puts it
    // back (offsets come from the cosmetic random stream).
    static TweenHandle ShakePosition(Transform& target, const glm::vec3& strength, float duration);
    // Ends every tween of the target (complete: jump to the end values and call OnComplete).
    static void Kill(Transform& target, bool complete = false);
    // True while some tween of the target runs.
    static bool IsTweening(const Transform& target);
    // Tweens running in the current engine.
    static int runningCount();

    // Before the 3D renderer (0) and the UI (100) in the render step.
    int order() const override { return -1000; }
    void OnRender() override;
    // Advances every tween by dt scaled seconds (what OnRender does with Time::deltaTime).
    void Advance(float dt);

private:
    TweenHandle Start(std::shared_ptr<detail::TweenState> state);
    static TweenHandle Launch(std::shared_ptr<detail::TweenState> state);

    std::vector<std::shared_ptr<detail::TweenState>> running_;
    // Advance's snapshot and completions, kept between frames so a frame of tweens allocates nothing.
    std::vector<std::shared_ptr<detail::TweenState>> batch_, completed_;
};

}  // namespace eng
