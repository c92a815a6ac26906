/*
 * Builds a private Bullet world from the live scene and steps it on demand. Construction walks the
 * scene's roots, clones the bodies and their shapes, adds the solid colliders that have no body,
 * and only then rebuilds the joints, because a joint needs the copies of both its ends. Afterwards
 * Sync overwrites the copies' motion with the scene's, and Step advances them with the scene's
 * step length and substeps. The set of bodies is fixed at construction: what the scene adds later
 * is not picked up.
 */
#include "bench/game/BareBulletTwin.h"

#include <btBulletDynamicsCommon.h>

#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/bullet/BulletImpl.h"

namespace bench {
namespace {


// Visits the roots of the loaded scenes and then those of the persistent scene. Only roots are
// passed on, so a callback has to search the children itself.
template <typename Fn>
void ForEachRoot(Fn&& fn) {
    auto& scenes = eng::Engine::Current().scenes();
    for (auto& scene : scenes.loaded())
        for (eng::GameObject* root : scene->GetRootGameObjects()) fn(*root);
    for (eng::GameObject* root : scenes.persistent().GetRootGameObjects()) fn(*root);
}

// What a layer collides with, as the engine's layer table says.
int MaskOf(int layer) {
    // One bit per layer, set where the pair is not ignored: a layer that ignores only layer 5 gets
    // all 32 bits but 0x20. The shift is unsigned because layer 31 lands on the sign bit.
    int mask = 0;
    for (int other = 0; other < 32; ++other)
        if (!eng::Physics::GetIgnoreLayerCollision(layer, other)) mask |= int(1u << other);
    return mask;
}

// An owned copy of a body's shape (the engine may rebuild its own at any step).
btCollisionShape* Clone(const btCollisionShape& shape, std::vector<std::unique_ptr<btCollisionShape>>& keep) {
    btCollisionShape* copy = nullptr;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            copy = new btSphereShape(static_cast<const btSphereShape&>(shape).getRadius());
            break;
        case BOX_SHAPE_PROXYTYPE:
            // The constructor takes the margin off the size it is given, so it needs the outer
            // half extents; passing the ones without margin would shrink the box.
            copy = new btBoxShape(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            // Bullet's half height covers half of the straight part between the caps, while the
            // constructors want all of it: a half height of 0.3 becomes h = 0.6.
            const float r = c.getRadius(), h = 2.0f * c.getHalfHeight();
            copy = c.getUpAxis() == 0 ? new btCapsuleShapeX(r, h) : c.getUpAxis() == 2 ? static_cast<btCapsuleShape*>(new btCapsuleShapeZ(r, h)) : new btCapsuleShape(r, h);
            break;
        }
        case COMPOUND_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCompoundShape&>(shape);
            // The same kind of compound as the scene's (with or without a tree over its children).
            auto* compound = new btCompoundShape(c.getDynamicAabbTree() != nullptr, c.getNumChildShapes());
            // A compound does not own its children, so the recursive call stores them in the same
            // list. A child of an unsupported kind is dropped and the rest of the compound is
            // still built.
            for (int i = 0; i < c.getNumChildShapes(); ++i)
                if (btCollisionShape* child = Clone(*c.getChildShape(i), keep))
                    compound->addChildShape(c.getChildTransform(i), child);
            copy = compound;
            break;
        }
        case EMPTY_SHAPE_PROXYTYPE:
            copy = new btEmptyShape();
            break;
        default:
            // Null tells the caller to leave this shape out; nothing has been stored in the list
            // at this point.
            return nullptr;
    }
    copy->setLocalScaling(shape.getLocalScaling());
    copy->setMargin(shape.getMargin());
    keep.emplace_back(copy);
    return copy;
}

// Layer groups and masks as usual, and no pair of two solids that never move (bare Bullet's own
// static filter does the same for bodies of no mass).
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // Bullet calls this callback in place of its default group and mask test, so that test is
        // repeated here. Both sides must accept: one layer's mask alone is not enough to make a
        // pair.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return !(o0->isStaticOrKinematicObject() && o1->isStaticOrKinematicObject());
    }
};

}  // namespace

