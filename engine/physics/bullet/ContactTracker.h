#pragma once
// Private: turns Bullet's persistent manifolds into enter / stay / exit calls with a small
// hysteresis, and raises them on both sides.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/bullet/BulletImpl.h"

namespace eng {
class Collider;
}

namespace eng::detail {

class ContactTracker {
public:
    // Steps a separated pair may stay apart before it exits.
    void SetHysteresis(int steps) { hysteresis_ = steps < 0 ? 0 : steps; }
    // Reads the manifolds after each substep of a step.
    void Accumulate(btCollisionDispatcher& dispatcher);
    // After the step's last substep: decides enter / stay / exit and queues the calls.
    void Finish();
    // Raises the queued calls; components may change anything meanwhile.
    void Dispatch();
    // Forgets every pair of a collider leaving the world (no exit call, as for inactive objects).
    void Forget(const Collider& collider);
    void Clear() { pairs_.clear(); events_.clear(); }

private:
    struct RawPoint {
        btVector3 onA, onB, normalTowardA;
        float distance, impulse;
    };
    struct Pair {
        Ref<Collider> a, b;  // a has the lower serial
        bool trigger = false;
        bool entered = false;
        int missing = 0;
        bool seen = false, touching = false;
        btVector3 impulseOnA{0, 0, 0};
        btVector3 pendingOnA{0, 0, 0};  // impulse of the approach before the touch
        btVector3 relativeVelocityA{0, 0, 0};
        std::vector<RawPoint> points;
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        bool trigger;
        Ref<Collider> a, b;
        btVector3 impulseOnA, relativeVelocityA;
        std::vector<RawPoint> points;
    };
    using Key = std::pair<uint64_t, uint64_t>;

    void Raise(const Event& e, bool sideA);

    std::map<Key, Pair> pairs_;
    std::vector<Event> events_;
    int hysteresis_ = 2;
    bool fresh_ = true;  // the next Accumulate starts a new step
};

}  // namespace eng::detail
