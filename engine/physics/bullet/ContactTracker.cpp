#include "engine/physics/bullet/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace eng::detail {

namespace {
// Points this close count as touching (Bullet keeps points up to its contact margin apart).
constexpr float kTouchDistance = 1e-3f;

btVector3 VelocityBefore(Collider& c) {
    Rigidbody* body = c.attachedRigidbody();
    return body && body->impl().inWorld ? body->impl().velocityBefore : btVector3(0, 0, 0);
}
}  // namespace

void ContactTracker::Accumulate(btCollisionDispatcher& dispatcher) {
    if (fresh_) {
        for (auto& [key, p] : pairs_) {
            p.seen = p.touching = false;
            p.impulseOnA = btVector3(0, 0, 0);
            p.points.clear();
        }
        fresh_ = false;
    }
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* c0 = ResolveCollider(m->getBody0(), first.m_index0);
        Collider* c1 = ResolveCollider(m->getBody1(), first.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        const bool swap = c0->serial() > c1->serial();
        Collider* a = swap ? c1 : c0;
        Collider* b = swap ? c0 : c1;
        auto [it, inserted] = pairs_.try_emplace(Key{a->serial(), b->serial()});
        Pair& pair = it->second;
        if (inserted) {
            pair.a = a;
            pair.b = b;
        }
        pair.trigger = a->isTrigger() || b->isTrigger();
        pair.seen = true;
        // The points of the step are those of its last substep that touched.
        bool cleared = false;
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet's normal points from body 1 toward body 0.
            const btVector3 towardA = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            const btVector3 onA = swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
            const btVector3 onB = swap ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB();
            const float impulse = pair.trigger ? 0.0f : pt.getAppliedImpulse();
            pair.impulseOnA += towardA * impulse;
            if (pt.getDistance() <= kTouchDistance) {
                pair.touching = true;
                if (!cleared) pair.points.clear();
                cleared = true;
                pair.points.push_back({onA, onB, towardA, pt.getDistance(), impulse});
            }
        }
    }
}

void ContactTracker::Finish() {
    fresh_ = true;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (!p.a || !p.b) {
            it = pairs_.erase(it);
            continue;
        }
        if (p.touching) {
            const btVector3 rel = VelocityBefore(*p.a) - VelocityBefore(*p.b);
            if (!p.entered) {
                p.entered = true;
                events_.push_back({Kind::Enter, p.trigger, p.a, p.b, p.pendingOnA + p.impulseOnA, rel, p.points});
                p.pendingOnA = btVector3(0, 0, 0);
            } else {
                events_.push_back({Kind::Stay, p.trigger, p.a, p.b, p.impulseOnA, rel, p.points});
            }
            p.missing = 0;
        } else if (p.entered) {
            if (++p.missing > hysteresis_) {
                events_.push_back({Kind::Exit, p.trigger, p.a, p.b, btVector3(0, 0, 0), btVector3(0, 0, 0), {}});
                it = pairs_.erase(it);
                continue;
            }
        } else if (p.seen) {
            p.pendingOnA += p.impulseOnA;
        } else {
            it = pairs_.erase(it);
            continue;
        }
        ++it;
    }
}

void ContactTracker::Forget(const Collider& collider) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == collider.serial() || it->first.second == collider.serial())
            it = pairs_.erase(it);
        else
            ++it;
    }
}

void ContactTracker::Dispatch() {
    std::vector<Event> events;
    events.swap(events_);
    for (const Event& e : events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        // The rule is judged once per event, so a switch made in the first side's call does not
        // hide the call from the second side.
        Rigidbody* ba = a->attachedRigidbody();
        Rigidbody* bb = b->attachedRigidbody();
        if (e.trigger) {
            if (!ba && !bb) continue;
        } else if (!((ba && ba->isDynamic()) || (bb && bb->isDynamic()))) {
            continue;
        }
        Raise(e, true);
        Raise(e, false);
    }
}

void ContactTracker::Raise(const Event& e, bool sideA) {
    Collider* self = sideA ? e.a.get() : e.b.get();
    Collider* other = sideA ? e.b.get() : e.a.get();
    if (!self || !other || !self->gameObject().activeInHierarchy()) return;
    Rigidbody* selfBody = self->attachedRigidbody();
    Rigidbody* otherBody = other->attachedRigidbody();

    std::vector<Ref<Component>> targets;
    for (auto& c : self->gameObject().components()) targets.emplace_back(c.get());
    if (selfBody && &selfBody->gameObject() != &self->gameObject())
        for (auto& c : selfBody->gameObject().components()) targets.emplace_back(c.get());

    if (e.trigger) {
        Ref<Collider> otherRef(other);
        for (auto& ref : targets) {
            Component* c = ref.get();
            if (!c || !otherRef) continue;
            switch (e.kind) {
                case Kind::Enter: c->OnTriggerEnter(*other); break;
                case Kind::Stay: c->OnTriggerStay(*other); break;
                case Kind::Exit: c->OnTriggerExit(*other); break;
            }
        }
        return;
    }

    Collision collision;
    collision.gameObject = &other->gameObject();
    collision.collider = other;
    collision.rigidbody = otherBody;
    collision.transform = otherBody ? &otherBody->transform() : &other->transform();
    const float sign = sideA ? 1.0f : -1.0f;
    collision.impulse = ToGlm(e.impulseOnA) * sign;
    collision.relativeVelocity = ToGlm(e.relativeVelocityA) * sign;
    collision.contacts.reserve(e.points.size());
    for (const RawPoint& p : e.points)
        collision.contacts.push_back(
            {ToGlm(sideA ? p.onB : p.onA), ToGlm(p.normalTowardA) * sign, p.distance, p.impulse, self, other});
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c) continue;
        switch (e.kind) {
            case Kind::Enter: c->OnCollisionEnter(collision); break;
            case Kind::Stay: c->OnCollisionStay(collision); break;
            case Kind::Exit: c->OnCollisionExit(collision); break;
        }
    }
}

}  // namespace eng::detail
