// Cost of one fixed step of four real character ragdolls (the game's CharacterRagdoll on the
// character model) kicked about the Duvero Vev-sized arena with one heavy body, through the
// engine's physics layer, against the same bodies, colliders and joints built straight on Bullet
// from the model's pose. CharacterRagdollRatio steps both in one loop: ours / bare (goal <= 1.25).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "bench/physics/SceneShape.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/CharacterRagdoll.h"
#include "game/characters/CharacterRig.h"
#include "tools/scenes/physics/PhysicsTestContext.h"

namespace {

using namespace eng;
using game::CharacterBone;
using game::kRagdollParts;
using game::RagdollPart;
constexpr int kSubsteps = 4;  // what the ragdoll scenes run
constexpr float kAngularDrag = 0.6f;

btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
// Both sides are spelled out by component because btQuaternion takes w last, while glm's
// constructor takes it first by default.
btQuaternion Bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
// Converts a linear drag per fixed step into Bullet's damping, which acts as (1 - damping)^dt.
// Drag 0.6 at a step of 0.02 keeps 0.988 per step; 0.988^50 is about 0.547, so the damping is
// about 0.453. The product of drag and step must stay below 1.
float Damping(float drag) { return 1.0f - std::pow(1.0f - drag * bench::kStep, 1.0f / bench::kStep); }

// The four ragdolls through the engine.
class EngineScene {
public:
    EngineScene() {
        Log::SetConsole(false);
        Prefs::UseMemory();
        world_.physics().SetSubsteps(kSubsteps);
        world_.physics().SetSolverIterations(bench::kIterations);
        for (const auto& w : bench::kWalls) world_.Box("Wall", w.position, w.size, 0);
        for (int r = 0; r < bench::kRagdolls; ++r) {
            game::CharacterModelOptions options;
            options.playerType = game::PlayerType::aI;
            options.idle = options.sparkle = options.shadow = false;
            game::CharacterHandler& h = game::CharacterModel::Build("Doll", nullptr, options);
            // The model is placed before its ragdoll is built, so bodies and joints are made at
            // the starting position that BareScene later reads back.
            h.transform().SetPosition(bench::RagdollPosition(r) - glm::vec3(0, 0.5f, 0));
            game::RagdollOptions ragdoll;
            ragdoll.kinematic = false;
            ragdoll.angularDrag = kAngularDrag;
            dolls_.push_back(&game::CharacterRagdoll::Build(*h.GetComponent<game::CharacterRig>(), ragdoll));
        }
        GameObject& fish = world_.Box("Fish", bench::kFishPosition, bench::kFishSize, bench::kFishMass);
        fish_ = fish.GetComponent<Rigidbody>();
        fish_->SetUseGravity(false);
        world_.physics().Sync();
    }
    // Lends out the ragdolls so that BareScene can read their pose; the pointers are good only
    // while this scene lives.
    const std::vector<game::CharacterRagdoll*>& dolls() const { return dolls_; }
    void Step() {
        // Kicks fall on steps 0, 10, 20 and so on, numbered 0, 1, 2. The bone number is used as a
        // CharacterBone and the body is not checked for null, so KickFor must name bones that have
        // a ragdoll body.
        if (steps_ % 10 == 0)
            for (int r = 0; r < bench::kRagdolls; ++r) {
                const bench::Kick k = bench::KickFor(r, steps_ / 10);
                // VelocityChange leaves mass out of it, which is what the bare scene reproduces by
                // scaling its impulse with the mass.
                dolls_[size_t(r)]->body(static_cast<CharacterBone>(k.bone))->AddForce(k.deltaV, ForceMode::VelocityChange);
            }
        fish_->AddForce(bench::FishForce(steps_));
        world_.physics().OnFixedStep(bench::kStep);
        ++steps_;
    }

private:
    test::PhysicsTestContext world_;
    std::vector<game::CharacterRagdoll*> dolls_;
    Rigidbody* fish_ = nullptr;
    int steps_ = 0;
};

// The same ragdolls built on Bullet alone, from the engine scene's rest pose.
class BareScene {
public:
    // Copies the pose out of the engine scene and keeps no reference to it. It has to run before
    // that scene is stepped, or the bare ragdolls would start from a moved pose and joints would
    // take their zero angles from it.
    explicit BareScene(const EngineScene& pose) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.getSolverInfo().m_numIterations = bench::kIterations;
        world_.getSolverInfo().m_splitImpulse = 1;
        world_.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
        for (const auto& w : bench::kWalls) {
            shapes_.push_back(std::make_unique<btBoxShape>(Bt(w.size * 0.5f)));
            statics_.push_back(std::make_unique<btCollisionObject>());
            statics_.back()->setCollisionShape(shapes_.back().get());
            statics_.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(w.position)));
            world_.addCollisionObject(statics_.back().get());
        }
        for (const game::CharacterRagdoll* doll : pose.dolls()) {
            // Indexed by bone, not by part, so bones without a body stay null. A part's parent
            // must come earlier in kRagdollParts, because its entry is dereferenced below.
            std::vector<btRigidBody*> bones(game::kRagdollBoneCount, nullptr);
            for (const RagdollPart& part : kRagdollParts) {
                const Rigidbody* engineBody = doll->body(part.bone);
                const Transform& bone = engineBody->transform();
                if (part.shape == RagdollPart::Shape::Sphere)
                    shapes_.push_back(std::make_unique<btSphereShape>(part.radius));
                else
                    shapes_.push_back(std::make_unique<btCapsuleShape>(part.radius, part.height - 2 * part.radius));
                // The body's origin is the centre of the shape, not the bone's own origin, since
                // Bullet takes the origin as the centre of mass. Anchors given in bone space must
                // therefore go through world space.
                const btTransform at(Bt(bone.rotation()), Bt(bone.TransformPoint(part.center)));
                btRigidBody& b = Body(shapes_.back().get(), part.mass, at);
                bones[size_t(part.bone)] = &b;
                // A part without a link, such as a root, gets its body but no joint.
                if (part.link == RagdollPart::Link::None) continue;
                btRigidBody& parent = *bones[size_t(part.parent)];
                const glm::vec3 anchor = bone.TransformPoint(part.anchor);
                // One world anchor is expressed in the space of both bodies, so the two pivots
                // coincide at rest and the joint starts with no error to pull in.
                const btVector3 pa = b.getWorldTransform().inverse() * Bt(anchor);
                const btVector3 pb = parent.getWorldTransform().inverse() * Bt(anchor);
                btTransform fa, fb;
                Frames(bone.rotation(), part.axis, part.link == RagdollPart::Link::Hinge ? glm::vec3(0, 1, 0) : part.swingAxis,
                       b, parent, pa, pb, fa, fb);
                if (part.link == RagdollPart::Link::Hinge) {
                    // Shifts the axis from x to z, about which Bullet's hinge turns; y moves to x
                    // and z to y, so the frame stays right-handed.
                    const btMatrix3x3 xToZ(0, 0, 1, 1, 0, 0, 0, 1, 0);
                    fa.setBasis(fa.getBasis() * xToZ);
                    fb.setBasis(fb.getBasis() * xToZ);
                    auto h = std::make_unique<btHingeConstraint>(b, parent, fa, fb);
                    h->setLimit(glm::radians(part.low), glm::radians(part.high));
                    joints_.push_back(std::move(h));
                } else {
                    // A cone-twist joint limits twist evenly to both sides, so an uneven range is
                    // split into a middle and a half width. A range of -20 to 70 degrees gives a
                    // middle of 25 and a span of 45, and turning frame A about its own x by 25
                    // puts the centre of the range there.
                    const float mid = glm::radians(0.5f * (part.low + part.high));
                    const float span = glm::radians(0.5f * std::abs(part.high - part.low));
                    fa.setBasis(fa.getBasis() * btMatrix3x3(btQuaternion(btVector3(1, 0, 0), mid)));
                    auto c = std::make_unique<btConeTwistConstraint>(b, parent, fa, fb);
                    // Bullet takes the swing about the frame's z first, then the swing about its
                    // y, then the twist about x. As Frames puts swingAxis on y, swingAbout has to
                    // be second.
                    c->setLimit(glm::radians(part.swingAcross), glm::radians(part.swingAbout), span);
                    joints_.push_back(std::move(c));
                }
                // The true turns off collision between the two linked bodies, which would
                // otherwise push each other apart around their shared joint.
                world_.addConstraint(joints_.back().get(), true);
            }
            dolls_.push_back(bones);
        }
        shapes_.push_back(std::make_unique<btBoxShape>(Bt(bench::kFishSize * 0.5f)));
        fish_ = &Body(shapes_.back().get(), bench::kFishMass, btTransform(btQuaternion::getIdentity(), Bt(bench::kFishPosition)));
        // Body has already given the fish world gravity, the ragdolls' angular drag and continuous
        // collision. The next lines undo these: zero gravity, a motion threshold of 0, which
        // switches the sweep off, and a drag of 0.05.
        fish_->setFlags(BT_DISABLE_WORLD_GRAVITY);
        fish_->setGravity(btVector3(0, 0, 0));
        fish_->setCcdMotionThreshold(0);
        fish_->setDamping(0, Damping(0.05f));
    }
    ~BareScene() {
        // Detaches joints before the bodies they refer to, and everything before the members are
        // destroyed, since the vectors free their objects while world_ still exists.
        for (auto& j : joints_) world_.removeConstraint(j.get());
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        for (auto& s : statics_) world_.removeCollisionObject(s.get());
    }
    void Step() {
        // Follows the same schedule as EngineScene::Step from its own counter, so the two scenes
        // get equal input only while both have been stepped equally often.
        if (steps_ % 10 == 0)
            for (int r = 0; r < bench::kRagdolls; ++r) {
                const bench::Kick k = bench::KickFor(r, steps_ / 10);
                btRigidBody& b = *dolls_[size_t(r)][size_t(k.bone)];
                b.applyCentralImpulse(Bt(k.deltaV) / b.getInvMass());
                b.activate(true);
            }
        fish_->applyCentralForce(Bt(bench::FishForce(steps_)));
        fish_->activate(true);
        // Four substeps of 0.00499995 s leave about 0.0000002 s over in each step. Bullet carries
        // this forward until it would fill a fifth substep, but the limit of kSubsteps holds the
        // count at four.
        world_.stepSimulation(bench::kStep, kSubsteps, bench::kStep / kSubsteps * (1.0f - 1e-5f));
        ++steps_;
    }