// Member order matters. The world points at the members above it and is destroyed before them,
// while the shapes, objects and joints below it are destroyed before the world, which is why the
// destructor must take them out first. Among those, joints go before bodies and bodies before
// shapes, so nothing outlives what it points to.
struct BareBulletTwin::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::pair<eng::Ref<eng::Rigidbody>, std::unique_ptr<btRigidBody>>> bodies;  // scene body, twin
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    int substeps = 2;

    Impl() {
        // The scene's own substeps and solver iterations (some mini-games raise them).
        auto& physics = eng::Engine::Current().Service<eng::PhysicsWorld>();
        substeps = physics.substeps();
        // Set before the first body is added, since the broadphase can form pairs as soon as an
        // object enters.
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.getSolverInfo().m_numIterations = physics.solverIterations();
        world.getSolverInfo().m_splitImpulse = 1;
        // Bullet counts overlap as a negative distance and uses the split pass at or below this
        // threshold. With 0 every overlap is pushed apart there, without adding speed to the
        // bodies.
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
        world.setGravity(eng::detail::ToBt(eng::Physics::gravity));
        std::map<const btRigidBody*, btRigidBody*> twinOf;
        std::vector<btTypedConstraint*> sceneJoints;
        ForEachRoot([&](eng::GameObject& root) {
            for (eng::Rigidbody* rb : root.GetComponentsInChildren<eng::Rigidbody>()) {
                auto& impl = rb->impl();
                if (!impl.inWorld || !impl.rb) continue;
                const btRigidBody& src = *impl.rb;
                // Bullet stores the inverse mass: 0.5 gives back a mass of 2. An inverse of 0
                // stands for a body that forces cannot move, and a mass of 0 tells Bullet the
                // same.
                const float mass = src.getInvMass() > 0 ? 1.0f / src.getInvMass() : 0.0f;
                btCollisionShape* shape = Clone(*src.getCollisionShape(), shapes);
                if (!shape) continue;
                // There is no motion state, so the start pose is set by hand on the next line. The
                // inertia is copied, not recomputed from the shape, so any value set on the
                // scene's body is kept.
                btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, src.getLocalInertia());
                info.m_startWorldTransform = src.getWorldTransform();
                auto twin = std::make_unique<btRigidBody>(info);
                twin->setLinearFactor(src.getLinearFactor());
                twin->setAngularFactor(src.getAngularFactor());
                twin->setDamping(src.getLinearDamping(), src.getAngularDamping());
                twin->setFriction(src.getFriction());
                twin->setRestitution(src.getRestitution());
                twin->setCcdMotionThreshold(src.getCcdMotionThreshold());
                twin->setCcdSweptSphereRadius(src.getCcdSweptSphereRadius());
                twin->setSleepingThresholds(src.getLinearSleepingThreshold(), src.getAngularSleepingThreshold());
                // The other flags, such as kinematic, carry over. The dropped one would send the
                // twin's contacts to Bullet's global contact-added callback.
                twin->setCollisionFlags(src.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
                const int layer = rb->gameObject().layer;
                const bool touches = rb->detectCollisions();
                // With collisions off, group and mask are both 0: the body still moves in the
                // world but pairs with nothing. On layer 3 a touching body gets group 8.
                world.addRigidBody(twin.get(), touches ? int(1u << layer) : 0, touches ? MaskOf(layer) : 0);
                // Has to follow addRigidBody, which gives a body the world's gravity and would
                // overwrite its own.
                twin->setGravity(src.getGravity());
                twinOf[&src] = twin.get();
                for (int i = 0; i < src.getNumConstraintRefs(); ++i) {
                    btTypedConstraint* c = const_cast<btRigidBody&>(src).getConstraintRef(i);
                    // A joint can be listed by both of its bodies, so the search keeps it from
                    // being built twice.
                    if (std::find(sceneJoints.begin(), sceneJoints.end(), c) == sceneJoints.end()) sceneJoints.push_back(c);
                }
                bodies.emplace_back(eng::Ref<eng::Rigidbody>(rb), std::move(twin));
            }
            // Solid colliders without a body: the arena's boxes (and spheres).
            for (eng::Collider* col : root.GetComponentsInChildren<eng::Collider>()) {
                // A collider with a body is already part of that body's shape, and a trigger stops
                // nothing, so neither belongs among the solids.
                if (col->attachedRigidbody() || col->isTrigger()) continue;
                const eng::Transform& t = col->transform();
                const glm::vec3 s = t.lossyScale();
                btCollisionShape* shape = nullptr;
                glm::vec3 centre{0.0f};
                if (auto* box = dynamic_cast<eng::BoxCollider*>(col)) {
                    // Bullet wants half extents: a size of 2 at scale 3 gives 3.
                    shape = new btBoxShape(eng::detail::ToBt(box->size() * s * 0.5f));
                    centre = box->center();
                } else if (auto* sphere = dynamic_cast<eng::SphereCollider*>(col)) {
                    // A sphere cannot stretch, so the largest axis decides: radius 0.5 at scale
                    // (1, 2, 1) gives 1.
                    shape = new btSphereShape(sphere->radius() * std::max({s.x, s.y, s.z}));
                    centre = sphere->center();
                } else {
                    continue;
                }
                shapes.emplace_back(shape);
                auto object = std::make_unique<btCollisionObject>();
                object->setCollisionShape(shape);
                // The centre offset goes through the transform, so the solid stands where the
                // collider is and not at the object's origin.
                object->setWorldTransform(btTransform(eng::detail::ToBt(t.rotation()), eng::detail::ToBt(t.TransformPoint(centre))));
                if (const auto& m = col->material()) {
                    object->setFriction(m->dynamicFriction);
                    object->setRestitution(m->bounciness);
                }
                const int layer = col->gameObject().layer;
                world.addCollisionObject(object.get(), int(1u << layer), MaskOf(layer));
                statics.push_back(std::move(object));
            }
        });
        auto twin = [&](btRigidBody& b) -> btRigidBody& {
            auto it = twinOf.find(&b);
            // An end without a copy is tied to Bullet's shared fixed body, so the joint holds the
            // other end to the world.
            return it != twinOf.end() ? *it->second : btTypedConstraint::getFixedBody();
        };
        for (btTypedConstraint* c : sceneJoints) {
            btRigidBody& a = twin(c->getRigidBodyA());
            btRigidBody& b = twin(c->getRigidBodyB());
            std::unique_ptr<btTypedConstraint> made;
            switch (c->getConstraintType()) {
                case CONETWIST_CONSTRAINT_TYPE: {
                    auto* src = static_cast<btConeTwistConstraint*>(c);
                    auto j = std::make_unique<btConeTwistConstraint>(a, b, src->getAFrame(), src->getBFrame());
                    j->setLimit(src->getSwingSpan1(), src->getSwingSpan2(), src->getTwistSpan(), src->getLimitSoftness(),
                                src->getBiasFactor(), src->getRelaxationFactor());
                    made = std::move(j);
                    break;
                }
                case HINGE_CONSTRAINT_TYPE: {
                    auto* src = static_cast<btHingeConstraint*>(c);
                    auto j = std::make_unique<btHingeConstraint>(a, b, src->getAFrame(), src->getBFrame());
                    // Limits are copied only when the source has them; a free hinge stays free.
                    if (src->hasLimit())
                        j->setLimit(src->getLowerLimit(), src->getUpperLimit(), src->getLimitSoftness(),
                                    src->getLimitBiasFactor(), src->getLimitRelaxationFactor());
                    made = std::move(j);
                    break;
                }
                case POINT2POINT_CONSTRAINT_TYPE: {
                    auto* src = static_cast<btPoint2PointConstraint*>(c);
                    made = std::make_unique<btPoint2PointConstraint>(a, b, src->getPivotInA(), src->getPivotInB());
                    break;
                }
                case D6_SPRING_2_CONSTRAINT_TYPE: {
                    auto* src = static_cast<btGeneric6DofSpring2Constraint*>(c);
                    // btFixedConstraint is built on this joint type and reports it as its own, so
                    // a joint of this type is rebuilt as rigid. Both frames are kept; limits and
                    // springs are not copied.
                    made = std::make_unique<btFixedConstraint>(a, b, src->getFrameOffsetA(), src->getFrameOffsetB());
                    break;
                }
                default:
                    continue;
            }
            // The flag stops the two joined bodies from colliding with each other.
            world.addConstraint(made.get(), true);
            joints.push_back(std::move(made));
        }
    }

    ~Impl() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& [src, b] : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
};

