// The puffer fish: one life per second of contact while blown up, the turn home when it slides
// along a wall, wall bounces from last frame's motion, no push of its own before play, its cycle.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/minigames/deadlysea/DeadlySeaController.h"
#include "game/minigames/deadlysea/FishController.h"
#include "game/minigames/deadlysea/Player.h"
#include "tests/game/minigames/deadlysea/SeaScene.h"

namespace sea_test {
namespace {

using Fish = game::FishController;

// Builds a contact by hand, with just the contestant's root body and its object filled in, so that
// a test can call OnCollisionEnter at a chosen moment without steering two bodies into each other.
// Index 0 is the player.
eng::Collision TouchOf(SeaScene& s, int contestant) {
    eng::Collision c;
    c.rigidbody = s.RootBody(contestant);
    c.gameObject = &c.rigidbody->gameObject();
    return c;
}

// Contacts come at 0, 0.5 and 1.1 seconds. The first takes a life, the second falls within the
// same second and is free, and the third takes the next, so the score goes 5, 4, 4, 3.
TEST(PufferFish, ABlownUpFishCostsOneLifePerSecondOfContact) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    scene.players[1]->SetRagdoll(true);
    scene.fish->fishState = Fish::FishState::Expanded;
    const eng::Collision touch = TouchOf(scene, 1);
    scene.fish->OnCollisionEnter(touch);
    scene.world().StepSeconds(0.5);
    // The fish goes through its own cycle while the world is stepped, so the blown-up state is set
    // again before each contact.
    scene.fish->fishState = Fish::FishState::Expanded;
    scene.fish->OnCollisionEnter(touch);
    EXPECT_EQ(scene.sea->AI1Score, 4);
    scene.world().StepSeconds(0.6);
    scene.fish->fishState = Fish::FishState::Expanded;
    scene.fish->OnCollisionEnter(touch);
    EXPECT_EQ(scene.sea->AI1Score, 3);
}

// In the small state a contact leaves all five lives but still lets the ragdoll go and gives the
// fish a new direction of length 1.
TEST(PufferFish, TouchingTheSmallFishCostsNothingAndSteersIt) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    ASSERT_EQ(scene.fish->fishState, Fish::FishState::Normal);
    scene.fish->OnCollisionEnter(TouchOf(scene, 0));
    EXPECT_EQ(scene.sea->playerScore, 5);
    EXPECT_FALSE(scene.RootBody(0)->isKinematic());  // the player's ragdoll was let go
    EXPECT_NEAR(glm::length(scene.fish->fishMovementDirection), 1.0f, 1e-4f);
}

TEST(PufferFish, SlidingAlongAWallTurnsItTowardTheMiddle) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    // Sets the time without vertical motion high enough for a turn, and the purely horizontal
    // velocity below keeps that condition true during the step.
    scene.fish->zeroDurationY = 2.1f;
    scene.fish->body->SetVelocity({3.0f, 0.0f, 0.0f});
    scene.world().Step(1);
    const glm::vec3 p = scene.fish->transform().position();
    const glm::vec3 d = scene.fish->fishMovementDirection;
    // The expected heading is from the fish to the point (0, 5). A dot product above 0.99 allows
    // about 8 degrees, since the position is read after the fish has moved on.
    EXPECT_GT(glm::dot(glm::normalize(d), glm::normalize(glm::vec3(-p.x, 5.0f - p.y, 0.0f))), 0.99f);
    EXPECT_FLOAT_EQ(scene.fish->zeroDurationY, 0.0f);
}

struct BounceCase {
    const char* wall;
    glm::vec3 expected;
};
// The motion (3, -4) has length 5. Floor and ceiling flip its vertical part, giving (0.6, 0.8),
// and the side walls flip the horizontal part, giving (-0.6, -0.8).
TEST(PufferFish, WallsReflectLastFramesMotionNotThePush) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    for (const BounceCase& c : {BounceCase{"Bottom", {0.6f, 0.8f, 0}}, {"Top", {0.6f, 0.8f, 0}},
                                {"Left", {-0.6f, -0.8f, 0}}, {"Right", {-0.6f, -0.8f, 0}}}) {
        scene.fish->previousFrameVelocity = {3, -4, 0};
        // A decoy: had this push been reflected instead, the two parts of the result would be
        // equal in size and match none of the expected directions. It is set again for each wall
        // because the bounce overwrites it.
        scene.fish->fishMovementDirection = {1, 1, 0};
        eng::Collision hit;
        hit.gameObject = eng::GameObject::Find(c.wall);
        ASSERT_NE(hit.gameObject, nullptr) << c.wall;
        scene.fish->OnCollisionEnter(hit);
        EXPECT_NEAR(glm::distance(scene.fish->fishMovementDirection, c.expected), 0.0f, 1e-4f) << c.wall;
    }
}

TEST(PufferFish, BeforePlayItDoesNotPushItselfButItsSpeedIsCapped) {
    SeaScene scene;
    scene.world().Step(5);
    scene.fish->body->SetVelocity({20.0f, 0.0f, 0.0f});
    scene.world().Step(1);
    EXPECT_LE(glm::length(scene.fish->body->velocity()), 6.0f + 1e-3f);
    const glm::vec3 before = scene.fish->body->velocity();
    // Starting from rest, any speed after a second would have to come from the fish itself, which
    // must not drive itself before play.
    scene.fish->body->SetVelocity({0.0f, 0.0f, 0.0f});
    scene.world().StepSeconds(1.0);
    EXPECT_LT(glm::length(scene.fish->body->velocity()), 0.05f) << before.x;
}

// The checks fall at 2.1, 3.8, 7.3 and 7.9 seconds of play, inside the phases and away from their
// borders. The mass is already the large one while the fish is still blowing up; the box is
// checked once it is fully expanded.
TEST(PufferFish, TheCycleBlowsItUpAndShrinksItOnTime) {
    SeaScene scene;
    ASSERT_TRUE(scene.StartPlay());
    auto* box = scene.fish->GetComponent<eng::BoxCollider>();
    scene.world().StepSeconds(2.1);
    EXPECT_EQ(scene.fish->fishState, Fish::FishState::Transition);
    EXPECT_FLOAT_EQ(scene.fish->body->mass(), Fish::kBlownUpMass);
    scene.world().StepSeconds(1.7);
    EXPECT_EQ(scene.fish->fishState, Fish::FishState::Expanded);
    EXPECT_EQ(box->size(), Fish::kBlownUpSize);
    scene.world().StepSeconds(3.5);
    EXPECT_EQ(scene.fish->fishState, Fish::FishState::Transition);
    scene.world().StepSeconds(0.6);
    EXPECT_EQ(scene.fish->fishState, Fish::FishState::Normal);
    EXPECT_FLOAT_EQ(scene.fish->body->mass(), Fish::kSmallMass);
    EXPECT_EQ(box->size(), Fish::kSmallSize);
}

}  // namespace
}  // namespace sea_test