private:
    btRigidBody& Body(btCollisionShape* shape, float mass, const btTransform& at) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = at;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& b = *bodies_.back();
        b.setFlags(0);
        b.setSleepingThresholds(0.05f, 0.05f);
        b.setDamping(0, Damping(kAngularDrag));
        btVector3 c;
        btScalar radius;
        shape->getBoundingSphere(c, radius);
        // A body that moves more than half its bounding radius in one substep is swept as a sphere
        // so that it does not pass through a wall. With radius 0.2 the sweep starts beyond 0.1 and
        // uses a sphere of 0.08, which is smaller than the bounds.
        b.setCcdMotionThreshold(radius * 0.5f);
        b.setCcdSweptSphereRadius(radius * 0.4f);
        world_.addRigidBody(&b);
        return b;
    }
    // The joint frames as the engine makes them: x along the axis, y along the second axis.
    static void Frames(const glm::quat& rotationA, const glm::vec3& axis, const glm::vec3& second, const btRigidBody& a,
                       const btRigidBody& b, const btVector3& pa, const btVector3& pb, btTransform& fa, btTransform& fb) {
        glm::vec3 x = rotationA * glm::normalize(axis);
        glm::vec3 y = rotationA * second;
        // Removes the part of y that lies along x. If the second axis is parallel to the first
        // nothing is left to normalise, so a world axis steps in: for an unrotated bone with both
        // axes (0,1,0), that is (0,0,1).
        y -= glm::dot(y, x) * x;
        if (glm::length(y) < 1e-4f) {
            y = std::abs(x.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
            y -= glm::dot(y, x) * x;
        }
        y = glm::normalize(y);
        const glm::vec3 z = glm::cross(x, y);
        const btMatrix3x3 world(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
        // The transpose of a rotation is its inverse, so this brings the shared world basis into
        // each body's space. Both frames agree in the rest pose, and joint angles are measured
        // from there.
        fa.setBasis(a.getWorldTransform().getBasis().transpose() * world);
        fa.setOrigin(pa);
        fb.setBasis(b.getWorldTransform().getBasis().transpose() * world);
        fb.setOrigin(pb);
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    // Holds pointers to the four members above, so they must be declared before it. The owning
    // vectors below are destroyed first, which is why the destructor empties the world by hand.
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<btTypedConstraint>> joints_;
    // Borrowed pointers into bodies_, one list per ragdoll, indexed by bone. They stay valid as
    // bodies_ grows because each body is allocated separately.
    std::vector<std::vector<btRigidBody*>> dolls_;
    btRigidBody* fish_ = nullptr;
    int steps_ = 0;
};

void CharacterRagdollEngineLayer(benchmark::State& state) {
    EngineScene scene;
    // One simulated second, with five rounds of kicks, passes untimed so that measuring does not
    // begin with the dolls in their starting pose.
    for (int i = 0; i < 50; ++i) scene.Step();
    for (auto _ : state) scene.Step();
}
BENCHMARK(CharacterRagdollEngineLayer)->Unit(benchmark::kMicrosecond);

void CharacterRagdollBareBullet(benchmark::State& state) {
    // Needed only for its rest pose: it is never stepped, and building it falls outside the timed
    // loop.
    EngineScene pose;
    BareScene scene(pose);
    for (int i = 0; i < 50; ++i) scene.Step();
    for (auto _ : state) scene.Step();
}
BENCHMARK(CharacterRagdollBareBullet)->Unit(benchmark::kMicrosecond);

// Both stepped alternately in one loop, so machine noise hits both alike.
void CharacterRagdollRatio(benchmark::State& state) {
    EngineScene ours;
    BareScene bare(ours);
    // Both scenes warm up by the same number of steps, which keeps their kick counters level when
    // timing begins.
    for (int i = 0; i < 50; ++i) {
        ours.Step();
        bare.Step();
    }
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, bareSeconds = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.Step();
        // This reading ends one measurement and starts the next. The benchmark's own time covers
        // both steps together, so the separate costs are found only in the counters.
        const auto t1 = Clock::now();
        bare.Step();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++n;
    }
    state.counters["ours_us"] = oursSeconds / static_cast<double>(n) * 1e6;
    state.counters["bare_us"] = bareSeconds / static_cast<double>(n) * 1e6;
    // Both sums cover the same iterations, so the count cancels out and the totals can be divided
    // directly.
    state.counters["ratio"] = oursSeconds / bareSeconds;
}
BENCHMARK(CharacterRagdollRatio)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
