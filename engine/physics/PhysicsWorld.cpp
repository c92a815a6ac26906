/*
 * Keeps a Bullet world in step with the scene's bodies, colliders and joints. Adding, removing or
 * changing a component mostly just marks it dirty; Sync later rebuilds what is marked, colliders
 * first, then bodies, then joints. A fixed step runs Sync, carries transform changes into Bullet,
 * simulates, writes the poses back and then reports contacts. A Bullet body sits at its centre of
 * mass while a Transform sits at the object's origin, so each crossing between them adds or
 * subtracts comOffset.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletImpl.h"
#include "engine/physics/bullet/ContactTracker.h"
#include "engine/physics/bullet/DynamicsWorld.h"
#include "engine/physics/bullet/RayCallback.h"

namespace eng {

using detail::ColliderImpl;
using detail::Finite;
using detail::PhysObject;
using detail::ToBt;
using detail::ToGlm;

// Finds the collider behind a Bullet object. Static and trigger objects name theirs in the tag; a
// body needs the compound's child index. With three children, index 1 gives the second and -1
// gives null, while a lone child is returned whatever the index. The result can also be null for a
// child detached since the last rebuild, so callers must check it.
Collider* detail::ResolveCollider(const btCollisionObject* object, int index) {
    const auto* tag = object ? static_cast<const PhysObject*>(object->getUserPointer()) : nullptr;
    if (!tag) return nullptr;
    if (tag->kind != PhysObject::Kind::Body) return tag->collider;
    const auto& children = tag->body->impl().children;
    if (children.size() == 1) return children[0];
    if (index >= 0 && static_cast<size_t>(index) < children.size()) return children[static_cast<size_t>(index)];
    return nullptr;
}

namespace {

// Friction and bounciness of each contact from the two colliders' materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    // Colliders without a material use the class defaults. Such a collider, with friction 0.6,
    // against one with 0.2 and both on Average gives a contact friction of 0.4.
    static const PhysicMaterial kDefault;
    const Collider* c0 = detail::ResolveCollider(w0->getCollisionObject(), index0);
    const Collider* c1 = detail::ResolveCollider(w1->getCollisionObject(), index1);
    const PhysicMaterial& m0 = c0 && c0->material() ? *c0->material() : kDefault;
    const PhysicMaterial& m1 = c1 && c1->material() ? *c1->material() : kDefault;
    cp.m_combinedFriction = PhysicMaterial::Combine(m0.dynamicFriction, m0.frictionCombine, m1.dynamicFriction,
                                                    m1.frictionCombine);
    cp.m_combinedRestitution =
        PhysicMaterial::Combine(m0.bounciness, m0.bounceCombine, m1.bounciness, m1.bounceCombine);
    return true;
}

btTransform PoseOf(const Transform& t) {
    return btTransform(ToBt(t.rotation()), ToBt(t.position()));
}

// Counts the ancestors, so a root gives 0. Bodies and joints are ordered by this number to handle
// parents before their children.
int DepthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

template <typename T>
void EraseOne(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}

}  // namespace

// Holds the Bullet objects and the lists of registered components. The pointers in the lists are
// not owned, so a component has to be removed before it is destroyed.
struct PhysicsWorld::Impl {
    // Once set on the pair cache, this callback replaces Bullet's own test of group and mask bits,
    // so Allowed alone decides which pairs reach collision detection. An object without a tag
    // pairs with nothing.
    struct Filter final : btOverlapFilterCallback {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
            const auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
            const auto* t0 = static_cast<const PhysObject*>(o0->getUserPointer());
            const auto* t1 = static_cast<const PhysObject*>(o1->getUserPointer());
            return t0 && t1 && impl->Allowed(*t0, *t1);
        }
    };

    explicit Impl(PhysicsWorld& self) : owner(self) {
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(ToBt(Physics::gravity));
        world.getSolverInfo().m_numIterations = 10;
        // Penetration is always resolved apart from the velocities, so a landing body never pops
        // back up out of the floor (joints are kept together by projection, see ProjectJoints).
        world.getSolverInfo().m_splitImpulse = 1;
        // Bullet compares this with the contact distance, which is negative for an overlap. At
        // zero, shallow overlaps take the split path as well as deep ones.
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
        gravity = Physics::gravity;
        // All bits set means that every layer touches every other until IgnoreLayerCollision
        // clears a pair.
        for (auto& m : collides) m = 0xffffffffu;
        // This is one global of Bullet's, shared by all worlds. CombineMaterials reads nothing
        // from a particular world, so a second world setting it again changes nothing.
        gContactAddedCallback = CombineMaterials;
        // Room for a scene's bodies with all their pools switched on, so switching them in play
        // never grows these lists.
        bodies.reserve(kRoomBodies);
        byDepth.reserve(kRoomBodies);
        colliders.reserve(2 * kRoomBodies);
        joints.reserve(kRoomBodies);
        projected.reserve(kRoomBodies);
        gathered.reserve(64);
        localsScratch.reserve(64);
    }
    static constexpr size_t kRoomBodies = 512;

    // Decides whether two objects may pair. Parts of the same body never do, which also keeps a
    // body's own triggers from firing on it. One direction of the layer table is enough because
    // IgnoreLayerCollision writes both. A trigger needs a body on at least one side, and a solid
    // pair needs a dynamic one, so static against static or kinematic is dropped.
    bool Allowed(const PhysObject& a, const PhysObject& b) const {
        if (a.body && a.body == b.body) return false;
        if (!((collides[a.layer] >> b.layer) & 1u)) return false;
        if ((a.body && !a.body->detectCollisions()) || (b.body && !b.body->detectCollisions())) return false;
        const bool trigger = a.kind == PhysObject::Kind::Trigger || b.kind == PhysObject::Kind::Trigger;
        if (trigger) return a.body || b.body;
        return (a.body && a.body->isDynamic()) || (b.body && b.body->isDynamic());
    }

    // ---- Bodies ----
    void AddBodyToWorld(Rigidbody& b) {
        auto& impl = b.impl();
        // The layer is stored twice: Allowed reads the tag, and BeforeStep compares impl.layer
        // with the object to notice a change. The shift below needs a layer within 0..31.
        impl.tag.layer = impl.layer = b.gameObject().layer;
        world.addRigidBody(impl.rb.get(), static_cast<int>(1u << impl.layer), -1);
        // This has to follow addRigidBody, because Bullet sets the world's gravity on a body as it
        // is added.
        detail::ApplyBodyParams(b);
        impl.inWorld = true;
    }
    void RemoveBodyFromWorld(Rigidbody& b) {
        auto& impl = b.impl();
        if (!impl.inWorld) return;
        // The velocities are saved so that RebuildBody can give them back to a dynamic body, which
        // then keeps moving through a rebuild.
        impl.velocity = impl.rb->getLinearVelocity();
        impl.angularVelocity = impl.rb->getAngularVelocity();
        world.removeRigidBody(impl.rb.get());
        impl.inWorld = false;
    }

    // Brings one body's Bullet state up to date and puts it back into the world. Shapes are
    // handled in one of three ways: kept after a mere switch, reused when SameShapes finds nothing
    // changed, or built anew from the colliders whose owner is this body. Sync must have settled
    // modes and owners first. An unregistered body is taken out and left out.
    void RebuildBody(Rigidbody& b) {
        auto& impl = b.impl();
        impl.dirty = false;
        const bool wasIn = impl.inWorld;
        // Bullet looks at the static and kinematic flags when a body is added, so flags and mass
        // are changed while it is outside the world.
        RemoveBodyFromWorld(b);
        if (!impl.registered) return;
        if (!wasIn) {
            // Re-entering the world: keep what it had, unless it is kinematic.
        }
        const btTransform bodyPose = PoseOf(b.transform());
        // A kinematic or collision-detection switch alone keeps the shapes (the ball does both on every goal).
        const bool keepShapes = impl.shapesKept && wasIn && impl.rb;
        impl.shapesKept = false;
        // The stored inertia is per unit of mass, so a change of mass needs no new shapes; it is
        // multiplied by the mass further down.
        btVector3 inertia = impl.inertia;
        const btTransform invBody = bodyPose.inverse();
        if (!keepShapes && SameShapes(b, invBody)) {
            // Switched off and on again unchanged: the shapes built before serve as they are.
            impl.children.assign(gathered.begin(), gathered.end());
        } else if (!keepShapes) {
        impl.shapes.clear();
        impl.children.clear();
        impl.built.clear();
        impl.builtComSet = impl.comSet;
        impl.builtComLocal = impl.comLocal;
        std::vector<btTransform>& locals = localsScratch;
        locals.clear();
        float totalVolume = 0;
        btVector3 weighted(0, 0, 0);
        for (Collider* c : colliders) {
            auto& ci = c->impl();
            if (ci.mode != ColliderImpl::Mode::Child || ci.owner != &b) continue;
            const glm::vec3 scale = c->transform().lossyScale();
            auto shape = c->BuildShape(scale, true);
            const btTransform pose = invBody * PoseOf(c->transform());
            // This record is what SameShapes later compares, entry by entry, so its order must be
            // that of children and shapes.
            impl.built.push_back({c->serial(), ci.shapeVersion, scale, pose});
            const btTransform local = pose * shape->local;
            // The floor lets a shape without volume still take a tiny share, and keeps totalVolume
            // above zero for the division below.
            const float v = std::max(shape->volume, 1e-9f);
            totalVolume += v;
            weighted += local.getOrigin() * v;
            locals.push_back(local);
            impl.children.push_back(c);
            impl.shapes.push_back(std::move(shape));
        }
        // A centre of mass set by hand is in local units and takes the body's scale. Otherwise it
        // is the mean of the shape origins weighted by volume: volume 3 at x = 0 and volume 1 at x
        // = 4 give x = 1.
        if (impl.comSet) {
            impl.comOffset = ToBt(impl.comLocal * b.transform().lossyScale());
        } else {
            impl.comOffset = totalVolume > 0 ? weighted / totalVolume : btVector3(0, 0, 0);
        }
        // Inertia per unit mass about the centre of mass (children share the mass by volume).
        inertia = btVector3(0, 0, 0);
        impl.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(impl.shapes.size()));
        for (size_t i = 0; i < impl.shapes.size(); ++i) {
            // Bullet turns a body about the origin of its shape, so the children are shifted to
            // put the centre of mass there.
            btTransform childPose = locals[i];
            childPose.setOrigin(childPose.getOrigin() - impl.comOffset);
            impl.compound->addChildShape(childPose, impl.shapes[i]->shape.get());
            const float m = std::max(impl.shapes[i]->volume, 1e-9f) / totalVolume;
            btVector3 li;
            impl.shapes[i]->shape->calculateLocalInertia(m, li);
            const btMatrix3x3& r = childPose.getBasis();
            btVector3 rotated(0, 0, 0);
            // Turns the child's diagonal inertia into the body's axes and keeps just the diagonal.
            // A child rotated 90 degrees about z swaps its x and y values.
            for (int row = 0; row < 3; ++row)
                for (int k = 0; k < 3; ++k) rotated[row] += r[row][k] * r[row][k] * li[k];
            const btVector3 d = childPose.getOrigin();
            // The parallel axis theorem adds mass times squared distance from each axis. A child
            // with share 0.25 at x = 3 adds 0 to x and 2.25 to both y and z.
            inertia += rotated + m * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                               d.x() * d.x() + d.y() * d.y());
        }
        // A body without colliders still gets some inertia, so that it can turn.
        if (impl.shapes.empty()) inertia = btVector3(0.1f, 0.1f, 0.1f);
        // Bullet takes a zero component as an axis that cannot rotate, so each one is kept
        // slightly above zero.
        for (int k = 0; k < 3; ++k) inertia[k] = std::max(inertia[k], btScalar(1e-6));
        impl.inertia = inertia;
        }
        btCollisionShape* shape = impl.shapes.empty() ? static_cast<btCollisionShape*>(&impl.empty)
                                                      : static_cast<btCollisionShape*>(impl.compound.get());
        // The btRigidBody is created once and then kept through rebuilds, so pointers to it in
        // joint constraints stay valid while its shape is swapped.
        if (!impl.rb) {
            btRigidBody::btRigidBodyConstructionInfo info(b.mass(), nullptr, shape, inertia * b.mass());
            impl.rb = std::make_unique<btRigidBody>(info);
            impl.rb->setFlags(0);  // no gyroscopic term: forces change velocity exactly as asked
        } else {
            impl.rb->setCollisionShape(shape);
        }
        btRigidBody& rb = *impl.rb;
        impl.tag.kind = PhysObject::Kind::Body;
        impl.tag.body = &b;
        rb.setUserPointer(&impl.tag);
        btTransform pose = bodyPose;
        // Moves from the object's origin to the centre of mass. An unrotated object at y = 5 with
        // an offset of 1 in y gives a body at y = 6; AfterStep subtracts the same offset.
        pose.setOrigin(bodyPose.getOrigin() + bodyPose.getBasis() * impl.comOffset);
        rb.setWorldTransform(pose);
        rb.setInterpolationWorldTransform(pose);
        rb.setSleepingThresholds(0.05f, 0.05f);
        int flags = rb.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (b.isKinematic()) {
            rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            // Zero mass means that forces and contacts cannot move the body. It is also kept from
            // sleeping, so it goes on acting on whatever touches it.
            rb.setMassProps(0, btVector3(0, 0, 0));
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
            rb.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            rb.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
            rb.setMassProps(b.mass(), inertia * b.mass());
            rb.updateInertiaTensor();
            rb.setLinearVelocity(impl.velocity);
            rb.setAngularVelocity(impl.angularVelocity);
            rb.forceActivationState(ACTIVE_TAG);
            rb.setDeactivationTime(0);
        }
        // The pose has just been taken from the transform, so BeforeStep must not see it as a
        // fresh move.
        impl.seenVersion = b.transform().version();
        impl.depth = DepthOf(b.transform());
        AddBodyToWorld(b);
        orderDirty = true;
    }

    // Builds one body and its own colliders' shapes now (not the rest of the world's changes).
    void Prebuild(Rigidbody& b) {
        for (Collider* c : colliders) {
            auto& ci = c->impl();
            if ((ci.mode != ColliderImpl::Mode::None && !ci.dirty) || c->isTrigger() || FindOwner(*c) != &b) continue;
            Detach(*c, /*drop=*/false);
            ci.dirty = false;
            ci.mode = ColliderImpl::Mode::Child;
            ci.owner = &b;
        }
        RebuildBody(b);
    }

    // Whether b's child colliders are those its shapes were built from, unchanged (gathered
    // holds them after the call).
    bool SameShapes(Rigidbody& b, const btTransform& invBody) {
        auto& impl = b.impl();
        gathered.clear();
        if (!impl.compound || impl.built.empty() || impl.builtComSet != impl.comSet ||
            (impl.comSet && impl.builtComLocal != impl.comLocal))
            return false;
        for (Collider* c : colliders) {
            auto& ci = c->impl();
            if (ci.mode != ColliderImpl::Mode::Child || ci.owner != &b) continue;
            const size_t i = gathered.size();
            if (i >= impl.built.size()) return false;
            const auto& was = impl.built[i];
            // The serial is compared and not the address, since a new collider can be given the
            // address of a destroyed one.
            if (was.serial != c->serial() || was.shapeVersion != ci.shapeVersion ||
                was.scale != c->transform().lossyScale())
                return false;
            const btTransform pose = invBody * PoseOf(c->transform());
            constexpr btScalar kSame = 1e-5f;
            // Poses recomputed from world transforms differ by rounding, so differences up to 1e-5
            // are accepted. Squared lengths are compared with the squared limit to avoid a root.
            if ((pose.getOrigin() - was.pose.getOrigin()).length2() > kSame * kSame) return false;
            for (int r = 0; r < 3; ++r)
                if ((pose.getBasis()[r] - was.pose.getBasis()[r]).length2() > kSame * kSame) return false;
            gathered.push_back(c);
        }
        // Fewer colliders than before is a change too; the check inside the loop catches only
        // extra ones.
        return gathered.size() == impl.built.size();
    }

    // ---- Standalone colliders (static or trigger) ----
    void AddObject(Collider& c) {
        auto& ci = c.impl();
        ci.tag.layer = ci.layer = c.gameObject().layer;
        world.addCollisionObject(ci.object.get(), static_cast<int>(1u << ci.layer), -1);
        ci.inWorld = true;
    }
    void RemoveObject(Collider& c) {
        auto& ci = c.impl();
        if (ci.inWorld) world.removeCollisionObject(ci.object.get());
        ci.inWorld = false;
    }
    // Takes the collider out of the world. A standalone collider keeps its built shape and
    // object for when it comes back unchanged, unless `drop` (it is being destroyed).
    void Detach(Collider& c, bool drop = true) {
        auto& ci = c.impl();
        if (ci.mode == ColliderImpl::Mode::Child && ci.owner) {
            ci.owner->impl().dirty = true;
            ci.owner->impl().shapesKept = false;
            auto& ch = ci.owner->impl().children;
            // The slot is nulled and not erased, so the indices of the other children still match
            // the compound until the body is rebuilt.
            std::replace(ch.begin(), ch.end(), &c, static_cast<Collider*>(nullptr));
        }
        RemoveObject(c);
        if (drop) {
            ci.object.reset();
            ci.own.reset();
        }
        ci.mode = ColliderImpl::Mode::None;
        ci.owner = nullptr;
    }
    void BuildStandalone(Collider& c) {
        auto& ci = c.impl();
        const glm::vec3 scale = c.transform().lossyScale();
        // The mode is part of the test because triggers and static colliders carry different
        // flags. Pose, tag and flags are set again below even on reuse, since the owner or the
        // place may have changed meanwhile.
        const bool reuse = ci.own && ci.object && ci.ownVersion == ci.shapeVersion && ci.ownScale == scale &&
                           ci.ownMode == ci.mode;
        if (!reuse) {
            ci.own = c.BuildShape(scale, false);
            ci.object = std::make_unique<btCollisionObject>();
            ci.ownVersion = ci.shapeVersion;
            ci.ownScale = scale;
            ci.ownMode = ci.mode;
        }
        ci.object->setCollisionShape(ci.own->shape.get());
        ci.object->setWorldTransform(PoseOf(c.transform()) * ci.own->local);
        ci.tag.collider = &c;
        // A trigger keeps the body it hangs under, which lets Allowed pair it with static
        // colliders and exclude its own body. For a static collider this is null.
        ci.tag.body = ci.owner;
        int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (ci.mode == ColliderImpl::Mode::Trigger) {
            ci.tag.kind = PhysObject::Kind::Trigger;
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_KINEMATIC_OBJECT;
            ci.object->setCollisionFlags(flags);
            ci.object->forceActivationState(DISABLE_DEACTIVATION);  // always refreshes its manifolds
        } else {
            ci.tag.kind = PhysObject::Kind::Static;
            ci.object->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        }
        ci.object->setUserPointer(&ci.tag);
        ci.seenVersion = c.transform().version();
        AddObject(c);
    }

    // Searches from the object itself up to the root and returns the nearest registered body. One
    // that is switched off is passed over, so its colliders go to a body further up or become
    // static.
    Rigidbody* FindOwner(Collider& c) const {
        for (GameObject* o = &c.gameObject(); o; o = o->parentObject())
            if (auto* b = o->GetComponent<Rigidbody>(); b && b->impl().registered) return b;
        return nullptr;
    }

    // ---- Joints ----
    void RemoveConstraint(Joint& j) {
        auto& ji = j.impl();
        if (ji.constraint && ji.inWorld) world.removeConstraint(ji.constraint.get());
        ji.constraint.reset();
        ji.inWorld = false;
        ji.a = ji.b = nullptr;
    }
    // Builds the joint's constraint from scratch. The dirty mark is set first and cleared only on
    // success, so a joint whose bodies are not in the world yet is tried again at the next
    // structural Sync.
    void RebuildJoint(Joint& j, float dt) {
        auto& ji = j.impl();
        RemoveConstraint(j);
        ji.dirty = true;
        if (!ji.registered || j.broken()) return;
        Rigidbody* a = j.GetComponent<Rigidbody>();
        Rigidbody* b = j.connectedBody();
        if (!a || !a->impl().inWorld || a == b) return;
        if (b && !b->impl().inWorld) return;
        const glm::vec3 anchorWorld = j.worldAnchor();
        // The connected anchor is worked out once. Later rebuilds, such as the one after
        // SetSubsteps, keep it, so a stretched joint does not take its current pose as its rest
        // pose.
        if (!ji.anchorsConfigured && j.autoConfigureConnectedAnchor)
            j.ConfigureConnectedAnchor(b ? b->transform().InverseTransformPoint(anchorWorld) : anchorWorld);
        ji.anchorsConfigured = true;
        detail::JointBuild build;
        build.a = a->impl().rb.get();
        build.b = b ? b->impl().rb.get() : &btTypedConstraint::getFixedBody();
        build.rotationA = a->transform().rotation();
        // The pivots are relative to the Bullet bodies, that is to their centres of mass.
        // ProjectJoints uses the same two values.
        build.pivotA = build.a->getWorldTransform().inverse() * ToBt(anchorWorld);
        build.pivotB = build.b->getWorldTransform().inverse() * ToBt(j.worldConnectedAnchor());
        j.Build(build);
        if (!build.constraint) return;
        ji.constraint = std::move(build.constraint);
        // Bullet compares the impulse of one substep.
        if (std::isfinite(j.breakForce))
            ji.constraint->setBreakingImpulseThreshold(j.breakForce * dt / static_cast<float>(substeps));
        world.addConstraint(ji.constraint.get(), !j.enableCollision());
        ji.inWorld = true;
        ji.dirty = false;
        ji.a = a;
        ji.b = b;
        ji.pivotA = build.pivotA;
        ji.pivotB = build.pivotB;
        ji.depth = a->impl().depth;
        jointOrderDirty = true;
    }
    void DropJointsOf(Rigidbody& body) {
        for (Joint* j : joints) {
            auto& ji = j->impl();
            if (ji.a == &body || ji.b == &body) {
                RemoveConstraint(*j);
                ji.dirty = true;
            }
        }
    }

    // ---- The step ----
    void Sync(float dt) {
        if (refilterAll) {
            refilterAll = false;
            // Bullet asks the filter when a pair is first formed, so objects leave and re-enter
            // for their existing pairs to be judged by the new layer table.
            for (Rigidbody* b : bodies)
                if (b->impl().inWorld) {
                    world.removeRigidBody(b->impl().rb.get());
                    AddBodyToWorld(*b);
                }
            for (Collider* c : colliders)
                if (c->impl().inWorld) {
                    RemoveObject(*c);
                    AddObject(*c);
                }
        }
        if (!structureDirty) return;
        structureDirty = false;
        for (Collider* c : colliders) {
            auto& ci = c->impl();
            Rigidbody* owner = FindOwner(*c);
            // Trigger wins over Child: a trigger below a body stays a separate object and takes no
            // part in the body's shape, mass or inertia.
            const auto want = c->isTrigger() ? ColliderImpl::Mode::Trigger
                              : owner        ? ColliderImpl::Mode::Child
                                             : ColliderImpl::Mode::Static;
            // The owner is compared as well, so a collider moved under another body is noticed
            // without being marked dirty, once something else has set structureDirty.
            if (!ci.dirty && want == ci.mode && owner == ci.owner) continue;
            Detach(*c, /*drop=*/false);
            ci.dirty = false;
            ci.mode = want;
            ci.owner = owner;
            if (want == ColliderImpl::Mode::Child) {
                owner->impl().dirty = true;
                owner->impl().shapesKept = false;
            } else {
                BuildStandalone(*c);
            }
        }
        for (Rigidbody* b : bodies)
            if (b->impl().dirty) RebuildBody(*b);
        for (Joint* j : joints) {
            auto& ji = j->impl();
            // A constraint must not outlive its body's stay in the world, so a joint is also
            // rebuilt when one of its bodies has left.
            const bool stale = ji.inWorld && ((ji.a && !ji.a->impl().inWorld) || (ji.b && !ji.b->impl().inWorld));
            if (ji.dirty || stale) RebuildJoint(*j, dt);
        }
    }

    // Carries changes made on the scene side into Bullet: gravity, layers, and poses set through
    // transforms or movement targets. Kinematic bodies get a velocity that leads to the new pose,
    // dynamic ones are placed there and woken. Static colliders and triggers follow at the end.
    void BeforeStep(float dt) {
        if (Physics::gravity != gravity && Finite(Physics::gravity)) {
            gravity = Physics::gravity;
            world.setGravity(ToBt(gravity));
            // Bullet's setGravity also writes the new value into the bodies it holds, so each
            // body's own settings are applied again after it.
            for (Rigidbody* b : bodies) detail::ApplyBodyParams(*b);
        }
        for (Rigidbody* b : bodies) {
            auto& impl = b->impl();
            if (!impl.inWorld) continue;
            btRigidBody& rb = *impl.rb;
            Transform& t = b->transform();
            if (b->gameObject().layer != impl.layer) {
                world.removeRigidBody(&rb);
                AddBodyToWorld(*b);
            }
            const bool moved = t.version() != impl.seenVersion;
            if (!moved && !impl.targetPosition && !impl.targetRotation) {
                // The velocity that carried a kinematic body to its last pose must end with that
                // step, or it would go on pushing whatever touches it.
                if (b->isKinematic()) {
                    rb.setLinearVelocity(btVector3(0, 0, 0));
                    rb.setAngularVelocity(btVector3(0, 0, 0));
                }
                impl.velocityBefore = rb.getLinearVelocity();
                continue;
            }
            const btTransform current = rb.getWorldTransform();
            // Back from the centre of mass to the object's origin, since transforms and movement
            // targets both speak of the origin. A refused transform leaves these values in place,
            // and they are written back over it below.
            btVector3 origin = current.getOrigin() - current.getBasis() * impl.comOffset;
            btQuaternion rot = current.getRotation();
            if (moved) {
                const glm::vec3 p = t.position();
                const glm::quat q = t.rotation();
                if (Finite(p) && Finite(q)) {
                    origin = ToBt(p);
                    rot = ToBt(q);
                } else {
                    Log::Warning("Rigidbody '{}': refused a transform that is not finite", b->name());
                }
            }
            // A movement target wins over a transform changed in the same step, for position and
            // rotation separately.
            if (impl.targetPosition) origin = *impl.targetPosition;
            if (impl.targetRotation) rot = *impl.targetRotation;
            const bool interpolate = b->isKinematic() && (impl.targetPosition || impl.targetRotation || moved);
            impl.targetPosition.reset();
            impl.targetRotation.reset();
            btTransform next(rot, origin);
            // The offset is turned by the new rotation, so a pure rotation pivots about the
            // object's origin and may still move the centre of mass.
            next.setOrigin(origin + next.getBasis() * impl.comOffset);
            bool jump = !interpolate;
            if (interpolate) {
                // Follow the pose with the velocity that gets there in one step, so it pushes.
                btVector3 v = (next.getOrigin() - current.getOrigin()) / dt;
                btVector3 w(0, 0, 0);
                btQuaternion dq = next.getRotation() * current.getRotation().inverse();
                // q and -q are the same rotation. Making w positive takes the shorter way round,
                // so a turn of 270 degrees becomes 90 degrees the other way.
                if (dq.getW() < 0) dq = -dq;
                const btScalar angle = dq.getAngle();
                if (angle > 1e-6f) w = dq.getAxis() * (angle / dt);
                // At dt = 0.02 a move of 0.1 gives a velocity of 5, while a move of more than 2
                // units in one step places the body with no velocity at all.
                if (v.length() * dt > kTeleportDistance) v = w = btVector3(0, 0, 0);  // a jump, not a motion
                jump = v.isZero() && w.isZero();
                rb.setLinearVelocity(v);
                rb.setAngularVelocity(w);
            } else {
                rb.activate(true);
            }
            rb.setWorldTransform(next);
            // Bullet derives a kinematic body's velocity from its interpolation pose to its pose.
            rb.setInterpolationWorldTransform(jump ? next : current);
            // Write the placed pose back so the transform and the body agree.
            writing = true;
            const btVector3 o = next.getOrigin() - next.getBasis() * impl.comOffset;
            t.SetPositionAndRotation(ToGlm(o), ToGlm(next.getRotation()));
            writing = false;
            // The write above changed the transform itself; taking its version now keeps the next
            // step from reading that as a move.
            impl.seenVersion = t.version();
            impl.velocityBefore = rb.getLinearVelocity();
        }
        bool staticMoved = false;
        for (Collider* c : colliders) {
            auto& ci = c->impl();
            if (!ci.inWorld) continue;
            if (c->gameObject().layer != ci.layer) {
                RemoveObject(*c);
                AddObject(*c);
            }
            const Transform& t = c->transform();
            if (t.version() == ci.seenVersion) continue;
            // The version is taken before the check, so one bad position is logged once and not at
            // every step.
            ci.seenVersion = t.version();
            const glm::vec3 p = t.position();
            if (!Finite(p)) {
                Log::Warning("Collider '{}': refused a transform that is not finite", c->name());
                continue;
            }
            ci.object->setWorldTransform(PoseOf(t) * ci.own->local);
            // The broadphase gets the new bounds right away, so the coming step looks for pairs at
            // the new place.
            world.updateSingleAabb(ci.object.get());
            if (ci.mode == ColliderImpl::Mode::Static) {
                ci.object->activate(true);
                staticMoved = true;
            }
        }
        if (staticMoved) {
            // Bodies resting on a moved static collider must wake, or they float where it was.
            const int n = dispatcher.getNumManifolds();
            // Both objects of every current manifold are woken, not just those touching the
            // collider that moved.
            for (int i = 0; i < n; ++i) {
                btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
                const_cast<btCollisionObject*>(m->getBody0())->activate(true);
                const_cast<btCollisionObject*>(m->getBody1())->activate(true);
            }
        }
    }

    // Moves bodies so that no joint's anchors are further apart than its projection distance,
    // joints of shallower bodies first so a chain settles from its root outward.
    void ProjectJoints() {
        if (jointOrderDirty) {
            projected = joints;
            std::stable_sort(projected.begin(), projected.end(),
                             [](Joint* x, Joint* y) { return x->impl().depth < y->impl().depth; });
            jointOrderDirty = false;
        }
        for (Joint* j : projected) {
            auto& ji = j->impl();
            if (!ji.inWorld || !ji.constraint || !j->enableProjection || !ji.a) continue;
            btRigidBody* ra = ji.a->impl().rb.get();
            btRigidBody* rb = ji.b ? ji.b->impl().rb.get() : &btTypedConstraint::getFixedBody();
            const btVector3 pa = ra->getWorldTransform() * ji.pivotA;
            const btVector3 pb = rb->getWorldTransform() * ji.pivotB;
            const btVector3 gap = pb - pa;
            const btScalar length = gap.length();
            // A negative projection distance counts as zero, so the anchors are then pulled fully
            // together.
            const btScalar allowed = std::max(j->projectionDistance, 0.0f);
            if (length <= allowed || length < 1e-7f) continue;
            // Moves by just the excess: a gap of 0.5 with 0.1 allowed is multiplied by 0.8, which
            // moves 0.4 and leaves 0.1.
            const btVector3 move = gap * ((length - allowed) / length);
            btRigidBody* moved = nullptr;
            btVector3 by = move;
            // The joint's own body is the one to move. The connected body moves the opposite way
            // only when the first is kinematic, and with no dynamic body on either side the gap
            // stays.
            if (!ji.a->isKinematic()) {
                moved = ra;
            } else if (ji.b && !ji.b->isKinematic()) {
                moved = rb;
                by = -move;
            }
            if (!moved) continue;
            btTransform t = moved->getWorldTransform();
            t.setOrigin(t.getOrigin() + by);
            moved->setWorldTransform(t);
            moved->setInterpolationWorldTransform(t);
        }
    }

    // Brings the results of the simulation back to the scene. Joints are projected first, so that
    // the transforms receive the corrected poses. Parents are then written before children,
    // because a parent written later would carry its children away from their own simulated poses.
    void AfterStep() {
        ProjectJoints();
        if (orderDirty) {
            byDepth.assign(bodies.begin(), bodies.end());
            // A stable insertion sort: a few dozen bodies, and no temporary buffer (this runs in play,
            // after a body is rebuilt).
            for (size_t i = 1; i < byDepth.size(); ++i)
                for (size_t j = i; j > 0 && byDepth[j]->impl().depth < byDepth[j - 1]->impl().depth; --j)
                    std::swap(byDepth[j], byDepth[j - 1]);
            orderDirty = false;
        }
        writing = true;
        for (Rigidbody* b : byDepth) {
            auto& impl = b->impl();
            // Kinematic bodies are led by their transforms, and sleeping ones have not moved, so
            // neither is written.
            if (!impl.inWorld || b->isKinematic() || !impl.rb->isActive()) continue;
            const btTransform& wt = impl.rb->getWorldTransform();
            const btVector3 o = wt.getOrigin() - wt.getBasis() * impl.comOffset;
            // A pose that has become infinite or NaN is kept out of the transform, where it would
            // spread to the children.
            if (!std::isfinite(o.x()) || !std::isfinite(o.y()) || !std::isfinite(o.z())) continue;
            b->transform().SetPositionAndRotation(ToGlm(o), ToGlm(wt.getRotation()));
        }
        writing = false;
        // Versions are read in a second pass, once the poses are written, so that a write to one
        // body's transform cannot make another look moved by the scene.
        for (Rigidbody* b : byDepth) {
            auto& impl = b->impl();
            if (impl.inWorld && !b->isKinematic() && impl.rb->isActive()) impl.seenVersion = b->transform().version();
        }
        for (Joint* j : joints) {
            auto& ji = j->impl();
            // Bullet disables a constraint whose impulse passes the breaking threshold. That is
            // the sign of a break here; MarkBroken then keeps RebuildJoint from making the joint
            // again.
            if (ji.constraint && ji.inWorld && !ji.constraint->isEnabled()) {
                Log::Info("Joint on '{}' broke", j->name());
                j->MarkBroken();
                RemoveConstraint(*j);
            }
        }
    }

    // In world units per step, not per second: at 50 steps a second, motion up to 100 units per
    // second still counts as motion.
    static constexpr float kTeleportDistance = 2.0f;

    // Bullet's pools start at 4096 contact manifolds and pair algorithms (about 4.4 MB, held as
    // long as a world lives); our scenes keep well under a thousand touching pairs, and past the
    // pools Bullet takes further manifolds from the heap, so smaller pools lose nothing.
    static btDefaultCollisionConstructionInfo PoolSizes() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 1024;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
        return info;
    }

    PhysicsWorld& owner;
    // The order of these members matters: the world holds pointers to the four above it, so they
    // must be built before it and destroyed after it.
    btDefaultCollisionConfiguration config{PoolSizes()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    detail::DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    Filter filter;
    // Bit y of collides[x] is set when layers x and y touch. The table is kept symmetric.
    uint32_t collides[32];
    std::vector<Rigidbody*> bodies, byDepth;
    std::vector<Collider*> colliders;
    std::vector<Joint*> joints, projected;
    // Scratch of RebuildBody, kept so rebuilding a body in play allocates nothing once warm.
    std::vector<Collider*> gathered;
    std::vector<btTransform> localsScratch;
    detail::ContactTracker tracker;
    // The value last handed to Bullet; BeforeStep compares Physics::gravity with it to notice a
    // change.
    glm::vec3 gravity{0.0f};
    uint64_t steps = 0;
    int substeps = 2;
    // Without this mark Sync skips colliders, bodies and joints altogether, so whoever sets a
    // component's dirty flag from outside must set this one too.
    bool structureDirty = false;
    bool refilterAll = false;
    bool orderDirty = true;
    bool jointOrderDirty = true;
    bool writing = false;
};

