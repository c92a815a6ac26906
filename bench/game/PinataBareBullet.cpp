/*
 * Simulates a hand-built arena directly in Bullet: two jointed figures, a ball hung on a rope of
 * hinged segments, and a chosen number of bouncing candies, all held to one plane. The constructor
 * builds everything in a single world. Frame then adds 1/60 s to an accumulator and runs the fixed
 * steps that have come due. A fixed step first sets the velocities of the figures and candies and
 * then lets Bullet move the world, so those rules act on the state the last step left.
 */
#include "bench/game/PinataBareBullet.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <vector>

#include "game/scenes/VurizoDorozArena.h"
#include "game/scenes/VurizoDorozScene.h"

namespace bench {
namespace {

constexpr float kStep = 0.02f;
constexpr int kSubsteps = 2;
constexpr int kIterations = 10;
constexpr float Z = game::VurizoDorozArena::kPlayPlaneZ;

// Collision groups: what touches what, as the scene's layers decide.
constexpr int kWorld = 1, kContestant = 2, kPinata = 4, kCandy = 8, kRoof = 16;

}  // namespace

struct PinataBareBullet::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    // These pointers do not own anything. They stay valid while bodies grows, because each body is
    // its own heap object and only the owning pointers move.
    std::vector<btRigidBody*> mains, candies, limbs;
    btRigidBody* pinata = nullptr;
    double accumulator = 0.0;
    int steps = 0;

