// Rope links (point joints), fixed joints, hinges about their axis, and breaking.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PointJoint.h"
#include "engine/physics/Rigidbody.h"
#include "tools/scenes/physics/PhysicsTestContext.h"

namespace eng {
namespace {

// Holds bodies with joints, lets them swing, pushes or overloads them, and checks that the anchors
// stay together and the motion stays within what the joint allows. A joint is added to the object
// it holds and its anchor is given in that object's local space; with no connected body it ties
// the object to the world. The tests step the simulation, then compare anchors with each other or
// with a known world point.
TEST(PhysicsJoints, RopeOfPointJointsHangsFromTheWorld) {
    test::PhysicsTestContext ctx;
    std::vector<Rigidbody*> links;
    std::vector<Joint*> joints;
    for (int i = 0; i < 6; ++i) {
        GameObject& link = ctx.Sphere("Link", {0.4f * static_cast<float>(i + 1), 5, 0}, 0.15f, 0.5f);
        auto& joint = link.AddComponent<PointJoint>();
        // Half the spacing of 0.4 back along the rope, so each joint sits midway between
        // neighbours: the second link at x = 0.8 is tied at 0.6.
        joint.SetAnchor({-0.2f, 0, 0});
        // links.back() is still the previous link here; pushing the new one first would tie it to
        // itself.
        if (!links.empty()) joint.SetConnectedBody(links.back());
        links.push_back(link.GetComponent<Rigidbody>());
        joints.push_back(&joint);
    }
    ctx.StepSeconds(4.0f);
    // The first link keeps its anchor at the world point (0.2, 5, 0); the rope swings below it.
    EXPECT_LT(glm::length(joints[0]->worldAnchor() - glm::vec3(0.2f, 5, 0)), 0.01f);
    for (Joint* j : joints) EXPECT_LT(glm::length(j->worldAnchor() - j->worldConnectedAnchor()), 0.01f);
    // Hanging straight, the last link would be 0.2 + 5 × 0.4 = 2.2 below the start, at 2.8; the
    // limit of 4 leaves room for a rope that still swings.
    EXPECT_LT(links.back()->position().y, 4.0f);
}

TEST(PhysicsJoints, FixedJointHoldsTheRelativePose) {
    test::PhysicsTestContext ctx;
    GameObject& a = ctx.Box("A", {0, 5, 0}, {1, 1, 1}, 1.0f);
    GameObject& b = ctx.Box("B", {1, 5, 0}, {1, 1, 1}, 1.0f);
    b.AddComponent<FixedJoint>().SetConnectedBody(a.GetComponent<Rigidbody>());
    a.GetComponent<Rigidbody>()->SetUseGravity(false);
    b.GetComponent<Rigidbody>()->SetUseGravity(false);
    ctx.Steps(1);
    // Applied away from B's centre, so the pair turns as well as rises and the joint has to hold
    // against both.
    b.GetComponent<Rigidbody>()->AddForceAtPosition({0, 3, 0}, {1.5f, 5, 0.5f}, ForceMode::Impulse);
    ctx.StepSeconds(1.0f);
    // Measured in A's own axes, because the world offset changes as the pair turns.
    const glm::vec3 offset = glm::inverse(a.transform().rotation()) * (b.transform().position() - a.transform().position());
    EXPECT_LT(glm::length(offset - glm::vec3(1, 0, 0)), 0.02f);
    EXPECT_GT(a.transform().position().y, 5.1f);  // the push carried both
}

TEST(PhysicsJoints, HingeTurnsOnlyAboutItsAxis) {
    test::PhysicsTestContext ctx;
    GameObject& door = ctx.Box("Door", {0.5f, 1, 0}, {1, 2, 0.1f}, 2.0f);
    auto& hinge = door.AddComponent<HingeJoint>();
    // Puts the hinge on the door's edge, at world (0.5 - 0.5, 1, 0).
    hinge.SetAnchor({-0.5f, 0, 0});
    hinge.SetAxis({0, 1, 0});
    auto& body = *door.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    ctx.Steps(1);
    // About the hinge this gives a torque of (2.5, -5, 2) before the joint acts, so the joint must
    // cancel the x and z parts.
    body.AddForceAtPosition({0, 2, 5}, {1, 1.5f, 0}, ForceMode::Impulse);
    ctx.StepSeconds(0.5f);
    const glm::vec3 w = body.angularVelocity();
    EXPECT_GT(std::abs(w.y), 0.5f);
    EXPECT_LT(std::abs(w.x) + std::abs(w.z), 0.05f * std::abs(w.y));
    EXPECT_LT(glm::length(hinge.worldAnchor() - glm::vec3(0, 1, 0)), 0.01f);
}

TEST(PhysicsJoints, JointBreaksAboveItsBreakForce) {
    test::PhysicsTestContext ctx;
    GameObject& weight = ctx.Sphere("Weight", {0, 5, 0}, 0.2f, 1.0f);
    auto& joint = weight.AddComponent<PointJoint>();
    joint.breakForce = 50.0f;  // holds 1 kg against gravity
    ctx.StepSeconds(0.5f);
    EXPECT_FALSE(joint.broken());
    EXPECT_NEAR(weight.transform().position().y, 5.0f, 0.01f);
    weight.GetComponent<Rigidbody>()->SetMass(20.0f);  // now ~196 N
    ctx.StepSeconds(0.5f);
    EXPECT_TRUE(joint.broken());
    // Half a second of free fall covers about 1.2 units, so 4.5 is passed even if the joint gives
    // way a few steps late.
    EXPECT_LT(weight.transform().position().y, 4.5f);
}

}  // namespace
}  // namespace eng