PhysicsWorld::PhysicsWorld(Engine&) : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world; detach any that did not.
    for (Joint* j : std::vector<Joint*>(impl_->joints)) Remove(*j, true);
    for (Collider* c : std::vector<Collider*>(impl_->colliders)) Remove(*c, true);
    for (Rigidbody* b : std::vector<Rigidbody*>(impl_->bodies)) Remove(*b, true);
}

void PhysicsWorld::OnFixedStep(float dt) {
    // Written as a negation so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    impl_->Sync(dt);
    impl_->BeforeStep(dt);
    // Contacts are collected after each substep, so one that appears and ends within a single step
    // can still be seen.
    impl_->world.StepFixed(dt, impl_->substeps, [this] { impl_->tracker.Accumulate(impl_->dispatcher); });
    ++impl_->steps;
    impl_->AfterStep();
    impl_->tracker.Finish();
    // Contacts are dispatched last, when the transforms hold the new poses and broken joints are
    // already gone.
    impl_->tracker.Dispatch();
}

uint64_t PhysicsWorld::stepCount() const { return impl_->steps; }

void PhysicsWorld::SetSolverIterations(int iterations) {
    impl_->world.getSolverInfo().m_numIterations = std::max(1, iterations);
}

int PhysicsWorld::solverIterations() const { return impl_->world.getSolverInfo().m_numIterations; }

