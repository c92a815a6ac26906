/*
 * Folds Bullet's manifolds into one record per collider pair and compares it with what was already
 * announced, to queue enter, stay and exit calls. Accumulate may run several times in a step,
 * Finish once after the last, and Dispatch then raises the queue on both sides. Finish sets
 * fresh_, which tells the next Accumulate to wipe the per-step data. Map nodes of ended pairs go
 * to spare_ through Erase and return through Find with their point storage.
 */
#include "engine/physics/bullet/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace eng::detail {

namespace {
// Points this close count as touching (Bullet keeps points up to its contact margin apart).
constexpr float kTouchDistance = 1e-3f;

// Uses the velocity from the start of the step, because the solver has already changed the current
// one when Finish runs. A collider without a body in the world counts as at rest.
btVector3 VelocityBefore(Collider& c) {
    Rigidbody* body = c.attachedRigidbody();
    return body && body->impl().inWorld ? body->impl().velocityBefore : btVector3(0, 0, 0);
}
}  // namespace

void ContactTracker::Accumulate(btCollisionDispatcher& dispatcher) {
    // Only the first call of a step resets; later substeps add to the same record. entered,
    // missing and pendingOnA are left alone because they span steps.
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
        // Ordering by serial gives one key whichever way round Bullet reports the pair: serials 9
        // and 4 are stored as (4, 9), and swap then turns the normal and the two points to match.
        const bool swap = c0->serial() > c1->serial();
        Collider* a = swap ? c1 : c0;
        Collider* b = swap ? c0 : c1;
        bool inserted = false;
        auto it = Find(Key{a->serial(), b->serial()}, inserted);
        Pair& pair = it->second;
        if (inserted) {
            pair.a = a;
            pair.b = b;
        }
        const bool trigger = a->isTrigger() || b->isTrigger();
        if (!inserted && trigger != pair.trigger) {
            // A collider switched between solid and trigger: the old kind of touch ends and the
            // new one begins with its own enter.
            if (pair.entered) Push(Kind::Exit, pair, btVector3(0, 0, 0), btVector3(0, 0, 0));
            // With entered cleared, Finish queues a fresh Enter of the new kind if the pair still
            // touches.
            pair.entered = false;
            pair.missing = 0;
            pair.pendingOnA = btVector3(0, 0, 0);
        }
        // Must follow the Push above, which reads the old flag to choose between a trigger exit
        // and a collision exit.
        pair.trigger = trigger;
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
            // Sums over points and substeps, including points farther apart than kTouchDistance,
            // so impulse spent before the touch is not lost.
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

void ContactTracker::MakePool() {
    // Made once: nodes with room for a manifold's points, and room for a step's calls, so
    // contacts that come and go in play allocate nothing.
    spare_.reserve(kSpareNodes);
    // Nodes can only come from a map, so a temporary one is filled under distinct keys and taken
    // apart. The keys mean nothing; Find overwrites them.
    std::map<Key, Pair> made;
    for (uint64_t i = 0; i < kSpareNodes; ++i) made.try_emplace(Key{i, 0}).first->second.points.reserve(4);
    while (!made.empty()) spare_.push_back(made.extract(made.begin()));
    for (StepCalls* calls : {&queued_, &dispatching_}) {
        calls->events.reserve(kSpareNodes);
        calls->points.reserve(4 * kSpareNodes);
    }
    targets_.reserve(kTargets);
    collision_.contacts.reserve(kContacts);
}

// Extracts the node instead of erasing it, so its memory and point storage survive in the pool.
// The successor is taken first, since the extracted iterator can no longer be advanced in pairs_,
// and is returned so callers can go on looping.
std::map<ContactTracker::Key, ContactTracker::Pair>::iterator ContactTracker::Erase(std::map<Key, Pair>::iterator it) {
    auto next = std::next(it);
    auto node = pairs_.extract(it);
    node.mapped().a.reset();
    node.mapped().b.reset();
    spare_.push_back(std::move(node));
    return next;
}

// Returns the pair's node, setting inserted when it is new so the caller fills in a and b. An
// empty pool falls back to an allocation, and that node joins the pool when its pair ends.
std::map<ContactTracker::Key, ContactTracker::Pair>::iterator ContactTracker::Find(const Key& key, bool& inserted) {
    auto it = pairs_.find(key);
    inserted = it == pairs_.end();
    if (!inserted) return it;
    if (spare_.empty()) return pairs_.try_emplace(key).first;
    auto node = std::move(spare_.back());
    spare_.pop_back();
    // A key may be changed only while its node is outside a map.
    node.key() = key;
    Pair& pair = node.mapped();
    std::vector<RawPoint> points = std::move(pair.points);  // its storage is kept
    points.clear();
    // Wipes what the previous pair left, such as entered and missing. The points were moved out
    // first, or their capacity would be lost here.
    pair = Pair{};
    pair.points = std::move(points);
    return pairs_.insert(std::move(node)).position;
}

// Settles each pair once per step. With hysteresis 2, a touching pair that separates stays silent
// for two steps (missing 1, then 2) and exits on the third, as 3 > 2. Touching again before that
// gives a Stay, not a second Enter.
void ContactTracker::Finish() {
    fresh_ = true;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        // A pair that has lost a collider ends without an exit call, and before either side is
        // dereferenced below.
        if (!p.a || !p.b) {
            it = Erase(it);
            continue;
        }
        if (p.touching) {
            const btVector3 rel = VelocityBefore(*p.a) - VelocityBefore(*p.b);
            if (!p.entered) {
                p.entered = true;
                // Enter also carries the impulse of the approach: steps of 2 and 3 along one
                // normal without a touch, then 4 with it, report 9.
                Push(Kind::Enter, p, p.pendingOnA + p.impulseOnA, rel);
                p.pendingOnA = btVector3(0, 0, 0);
            } else {
                Push(Kind::Stay, p, p.impulseOnA, rel);
            }
            p.missing = 0;
        } else if (p.entered) {
            // Points that are all beyond kTouchDistance count as missing too, even while Bullet
            // keeps the manifold.
            if (++p.missing > hysteresis_) {
                Push(Kind::Exit, p, btVector3(0, 0, 0), btVector3(0, 0, 0));
                it = Erase(it);
                continue;
            }
        } else if (p.seen) {
            p.pendingOnA += p.impulseOnA;
        } else {
            // Neither touched, entered nor seen this step: the approach came to nothing, so its
            // pending impulse is dropped with the pair.
            it = Erase(it);
            continue;
        }
        ++it;
    }
}

