#pragma once
// Small followers around the contestants: FollowPlayer drifts toward a contestant's root bone,
// PlayerFollow copies an object's position, GlowScript sticks a hit glow to a bone, FixedRotation
// keeps an object's tilt on one axis, Wiggle nudges a hint graphic, AgentActivator switches an
// object on after 3 seconds and DestroyParticles removes a one-shot effect when it has played.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class FollowPlayer : public eng::Component {
public:
    eng::Ref<eng::GameObject> player;  // a contestant's top object
    eng::Ref<eng::Transform> root;     // its root bone, found 2 seconds after start
    float delta = 1.0f;                // distance below which the follower rests

    void Start() override;
    void Update() override;
};

class PlayerFollow : public eng::Component {
public:
    eng::Ref<eng::Transform> player;  // the object whose position is copied
    void Update() override;
};

class GlowScript : public eng::Component {
public:
    eng::Ref<eng::Transform> playerToFollow;
    void LateUpdate() override;
};

class FixedRotation : public eng::Component {
public:
    eng::Ref<eng::Transform> followRotation;  // whose x angle becomes this object's z angle
    glm::vec3 objectRotation{0.0f};          // the angles captured at start, degrees

    void Start() override;
    void Update() override;
};

class Wiggle : public eng::Component {
public:
    void OnEnable() override;

private:
    eng::Routine Shake();
    void Nudge(float dx);
};

class AgentActivator : public eng::Component {
public:
    eng::Ref<eng::GameObject> rootM;  // switched on 3 seconds after start
    void Start() override;
};

class DestroyParticles : public eng::Component {
public:
    void Start() override;
};

}  // namespace game
