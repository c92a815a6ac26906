/*
 * Builds a fixed Bullet world of walls, jointed ragdolls and one gravity-free heavy box, and
 * advances it one fixed step per call. The constructor of Impl creates everything from the shared
 * tables, and Step then drives it from a step counter alone, so a run repeats the same kicks and
 * forces. Bullet holds raw pointers throughout, while the vectors in Impl own the objects; this is
 * why the destructor has to detach them before they are freed.
 */
#include "bench/physics/BareBulletScene.h"

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "bench/physics/SceneShape.h"
#include "tools/scenes/physics/RagdollLayout.h"

namespace bench {

namespace {
btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// A frame at `pivot` whose x is `axis`.
btTransform FrameAlong(const glm::vec3& axis, const btVector3& pivot) {
    // Builds a right-handed basis from one axis, which must not be zero. The helper direction
    // switches from y to z when the axis is nearly vertical, since subtracting the shared part
    // would otherwise leave almost nothing to normalise. For axis (0,1,0) the helper is (0,0,1)
    // and z becomes (1,0,0). The matrix is filled by rows, so x, y and z end up as its columns.
    const btVector3 x = Bt(axis).normalized();
    btVector3 y = std::abs(x.y()) < 0.9f ? btVector3(0, 1, 0) : btVector3(0, 0, 1);
    y = (y - x * x.dot(y)).normalized();
    const btVector3 z = x.cross(y);
    return btTransform(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()), pivot);
}
}  // namespace

// Member order matters: the world stores pointers to the dispatcher, broadphase, solver and
// configuration, so they are declared first and outlive it. The vectors come after the world and
// are destroyed before it.
struct BareBulletScene::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    std::vector<std::vector<btRigidBody*>> ragdolls;
    btRigidBody* fish = nullptr;
    int steps = 0;

    btRigidBody& Body(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& b = *bodies.back();
        b.setFlags(0);
        b.setSleepingThresholds(0.05f, 0.05f);
        // Bullet scales the velocity by (1 - damping)^dt, so a linear drag per fixed step is
        // converted first. With a step of 0.02, drag 0.05 keeps 0.999 per step, and 0.999^50 is
        // about 0.951, giving a damping near 0.049. The loss per fixed step is then the same for
        // any number of substeps.
        b.setDamping(0, 1.0f - std::pow(1.0f - 0.05f * kStep, 1.0f / kStep));
        world.addRigidBody(&b);
        return b;
    }

    Impl() {
        world.getSolverInfo().m_numIterations = kIterations;
        world.getSolverInfo().m_splitImpulse = 1;
        // A threshold of zero gives the split impulse to each overlapping contact, not just the
        // deep ones, so pushing bodies apart adds no velocity to them.
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
        for (const WallSpec& w : kWalls) {
            shapes.push_back(std::make_unique<btBoxShape>(Bt(w.size * 0.5f)));
            statics.push_back(std::make_unique<btCollisionObject>());
            statics.back()->setCollisionShape(shapes.back().get());
            statics.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(w.position)));
            world.addCollisionObject(statics.back().get());
        }
        for (int r = 0; r < kRagdolls; ++r) {
            std::vector<btRigidBody*> bones;
            std::vector<glm::vec3> origins, centres;
            for (const auto& bone : eng::test::kRagdoll) {
                // A bone's origin is its joint, found from its parent's origin, so parents must
                // come before their children in kRagdoll. The body itself sits half a length
                // further along the bone.
                const glm::vec3 origin = (bone.parent < 0 ? RagdollPosition(r) : origins[bone.parent]) + bone.offset;
                glm::vec3 centre = origin;
                if (bone.parent >= 0) centre[bone.axis] += bone.sign * bone.length * 0.5f;
                // Bullet's capsule height leaves out the two caps: length 0.4 and radius 0.1 need
                // a cylinder of 0.2. A bone shorter than its two caps gets a cylinder of 0.
                const float cyl = std::max(bone.length - 2 * bone.radius, 0.0f);
                if (bone.axis == 0)
                    shapes.push_back(std::make_unique<btCapsuleShapeX>(bone.radius, cyl));
                else
                    shapes.push_back(std::make_unique<btCapsuleShape>(bone.radius, cyl));
                btRigidBody& b = Body(shapes.back().get(), bone.mass, Bt(centre));
                if (bone.parent >= 0) {
                    btRigidBody& parent = *bones[bone.parent];
                    // Bodies start unrotated, so a plain difference of world positions is already
                    // the pivot in each body's own space.
                    const btVector3 pa = Bt(origin - centre), pb = Bt(origin - centres[bone.parent]);
                    if (bone.hinge) {
                        btTransform fa = FrameAlong(bone.jointAxis, pa), fb = FrameAlong(bone.jointAxis, pb);
                        // A Bullet hinge turns about the z of its frame, while FrameAlong puts the
                        // axis on x. This cyclic shift moves x to z, y to x and z to y, and keeps
                        // the frame right-handed.
                        const btMatrix3x3 xToZ(0, 0, 1, 1, 0, 0, 0, 1, 0);
                        fa.setBasis(fa.getBasis() * xToZ);
                        fb.setBasis(fb.getBasis() * xToZ);
                        auto h = std::make_unique<btHingeConstraint>(b, parent, fa, fb);
                        h->setLimit(-100.0f * SIMD_RADS_PER_DEG, 5.0f * SIMD_RADS_PER_DEG);
                        joints.push_back(std::move(h));
                    } else {
                        auto c = std::make_unique<btConeTwistConstraint>(b, parent, FrameAlong(bone.jointAxis, pa),
                                                                          FrameAlong(bone.jointAxis, pb));
                        c->setLimit(45.0f * SIMD_RADS_PER_DEG, 60.0f * SIMD_RADS_PER_DEG, 30.0f * SIMD_RADS_PER_DEG);
                        joints.push_back(std::move(c));
                    }
                    world.addConstraint(joints.back().get(), true);
                }
                bones.push_back(&b);
                origins.push_back(origin);
                centres.push_back(centre);
            }
            ragdolls.push_back(bones);
        }
        shapes.push_back(std::make_unique<btBoxShape>(Bt(kFishSize * 0.5f)));
        fish = &Body(shapes.back().get(), kFishMass, Bt(kFishPosition));
        // Adding a body to the world gives it the world's gravity, so the zero has to be set after
        // Body returns. The flag keeps later changes of world gravity away from the fish.
        fish->setGravity(btVector3(0, 0, 0));
        fish->setFlags(BT_DISABLE_WORLD_GRAVITY);
    }
};

