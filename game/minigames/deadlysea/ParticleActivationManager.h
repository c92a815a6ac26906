#pragma once
// A reusable effect: whenever its object is shown, it waits until its particle effect has stopped
// playing and then hides its own object again, ready for the next use.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class ParticleSystem;
}

namespace game {

class ParticleActivationManager : public eng::Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    // The wait: checked once per frame after the frame's routines.
    void LateUpdate() override;

private:
    eng::Ref<eng::ParticleSystem> particles_;
    bool waiting_ = false;
};

}  // namespace game