int PhysicsWorld::substeps() const { return impl_->substeps; }

void PhysicsWorld::SetSubsteps(int substeps) {
    impl_->substeps = std::clamp(substeps, 1, 16);
    for (Joint* j : impl_->joints) JointChanged(*j);  // break thresholds are per substep
}

void PhysicsWorld::SetContactHysteresis(int steps) { impl_->tracker.SetHysteresis(steps); }

// The step length matters even without a step, because a joint rebuilt here turns its break force
// into an impulse with it.
void PhysicsWorld::Sync() { impl_->Sync(Time::fixedDeltaTime); }

int PhysicsWorld::bodyCount() const {
    return static_cast<int>(std::count_if(impl_->bodies.begin(), impl_->bodies.end(),
                                          [](Rigidbody* b) { return b->impl().inWorld; }));
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }

void PhysicsWorld::Add(Rigidbody& body) {
    auto& impl = body.impl();
    if (impl.registered) return;
    impl.registered = true;
    impl.dirty = true;
    impl.shapesKept = false;
    impl_->bodies.push_back(&body);
    impl_->orderDirty = true;
    impl_->structureDirty = true;
    // Colliders below may now belong to this body.
    for (Collider* c : impl_->colliders) c->impl().dirty |= c->impl().mode != ColliderImpl::Mode::Child;
}

