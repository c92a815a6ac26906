#pragma once
// The juice of a goal (looks only, never play): confetti at the goal, a short camera shake, the net
// bulging and a flash of the scorer's colour over the screen.
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace eng {
class Material;
class ParticleSystem;
class Transform;
}  // namespace eng

namespace game {

class SoccerManager;

class GoalCelebration : public eng::Component {
public:
    eng::Ref<SoccerManager> soccerManager;   // whose goals are celebrated
    eng::Ref<eng::ParticleSystem> confetti;  // burst at the goal
    eng::Ref<eng::Transform> cameraShake;    // shaken (the camera's own transform)
    eng::Ref<eng::Transform> net;            // punched outward
    std::shared_ptr<eng::Material> flash;    // full-screen tint, transparent
    glm::vec4 playerColor{138.0f / 255.0f, 80.0f / 255.0f, 1.0f, 1.0f};   // the player's purple
    glm::vec4 opponentColor{1.0f, 87.0f / 255.0f, 61.0f / 255.0f, 1.0f};  // the opponents' red
    float shakeStrength = 0.14f;                                          // units (at most 0.15)
    float shakeSeconds = 0.2f;
    float flashAlpha = 0.42f;   // opacity at the flash's start
    float flashSeconds = 0.5f;  // fade-out time

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Plays the celebration in the scorer's colour.
    void Celebrate(bool isPlayer);

private:
    eng::Subscription goalScored_;
    float flashLeft_ = 0.0f;
};

}  // namespace game