// Scans the whole map because the serial may be either half of a key. Events already queued are
// not removed here.
void ContactTracker::Forget(const Collider& collider) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->first.first == collider.serial() || it->first.second == collider.serial())
            it = Erase(it);
        else
            ++it;
    }
}

void ContactTracker::Push(Kind kind, const Pair& p, const btVector3& impulseOnA, const btVector3& relativeVelocityA) {
    // Only pairs with a side that listens for this kind of call are queued.
    uint16_t call = 0;
    if (p.trigger)
        call = kind == Kind::Enter ? kCallTriggerEnter : kind == Kind::Stay ? kCallTriggerStay : kCallTriggerExit;
    else
        call = kind == Kind::Enter ? kCallCollisionEnter : kind == Kind::Stay ? kCallCollisionStay : kCallCollisionExit;
    // Looks in the same two places as Raise, the collider's object and then its body's if that is
    // another one. The two must stay in step, or calls are dropped here that Raise would deliver.
    auto listens = [call](Collider& c) {
        for (auto& comp : c.gameObject().components())
            if (ComponentAccess::Receives(*comp, call)) return true;
        Rigidbody* body = c.attachedRigidbody();
        if (body && &body->gameObject() != &c.gameObject())
            for (auto& comp : body->gameObject().components())
                if (ComponentAccess::Receives(*comp, call)) return true;
        return false;
    };
    if (!listens(*p.a) && !listens(*p.b)) return;
    const size_t first = queued_.points.size();
    // Points are referred to by index and count, since the buffer may move as it grows. An exit
    // adds none, so its count is 0.
    if (kind != Kind::Exit) queued_.points.insert(queued_.points.end(), p.points.begin(), p.points.end());
    queued_.events.push_back(
        {kind, p.trigger, p.a, p.b, impulseOnA, relativeVelocityA, first, queued_.points.size() - first});
}

