#pragma once
// Private: Bullet's world, stepped our way.
#include "engine/physics/bullet/BulletImpl.h"

namespace eng::detail {

// Bullet's world, stepped our way: one fixed step as several equal substeps, forces held over the
// whole step, contacts read after every substep.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    template <typename Fn>
    void StepFixed(btScalar dt, int substeps, Fn&& afterSubstep) {
        const btScalar h = dt / static_cast<btScalar>(substeps);
        saveKinematicState(dt);
        applyGravity();
        for (int i = 0; i < substeps; ++i) {
            internalSingleStepSimulation(h);
            afterSubstep();
        }
        clearForces();
    }
};

}  // namespace eng::detail