    // Takes ownership and hands the pointer back for use; one kept shape may serve many bodies, as
    // it does for the candies.
    btCollisionShape* Keep(btCollisionShape* s) {
        shapes.emplace_back(s);
        return s;
    }
    void Box(const btVector3& centre, const btVector3& size, int group, int mask) {
        statics.push_back(std::make_unique<btCollisionObject>());
        // size is the full extent and Bullet wants half of it.
        statics.back()->setCollisionShape(Keep(new btBoxShape(size * 0.5f)));
        statics.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
        statics.back()->setRestitution(0.6f);
        world.addCollisionObject(statics.back().get(), group, mask);
    }
    btRigidBody& Body(btCollisionShape* shape, float mass, const btVector3& at, int group, int mask, bool planar,
                      bool spin) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        btRigidBody& b = *bodies.back();
        b.setSleepingThresholds(0.05f, 0.05f);
        if (planar) b.setLinearFactor(btVector3(1, 1, 0));
        // A planar body turns about z only, or not at all when spin is false, which keeps the
        // figures' torsos upright. Without planar, spin has no effect.
        if (planar) b.setAngularFactor(spin ? btVector3(0, 0, 1) : btVector3(0, 0, 0));
        // Adding the body gives it the world's gravity, so a gravity of its own must be set after
        // this call.
        world.addRigidBody(&b, group, mask);
        return b;
    }
    void Contestant(float x) {
        const int mask = kWorld | kContestant | kPinata | kCandy | kRoof;
        const btVector3 centre(x, 0.95f, Z);
        btRigidBody& body = Body(Keep(new btCapsuleShape(0.42f, 0.21f)), 3.0f, centre, kContestant, mask, true, false);
        // Movement above 0.2 in one substep turns on the swept test. A jump at 35 covers 0.35 in a
        // substep of 0.01 and could otherwise pass through something thin.
        body.setCcdMotionThreshold(0.2f);
        body.setCcdSweptSphereRadius(0.2f);
        btRigidBody& head = Body(Keep(new btSphereShape(0.5f)), 0.8f, centre + btVector3(0, 0.9f, 0), kContestant, mask,
                                 true, true);
        // Both pivots meet at one point, so the joint starts without strain: the head at 1.85 less
        // 0.45 and the body at 0.95 plus 0.45 are both 1.40.
        joints.push_back(std::make_unique<btConeTwistConstraint>(
            head, body, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.45f, 0)),
            btTransform(btQuaternion::getIdentity(), btVector3(0, 0.45f, 0))));
        // Arms (two parts each, touching nothing) and legs (two parts each), as the ragdoll figure has.
        auto limb = [&](btRigidBody& parent, const btVector3& joint, const btVector3& offset, float radius, float length,
                        float mass, bool collides) -> btRigidBody& {
            // The part hangs at offset from the joint, and the joint sits at joint from the
            // parent's centre. An upper arm gets y = 0.95 + 0.25 - 0.18 = 1.02. Plain addition is
            // enough because nothing is rotated yet. The frames below use -offset and joint, which
            // name the same point from both sides.
            const btVector3 at = parent.getCenterOfMassPosition() + joint + offset;
            btRigidBody& part = Body(Keep(new btCapsuleShape(radius, length)), mass, at, collides ? kContestant : 0,
                                     collides ? mask : 0, true, true);
            part.setDamping(0.0f, 0.8f);
            joints.push_back(std::make_unique<btConeTwistConstraint>(
                part, parent, btTransform(btQuaternion::getIdentity(), -offset),
                btTransform(btQuaternion::getIdentity(), joint)));
            limbs.push_back(&part);
            return part;
        };
        // The sign mirrors the x offsets, so one pass builds an arm and a leg on one side.
        for (float side : {-1.0f, 1.0f}) {
            btRigidBody& upperArm = limb(body, {side * 0.45f, 0.25f, 0}, {side * 0.1f, -0.18f, 0}, 0.09f, 0.2f, 0.15f, false);
            limb(upperArm, {side * 0.05f, -0.2f, 0}, {0, -0.18f, 0}, 0.08f, 0.2f, 0.12f, false);
            btRigidBody& upperLeg = limb(body, {side * 0.2f, -0.42f, 0}, {0, -0.16f, 0}, 0.13f, 0.16f, 0.25f, true);
            limb(upperLeg, {0, -0.18f, 0}, {0, -0.16f, 0}, 0.12f, 0.16f, 0.2f, true);
        }
        // The contestant's own gravity on every part.
        for (btRigidBody* b : {&body, &head}) b->setGravity(btVector3(0, game::VurizoDorozScene::kContestantGravity, 0));
        for (btRigidBody* b : limbs) b->setGravity(btVector3(0, game::VurizoDorozScene::kContestantGravity, 0));
        // Only a working list: emptied so that the next figure starts with its own limbs.
        limbs.clear();
        mains.push_back(&body);
    }

    explicit Impl(int candyCount) {
        world.getSolverInfo().m_numIterations = kIterations;
        world.getSolverInfo().m_splitImpulse = 1;
        world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
        const float H = game::VurizoDorozArena::kHalfWidth, top = game::VurizoDorozArena::kCeiling;
        const int all = kContestant | kPinata | kCandy;
        // The boxes are placed so that their inner faces lie on the limits: this one, 2 high and
        // centred at -1, has its top at 0, and the walls' inner faces are at -H and H.
        Box({0, -1, Z}, {40, 2, 8}, kWorld, all);
        Box({-H - 1, 8, Z}, {2, 24, 8}, kWorld, all);
        Box({H + 1, 8, Z}, {2, 24, 8}, kWorld, all);
        Box({0, top + 1, Z}, {40, 2, 8}, kWorld, all);
        // A ceiling for the figures alone; the ball and the candies pass through it.
        Box({0, game::VurizoDorozArena::kContestantRoof + 1, Z}, {40, 2, 8}, kRoof, kContestant);
        Contestant(-2.6f);
        Contestant(2.6f);

        // The rope: segments hinged one under the other about z, touching nothing; the pinata below.
        const float len = 0.72f;
        btRigidBody* previous = nullptr;
        for (int i = 1; i <= game::VurizoDorozScene::kRopeSegments; ++i) {
            // The straight part is shortened by both caps, so a segment is exactly len long: 0.60
            // + 2 * 0.06 = 0.72. The centres lie half a segment down and then one length apart, at
            // 0.36 and 1.08 below the top.
            btRigidBody& seg = Body(Keep(new btCapsuleShape(0.06f, len - 0.12f)), 0.06f,
                                    {0, top - len * (static_cast<float>(i) - 0.5f), Z}, 0, 0, true, true);
            seg.setDamping(0.4f, 0.8f);
            const btVector3 up(0, len * 0.5f, 0), axis(0, 0, 1);
            if (previous)
                joints.push_back(std::make_unique<btHingeConstraint>(seg, *previous, up, -up, axis, axis));
            else
                joints.push_back(std::make_unique<btHingeConstraint>(seg, up, axis));
            previous = &seg;
        }
        const float ropeEnd = top - len * static_cast<float>(game::VurizoDorozScene::kRopeSegments);
        // The centre is one radius below the rope's end, so the hinge at the top of the ball meets
        // the last segment's lower end.
        pinata = &Body(Keep(new btSphereShape(0.78f)), game::VurizoDorozScene::kPinataMass, {0, ropeEnd - 0.78f, Z},
                       kPinata, kWorld | kContestant, true, true);
        pinata->setDamping(0.05f, 0.6f);
        joints.push_back(std::make_unique<btHingeConstraint>(*pinata, *previous, btVector3(0, 0.78f, 0),
                                                             btVector3(0, -len * 0.5f, 0), btVector3(0, 0, 1),
                                                             btVector3(0, 0, 1)));
        for (auto& j : joints) world.addConstraint(j.get(), true);

        // Candies bouncing about the arena.
        btCollisionShape* candy = Keep(new btSphereShape(0.26f));
        for (int i = 0; i < candyCount; ++i) {
            // Spreads the candies from -4 in equal parts of 8, never reaching 4: four of them
            // start at -4, -2, 0 and 2. The heights cycle through 3 to 7.
            const float x = -4.0f + 8.0f * static_cast<float>(i) / static_cast<float>(std::max(candyCount, 1));
            btRigidBody& c = Body(candy, 1.0f, {x, 3.0f + static_cast<float>(i % 5), Z}, kCandy, kWorld | kContestant,
                                  true, true);
            c.setRestitution(1.0f);
            c.setFriction(0.0f);
            // Keeps the candies from falling asleep, so their share of the work does not fade as
            // the run goes on.
            c.setActivationState(DISABLE_DEACTIVATION);
            c.setLinearVelocity({i % 2 ? 4.0f : -4.0f, 4.0f, 0});
            candies.push_back(&c);
        }
    }

    void FixedStep() {
        // The opponents' cadence: a jump toward the pinata every 0.4 s while below it.
        if (steps % 20 == 0)
            for (size_t i = 0; i < mains.size(); ++i) {
                btRigidBody& body = *mains[i];
                const btVector3 p = body.getCenterOfMassPosition(), target = pinata->getCenterOfMassPosition();
                if (p.y() < target.y()) {
                    // Setting a velocity does not wake a sleeping body, so it is woken first.
                    body.activate(true);
                    body.setLinearVelocity({p.x() < target.x() ? 10.0f : -10.0f, 35.0f, 0.0f});
                }
            }
        // The candies' speed rule.
        for (btRigidBody* c : candies) {
            const btVector3 v = c->getLinearVelocity();
            // Keeps the direction and resets the speed to 4 on both axes. Bullet multiplies the
            // two restitutions, so a wall returns 1.0 * 0.6 of the speed, and 2.4 becomes 4 again
            // here. A speed of exactly 0 counts as positive.
            c->setLinearVelocity({v.x() < 0 ? -4.0f : 4.0f, v.y() < 0 ? -4.0f : 4.0f, 0.0f});
        }
        world.stepSimulation(kStep, kSubsteps, kStep / kSubsteps * (1.0f - 1e-5f));
        ++steps;
    }
};

PinataBareBullet::PinataBareBullet(int candies) : impl_(std::make_unique<Impl>(candies)) {}
PinataBareBullet::~PinataBareBullet() {
    // The world is destroyed after these objects, so they leave it first, joints before the bodies
    // they join.
    for (auto& j : impl_->joints) impl_->world.removeConstraint(j.get());
    for (auto& b : impl_->bodies) impl_->world.removeRigidBody(b.get());
    for (auto& s : impl_->statics) impl_->world.removeCollisionObject(s.get());
}

void PinataBareBullet::Frame() {
    impl_->accumulator += 1.0 / 60.0;
    // Five steps fall in six frames: the first frame has only 0.0167 and runs none, the next five
    // run one each. The small tolerance keeps a sum that rounding left just short of a step from
    // waiting another frame.
    while (impl_->accumulator >= kStep - 1e-9) {
        impl_->accumulator -= kStep;
        impl_->FixedStep();
    }
}

int PinataBareBullet::bodyCount() const {
    return static_cast<int>(impl_->bodies.size());
}

}  // namespace bench