BareBulletTwin::BareBulletTwin() : impl_(std::make_unique<Impl>()) {}
BareBulletTwin::~BareBulletTwin() = default;

void BareBulletTwin::Sync() {
    for (auto& [body, twin] : impl_->bodies) {
        // A body that left its world (destroyed, switched off) leaves the twin's copy as it was.
        if (!body || !body->impl().inWorld || !body->impl().rb) continue;
        const btRigidBody* src = body->impl().rb.get();
        twin->setWorldTransform(src->getWorldTransform());
        // Bullet works out a kinematic body's speed from the gap between this pose and the current
        // one, so a stale pose here would give it a false speed.
        twin->setInterpolationWorldTransform(src->getWorldTransform());
        twin->setLinearVelocity(src->getLinearVelocity());
        twin->setAngularVelocity(src->getAngularVelocity());
        twin->setGravity(src->getGravity());
        // Sleeping bodies are left out of most of the solver's work, so the copy has to sleep and
        // wake with its source for the costs to compare. A state that already agrees is left
        // alone, which keeps the copy's own sleep timer running.
        if (src->isActive() != twin->isActive()) {
            if (src->isActive())
                twin->activate(true);
            else
                twin->setActivationState(ISLAND_SLEEPING);
        }
    }
}

void BareBulletTwin::Step(int steps) {
    const float dt = eng::Time::fixedDeltaTime;
    const int substeps = impl_->substeps;
    // The substep is made a hair short so that rounding cannot lose one: for dt 0.02 and 2
    // substeps it is 0.0099999, and 0.02 / 0.0099999 is just over 2. An exact 0.01 could round to
    // just under 2 and run once. The substep limit caps the count if the tiny remainders add up.
    for (int i = 0; i < steps; ++i)
        impl_->world.stepSimulation(dt, substeps, dt / float(substeps) * (1.0f - 1e-5f));
}

int BareBulletTwin::bodies() const { return static_cast<int>(impl_->bodies.size()); }
int BareBulletTwin::joints() const { return static_cast<int>(impl_->joints.size()); }
int BareBulletTwin::solids() const { return static_cast<int>(impl_->statics.size()); }

}  // namespace bench