void PhysicsWorld::Remove(Rigidbody& body, bool destroying) {
    auto& impl = body.impl();
    // A body switched off before it was ever built (a pool laid out hidden) is built now, at
    // the scene's build, so switching it on in play finds its shapes ready.
    if (impl.registered && !destroying && !impl.rb) impl_->Prebuild(body);
    if (impl.registered) {
        impl.registered = false;
        EraseOne(impl_->bodies, &body);
        EraseOne(impl_->byDepth, &body);
        // Constraints are dropped while their body is still in the world, and the body leaves
        // before its colliders are detached.
        impl_->DropJointsOf(body);
        impl_->RemoveBodyFromWorld(body);
        for (Collider* c : impl_->colliders) {
            auto& ci = c->impl();
            if (ci.owner != &body) continue;
            impl_->tracker.Forget(*c);
            impl_->Detach(*c, /*drop=*/false);
            // Marked dirty, the colliders find a new place at the next Sync: under a body further
            // up, or as static ones.
            ci.dirty = true;
        }
        impl_->structureDirty = true;
    }
    if (destroying) {
        for (Joint* j : impl_->joints)
            if (j->impl().a == &body || j->impl().b == &body) impl_->RemoveConstraint(*j);
        // Released from the outside in: the rigid body points to the compound, and the compound
        // points to the shapes.
        impl.rb.reset();
        impl.compound.reset();
        impl.shapes.clear();
        impl.children.clear();
    }
}

