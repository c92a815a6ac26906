#pragma once
// Private: turns Bullet's persistent manifolds into enter / stay / exit calls with a small
// hysteresis, and raises them on both sides.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/bullet/BulletImpl.h"

namespace eng {
class Collider;
}

namespace eng::detail {

class ContactTracker {
public:
    // The pool of pair nodes and call storage is made with the world (that is, with the scene's
    // engine), so the first contacts of play allocate nothing either.
    ContactTracker() { MakePool(); }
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
    // Ends every pair without calls; their nodes go back to the pool.
    void Clear() {
        while (!pairs_.empty()) Erase(pairs_.begin());
        queued_.clear();
    }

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
        size_t firstPoint, pointCount;  // in the step's point buffer
    };
    // One step's calls. Two of them take turns, so a steady step reuses their storage.
    struct StepCalls {
        std::vector<Event> events;
        std::vector<RawPoint> points;
        void clear() {
            events.clear();
            points.clear();
        }
    };
    using Key = std::pair<uint64_t, uint64_t>;

    void Push(Kind kind, const Pair& p, const btVector3& impulseOnA, const btVector3& relativeVelocityA);
    void Raise(const StepCalls& q, const Event& e, bool sideA);

    std::map<Key, Pair> pairs_;
    // Nodes of ended pairs, kept for the next pairs so contacts that come and go allocate nothing.
    std::vector<std::map<Key, Pair>::node_type> spare_;
    static constexpr uint64_t kSpareNodes = 64;
    // Receivers of one call and the points of one Collision, reserved with the pool.
    static constexpr size_t kTargets = 16, kContacts = 16;
    void MakePool();
    std::map<Key, Pair>::iterator Erase(std::map<Key, Pair>::iterator it);
    std::map<Key, Pair>::iterator Find(const Key& key, bool& inserted);
    StepCalls queued_, dispatching_;
    // Scratch for one call: the receiving components, and the Collision they get.
    std::vector<Ref<Component>> targets_;
    Collision collision_;
    int raising_ = 0;
    int hysteresis_ = 2;
    bool fresh_ = true;  // the next Accumulate starts a new step
};

}  // namespace eng::detail
