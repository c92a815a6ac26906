// A ragdoll of 11 capsules kicked about for 10 seconds stays together.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "tools/scenes/physics/PhysicsTestContext.h"
#include "tools/scenes/physics/Ragdoll.h"
#include "tools/scenes/physics/RagdollLayout.h"

namespace eng {
namespace {

// Throws a ragdoll about a walled arena and checks after each step that its joints stay closed and
// its bodies keep finite positions and velocities. A second test poses a kinematic ragdoll through
// its transforms, then switches it to dynamic and expects it to fall. Both reach the doll's bodies
// by index, and the first also matches joints to entries of kRagdoll for names and lengths.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

TEST(PhysicsRagdoll, JointsHoldUnderRandomKicks) {
    test::PhysicsTestContext ctx;
    // Floor top at y = 0, with the inner wall faces at x = ±4.5 and z = ±2.5; the checks at the
    // end of the test use these bounds.
    ctx.Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, 0);
    ctx.Box("Left", {-5, 5, 0}, {1, 10, 20}, 0);
    ctx.Box("Right", {5, 5, 0}, {1, 10, 20}, 0);
    ctx.Box("Back", {0, 5, 3}, {20, 10, 1}, 0);
    ctx.Box("Front", {0, 5, -3}, {20, 10, 1}, 0);
    test::Ragdoll doll = test::BuildRagdoll("Swimmer", {0, 2, 0});
    // Fatal, because the loops below index the bodies, the joints and kRagdoll on the strength of
    // these counts.
    ASSERT_EQ(doll.bodies.size(), 11u);
    ASSERT_EQ(doll.joints.size(), 10u);

    // A fixed seed repeats the same kicks from run to run with a given standard library, so a
    // failing step can be reproduced.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> speed(10.0f, 35.0f), unit(-1.0f, 1.0f);
    // Both ends of this distribution are inclusive, hence the size minus one.
    std::uniform_int_distribution<size_t> pick(0, doll.bodies.size() - 1);
    float worst = 0;
    for (int step = 0; step < 500; ++step) {
        // One kick every ten steps, the first at step 0: 50 kicks in the 500 steps.
        if (step % 10 == 0) {
            glm::vec3 dir{unit(rng), unit(rng), unit(rng)};
            // Normalizing a vector of almost no length could give NaN, which would then spread
            // through the body's velocity.
            if (glm::length(dir) < 1e-3f) dir = {0, 1, 0};
            // VelocityChange ignores mass, so light and heavy bones are thrown equally hard.
            doll.bodies[pick(rng)]->AddForce(glm::normalize(dir) * speed(rng), ForceMode::VelocityChange);
        }
        ctx.Steps(1);
        for (size_t j = 0; j < doll.joints.size(); ++j) {
            const Joint& joint = *doll.joints[j];
            // Joint j belongs to bone j + 1, as bone 0 is the root and has no joint.
            const float length = test::kRagdoll[j + 1].length;
            const float gap = glm::length(joint.worldAnchor() - joint.worldConnectedAnchor());
            worst = std::max(worst, gap / length);
            // The limit follows the bone's size: one 0.4 long may open by 0.02.
            ASSERT_LE(gap, 0.05f * length) << "joint " << test::kRagdoll[j + 1].name << " at step " << step;
        }
        for (Rigidbody* b : doll.bodies) {
            ASSERT_TRUE(Finite(b->position())) << "step " << step;
            ASSERT_TRUE(Finite(b->velocity())) << "step " << step;
            // The bone transforms follow their bodies (nested bones written parents first).
            ASSERT_LT(glm::length(b->transform().position() - b->position()), 1e-4f);
        }
    }
    RecordProperty("worstGapShare", std::to_string(worst));
    // Still a body in the arena, not flung through a wall.
    const glm::vec3 pelvis = doll.bodies[0]->position();
    EXPECT_LT(std::abs(pelvis.x), 4.5f);
    EXPECT_LT(std::abs(pelvis.z), 2.5f);
    EXPECT_GT(pelvis.y, 0.0f);
}

TEST(PhysicsRagdoll, KinematicRagdollFollowsItsAnimatedPoseUntilSwitchedOn) {
    test::PhysicsTestContext ctx;
    ctx.Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, 0);
    test::Ragdoll doll = test::BuildRagdoll("Swimmer", {0, 2, 0}, true);
    Transform& arm = doll.bodies[3]->transform();
    for (int i = 0; i < 20; ++i) {
        // Turns the arm by three degrees a step, up to 57. The reported velocity must still stay
        // zero, as the pose is written and not simulated.
        arm.SetLocalRotation(glm::angleAxis(glm::radians(3.0f * i), glm::vec3(0, 0, 1)));
        ctx.Steps(1);
        EXPECT_EQ(doll.bodies[3]->velocity(), glm::vec3(0.0f));
    }
    // Compares the quaternion components, so a negated quaternion would fail although it means the
    // same rotation.
    EXPECT_NEAR(glm::length(doll.bodies[3]->rotation() - arm.rotation()), 0.0f, 1e-4f);
    const float pelvisY = doll.bodies[0]->position().y;
    // The whole doll is switched before the next step; a bone left kinematic would hold up the
    // rest.
    for (Rigidbody* b : doll.bodies) b->SetIsKinematic(false);
    ctx.StepSeconds(1.0f);
    EXPECT_LT(doll.bodies[0]->position().y, pelvisY - 0.5f);  // it falls once switched on
}

}  // namespace
}  // namespace eng