void PhysicsWorld::Add(Collider& collider) {
    auto& ci = collider.impl();
    if (ci.registered) return;
    ci.registered = true;
    ci.dirty = true;
    impl_->colliders.push_back(&collider);
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Collider& collider, bool destroying) {
    auto& ci = collider.impl();
    if (!ci.registered) return;
    ci.registered = false;
    // The tracker is told first, so that it keeps no record of a collider that may be about to be
    // destroyed.
    impl_->tracker.Forget(collider);
    impl_->Detach(collider, destroying);
    EraseOne(impl_->colliders, &collider);
    impl_->structureDirty = true;
}

void PhysicsWorld::Add(Joint& joint) {
    auto& ji = joint.impl();
    if (ji.registered) return;
    ji.registered = true;
    ji.dirty = true;
    impl_->joints.push_back(&joint);
    impl_->structureDirty = true;
}

void PhysicsWorld::Remove(Joint& joint, bool) {
    auto& ji = joint.impl();
    if (!ji.registered) return;
    ji.registered = false;
    impl_->RemoveConstraint(joint);
    EraseOne(impl_->joints, &joint);
    EraseOne(impl_->projected, &joint);
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    body.impl().dirty = true;
    body.impl().shapesKept = false;
    impl_->structureDirty = true;
}

