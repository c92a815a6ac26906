#pragma once
// The puffer fish: drifts on a diagonal, bounces off the four walls using the direction it moved
// in the last frame, and on a fixed cycle blows itself up into a heavy spiky ball (2 s small,
// 1.7 s blowing up, 3.5 s blown up, 0.6 s shrinking). Touching it pushes a contestant away;
// touching it blown up also costs a life, at most once per second of contact.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class Animator;
class BoxCollider;
class Collision;
class GameObject;
class Rigidbody;
}  // namespace eng

namespace game {

class FishController : public eng::Component {
public:
    enum class FishState { Normal = 0, Transition = 1, Expanded = 2 };

    static constexpr float kPush = 80.0f, kExpandedPush = 2500.0f;
    static constexpr float kHitPush = 33000.0f, kTouchPush = 16500.0f;
    static constexpr float kSmallMass = 10.0f, kBlownUpMass = 1000.0f;
    static constexpr glm::vec3 kSmallSize{1.2f, 0.8f, 1.6f}, kBlownUpSize{2.1f, 1.8f, 2.0f};
    static constexpr glm::vec3 kHome{0.0f, 5.0f, 0.0f};  // turned toward when stuck along a wall

    FishState fishState = FishState::Normal;
    glm::vec3 fishMovementDirection{1.0f, 1.0f, 0.0f};  // local axes, not necessarily unit
    float maximumVelocity = 6.0f;
    glm::vec3 previousFrameVelocity{0.0f};
    float allowedZeroDuration = 2.0f;
    float zeroDurationX = 0.0f, zeroDurationY = 0.0f;
    std::vector<eng::Ref<eng::GameObject>> heldPlayers;

    eng::Ref<eng::Rigidbody> body;
    eng::Ref<eng::BoxCollider> boxCollider;
    eng::Ref<eng::Animator> animator;

    void Awake() override;
    void Update() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    void Init();
    void startPufferFishMovement() { Init(); }
    void ApplyImpulseForce();
    void EnLargeFish();
    void enlargeMass();
    void ShrinkFish();
    void reduceMass();
    void ReleaseFishPhysics();
    float PushStrength() const { return fishState == FishState::Expanded ? kExpandedPush : kPush; }

private:
    eng::Routine TransitionCycle();
    eng::Routine Hold(eng::Ref<eng::GameObject> contestant);
    glm::vec3 ToLocal(const glm::vec3& world) const;
    glm::vec3 ToWorld(const glm::vec3& local) const;
};

}  // namespace game