BareBulletScene::BareBulletScene() : impl_(std::make_unique<Impl>()) {}
BareBulletScene::~BareBulletScene() {
    // Joints go first because they refer to the bodies. This runs before impl_ is released, while
    // the world and its objects still exist.
    for (auto& j : impl_->joints) impl_->world.removeConstraint(j.get());
    for (auto& b : impl_->bodies) impl_->world.removeRigidBody(b.get());
    for (auto& s : impl_->statics) impl_->world.removeCollisionObject(s.get());
}

void BareBulletScene::Step() {
    Impl& s = *impl_;
    if (s.steps % 10 == 0)
        for (int r = 0; r < kRagdolls; ++r) {
            const Kick k = KickFor(r, s.steps / 10);
            btRigidBody& b = *s.ragdolls[static_cast<size_t>(r)][static_cast<size_t>(k.bone)];
            // Dividing by the inverse mass turns a wanted velocity change into an impulse: for
            // mass 2 and a change of 3 it is 3 / 0.5 = 6. The body must be dynamic, or the inverse
            // mass is zero.
            b.applyCentralImpulse(Bt(k.deltaV) / b.getInvMass());
            b.activate(true);
        }
    // Bullet clears forces at the end of stepSimulation, so the push is given again before each
    // step and acts through its substeps. It does not wake a sleeping body, hence the activate
    // call.
    s.fish->applyCentralForce(Bt(FishForce(s.steps)));
    s.fish->activate(true);
    // Slightly short substeps so float rounding never drops one.
    s.world.stepSimulation(kStep, kSubsteps, kStep / kSubsteps * (1.0f - 1e-5f));
    ++s.steps;
}

int BareBulletScene::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }

}  // namespace bench