void ContactTracker::Dispatch() {
    // The queue being raised swaps with the one a step inside a call would fill.
    StepCalls calls;
    // After these swaps calls holds the queued events and queued_ holds empty storage, so a step
    // run inside a call cannot disturb the vectors being looped over.
    calls.events.swap(dispatching_.events);
    calls.points.swap(dispatching_.points);
    std::swap(calls.events, queued_.events);
    std::swap(calls.points, queued_.points);
    for (const Event& e : calls.events) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        // An earlier call may have destroyed either collider.
        if (!a || !b) continue;
        // The rule is judged once per event, so a switch made in the first side's call does not
        // hide the call from the second side.
        Rigidbody* ba = a->attachedRigidbody();
        Rigidbody* bb = b->attachedRigidbody();
        // A trigger needs a body on either side; a solid contact needs a dynamic one. Two bodies
        // that are not dynamic can thus raise trigger calls but no collision calls.
        if (e.trigger) {
            if (!ba && !bb) continue;
        } else if (!((ba && ba->isDynamic()) || (bb && bb->isDynamic()))) {
            continue;
        }
        Raise(calls, e, true);
        Raise(calls, e, false);
    }
    calls.clear();
    dispatching_.events.swap(calls.events);
    dispatching_.points.swap(calls.points);
}

void ContactTracker::Raise(const StepCalls& q, const Event& e, bool sideA) {
    Collider* self = sideA ? e.a.get() : e.b.get();
    Collider* other = sideA ? e.b.get() : e.a.get();
    // Checked for each side, since the first side's calls may have destroyed or deactivated
    // something. An inactive self gets no call, not even an exit.
    if (!self || !other || !self->gameObject().activeInHierarchy()) return;
    Rigidbody* selfBody = self->attachedRigidbody();
    Rigidbody* otherBody = other->attachedRigidbody();

    uint16_t call = 0;
    if (e.trigger)
        call = e.kind == Kind::Enter ? kCallTriggerEnter : e.kind == Kind::Stay ? kCallTriggerStay : kCallTriggerExit;
    else
        call = e.kind == Kind::Enter ? kCallCollisionEnter
               : e.kind == Kind::Stay ? kCallCollisionStay
                                       : kCallCollisionExit;
    // The receivers go on the end of the shared scratch list (a call may raise contacts again).
    const size_t begin = targets_.size();
    for (auto& c : self->gameObject().components())
        if (ComponentAccess::Receives(*c, call)) targets_.emplace_back(c.get());
    if (selfBody && &selfBody->gameObject() != &self->gameObject())
        for (auto& c : selfBody->gameObject().components())
            if (ComponentAccess::Receives(*c, call)) targets_.emplace_back(c.get());
    // A nested Raise appends beyond end and shrinks back to it, so this range stays valid by index
    // even if the list reallocates.
    const size_t end = targets_.size();
    if (begin == end) return;

    if (e.trigger) {
        Ref<Collider> otherRef(other);
        for (size_t i = begin; i < end; ++i) {
            Component* c = targets_[i].get();
            if (!c || !otherRef) continue;
            switch (e.kind) {
                case Kind::Enter: c->OnTriggerEnter(*other); break;
                case Kind::Stay: c->OnTriggerStay(*other); break;
                case Kind::Exit: c->OnTriggerExit(*other); break;
            }
        }
        targets_.resize(begin);
        return;
    }

    // The outermost call fills the kept Collision; a call raised inside another gets its own.
    Collision local;
    Collision& collision = raising_ == 0 ? collision_ : local;
    collision.gameObject = &other->gameObject();
    collision.collider = other;
    collision.rigidbody = otherBody;
    // The transform is the body's when there is one, while gameObject stays the collider's own
    // object.
    collision.transform = otherBody ? &otherBody->transform() : &other->transform();
    // Stored vectors are from A's point of view, so B gets them negated: an impulse of (0, 5, 0)
    // on A reads (0, -5, 0) for B.
    const float sign = sideA ? 1.0f : -1.0f;
    collision.impulse = ToGlm(e.impulseOnA) * sign;
    collision.relativeVelocity = ToGlm(e.relativeVelocityA) * sign;
    collision.contacts.clear();
    for (size_t i = e.firstPoint; i < e.firstPoint + e.pointCount; ++i) {
        const RawPoint& p = q.points[i];
        // Each side gets the point on the other collider's surface, with the normal turned toward
        // itself.
        collision.contacts.push_back(
            {ToGlm(sideA ? p.onB : p.onA), ToGlm(p.normalTowardA) * sign, p.distance, p.impulse, self, other});
    }
    ++raising_;
    for (size_t i = begin; i < end; ++i) {
        // Fetched anew each time, because an earlier receiver may have destroyed this component.
        Component* c = targets_[i].get();
        if (!c) continue;
        switch (e.kind) {
            case Kind::Enter: c->OnCollisionEnter(collision); break;
            case Kind::Stay: c->OnCollisionStay(collision); break;
            case Kind::Exit: c->OnCollisionExit(collision); break;
        }
    }
    --raising_;
    targets_.resize(begin);
}

}  // namespace eng::detail
