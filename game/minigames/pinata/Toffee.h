#pragma once
// A candy released by the pinata: moves freely for 0.2 s, then at a fixed speed along a diagonal,
// bouncing around the arena in the pinata's plane; from 0.7 s after its release the first touch by
// the player or the opponent collects it for one point. Candies live in pools placed in the scene.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Rigidbody;
}

namespace game {

class Pinata;
class PinatapanicManager;

class Toffee : public eng::Component {
public:
    static constexpr float kFreeSeconds = 0.2f;      // after release, before the speed rule applies
    static constexpr float kValidSeconds = 0.7f;     // after release, before a touch collects
    static constexpr float kSpreadHeight = 1.6f;     // a hit's candies start up to this far above the pinata
    static constexpr float kReleaseForce = 500.0f;   // upward push, continuous-force mode

    eng::Ref<PinatapanicManager> pinatapanicManager;  // (scene)
    eng::Ref<Pinata> pinata;                          // shares this candy's parent (scene)
    glm::vec3 maxAllowedVelocity{4.0f, 4.0f, 0.0f};   // speed per axis, units/s; x and y used (scene)

    bool validCollection = false;
    eng::Ref<eng::Rigidbody> rigidBody;  // looked up when enabled
    float posZ = 0.0f;                   // local depth held, captured when enabled
    float direction = 0.0f;              // sideways part of the last release push
    float force = 0.0f;                  // upward part of the last release push
    float clampXVelocity = 0.0f;         // last imposed velocity; kept while hidden
    float clampYVelocity = 0.0f;
    float timeCheck = 0.0f;              // game time from which the speed rule applies

    // Releases the candy at the pinata: at its exact height (ceilingSpawn) or up to 1.6 above it.
    void SpawnToffee(bool ceilingSpawn);
    // Takes the candy out of play: off the manager's list, collection effect, back to the pool.
    void CollectToffee();
    void SetToffeeCollectionValidation(bool value) { validCollection = value; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    // Ends the collection delay (the wait runs on scaled game time).
    void LateUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;

private:
    float validAt_ = 0.0f;       // game time at which validCollection comes on
    bool validPending_ = false;  // the collection delay is running
};

}  // namespace game