void PhysicsWorld::BodySwitched(Rigidbody& body) {
    auto& impl = body.impl();
    // If a full rebuild is already waiting, shapesKept stays false, so a switch cannot cancel it.
    // Two switches in a row leave it true.
    if (!impl.dirty) impl.shapesKept = true;  // nothing else waits to be rebuilt
    impl.dirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    collider.impl().dirty = true;
    impl_->structureDirty = true;
}

void PhysicsWorld::JointChanged(Joint& joint) {
    joint.impl().dirty = true;
    joint.impl().anchorsConfigured = joint.impl().anchorsConfigured && joint.autoConfigureConnectedAnchor;
    impl_->structureDirty = true;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warning("Physics: IgnoreLayerCollision refused layers {} and {} (0..31)", a, b);
        return;
    }
    auto set = [&](int x, int y) {
        if (ignore)
            impl_->collides[x] &= ~(1u << y);
        else
            impl_->collides[x] |= (1u << y);
    };
    set(a, b);
    set(b, a);
    impl_->refilterAll = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Layers outside 0..31 are reported as not ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !((impl_->collides[a] >> b) & 1u);
}

// Casts a ray against the world and fills `hit` for the nearest collider; on a miss or a refusal
// `hit` is left as it was. Sync makes newly added or changed components visible to the ray, but a
// mere move of a transform reaches Bullet in BeforeStep, so it counts from the next step on.
bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit) {
    if (!Finite(origin) || !Finite(direction) || glm::length(direction) < 1e-12f || std::isnan(maxDistance)) {
        Log::Warning("Physics: refused a ray cast with an origin or direction that is not finite");
        return false;
    }
    if (maxDistance <= 0) return false;
    Sync();
    // The default distance is infinite, which would give an end point that is not finite, so the
    // ray is cut at 1e6 units.
    const float length = std::min(maxDistance, 1e6f);
    const glm::vec3 dir = glm::normalize(direction);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    detail::RayCallback cb(from, to, layerMask, Physics::queriesHitTriggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit() || !cb.collider) return false;
    hit = RaycastHit{};
    hit.point = ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(cb.m_hitNormalWorld));
    // The fraction runs along the shortened ray: 0.2 of a length of 50 is a distance of 10.
    hit.distance = cb.m_closestHitFraction * length;
    hit.collider = cb.collider;
    hit.rigidbody = cb.collider->attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &cb.collider->transform();
    hit.triangleIndex = cb.triangle;
    if (auto* mesh = dynamic_cast<MeshCollider*>(cb.collider); mesh && cb.triangle >= 0) {
        const auto& ci = mesh->impl();
        // The object's pose is undone first, then the scale baked into the vertices, because
        // TextureCoordAt uses the unscaled mesh. With a scale of 2, a local x of 3 becomes 1.5; an
        // axis scaled to zero gives 0 and avoids the division.
        const btVector3 local = ci.object->getWorldTransform().inverse() * cb.m_hitPointWorld;
        const glm::vec3 s = ci.own->scale;
        const glm::vec3 l = ToGlm(local);
        const glm::vec3 unscaled{s.x != 0 ? l.x / s.x : 0, s.y != 0 ? l.y / s.y : 0, s.z != 0 ? l.z / s.z : 0};
        hit.textureCoord = mesh->TextureCoordAt(cb.triangle, unscaled);
    }
    return true;
}

}  // namespace eng
