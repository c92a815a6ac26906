// The character model's ragdoll: its parts, its limits, its animation hold and a long soak of
// four ragdolls kicked about a walled box (one simulated minute here; PG_SOAK_SECONDS=600 for the
// ten-minute soak of `make soak`).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/CharacterRagdoll.h"
#include "game/characters/CharacterRig.h"
#include "tools/scenes/physics/PhysicsTestContext.h"

namespace game {
namespace {

using B = CharacterBone;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

CharacterHandler& Doll(const std::string& name, const glm::vec3& feet, bool kinematic) {
    CharacterModelOptions options;
    options.playerType = PlayerType::aI;
    CharacterHandler& h = CharacterModel::Build(name, nullptr, options);
    h.transform().SetPosition(feet);
    RagdollOptions ragdoll;
    ragdoll.kinematic = kinematic;
    CharacterRagdoll::Build(*h.GetComponent<CharacterRig>(), ragdoll);
    return h;
}

class RagdollTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Prefs::UseMemory(); }
    eng::LogCapture log;
    eng::test::PhysicsTestContext ctx;
};

TEST_F(RagdollTest, EveryBoneHasABodyAndEveryBoneButTheHipsAJointToItsParent) {
    CharacterHandler& h = Doll("Doll", {0, 0, 0}, false);
    const auto* ragdoll = h.GetComponent<CharacterRagdoll>();
    const auto* rig = h.GetComponent<CharacterRig>();
    ASSERT_NE(ragdoll, nullptr);
    for (const RagdollPart& part : kRagdollParts) {
        eng::Rigidbody* body = ragdoll->body(part.bone);
        ASSERT_NE(body, nullptr) << CharacterBoneName(part.bone);
        EXPECT_EQ(&body->transform(), rig->bone(part.bone));
        EXPECT_FLOAT_EQ(body->mass(), part.mass);
        eng::Joint* joint = ragdoll->joint(part.bone);
        if (part.bone == B::Hips) {
            EXPECT_EQ(joint, nullptr);
        } else {
            ASSERT_NE(joint, nullptr) << CharacterBoneName(part.bone);
            EXPECT_EQ(joint->connectedBody(), ragdoll->body(part.parent));
        }
    }
}

// The cartoon silhouette survives rough hits: a knee hit from behind does not bend forward, a
// head shoved into the chest stays above the shoulders.
TEST_F(RagdollTest, KneesBendBackOnlyAndTheHeadStaysOnTheShoulders) {
    ctx.Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, 0);
    CharacterHandler& h = Doll("Doll", {0, 0.3f, 0}, false);
    auto* ragdoll = h.GetComponent<CharacterRagdoll>();
    auto* rig = h.GetComponent<CharacterRig>();
    ragdoll->body(B::Hips)->SetIsKinematic(true);  // hold the hips, hit the rest
    ragdoll->body(B::Spine)->SetIsKinematic(true);
    float worstKneeForward = 0.0f, lowestHead = 10.0f;
    for (int i = 0; i < 50; ++i) {
        // The model faces +Z: a kick toward +Z on the shin tries to bend the knee forward.
        if (i % 5 == 0) {
            ragdoll->body(B::LowerLegL)->AddForce({0, 0, 20}, eng::ForceMode::VelocityChange);
            ragdoll->body(B::Head)->AddForce({0, -25, 10}, eng::ForceMode::VelocityChange);
        }
        ctx.Steps(1);
        // The shin in the thigh's frame: bent forward when it points toward +Z (the face side).
        const glm::vec3 shin = rig->bone(B::UpperLegL)->InverseTransformDirection(
            rig->bone(B::LowerLegL)->TransformDirection({0, -1, 0}));
        const float bend = glm::degrees(std::atan2(shin.z, -shin.y));
        worstKneeForward = std::max(worstKneeForward, bend);
        lowestHead = std::min(lowestHead, rig->bone(B::Head)->position().y - rig->bone(B::UpperArmL)->position().y);
    }
    // A hard kick may push a little past the limit for a step; a knee free to bend forward folds
    // right over (about 120 degrees).
    EXPECT_LT(worstKneeForward, 35.0f);
    EXPECT_GT(lowestHead, 0.25f);
}

TEST_F(RagdollTest, AnimatorHoldsTheBodiesInItsPoseUntilItLetsGo) {
    ctx.Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, 0);
    CharacterHandler& h = Doll("Doll", {0, 1.0f, 0}, true);
    auto* ragdoll = h.GetComponent<CharacterRagdoll>();
    auto* animator = h.GetComponent<CharacterAnimator>();
    ASSERT_NE(animator, nullptr);
    animator->Play("celebrate");
    ctx.StepSeconds(1.0f);
    eng::Rigidbody* arm = ragdoll->body(B::UpperArmR);
    // Held: the arm body sits where the raised-arm pose puts its bone, above the shoulder line.
    EXPECT_GT(arm->transform().TransformPoint({0, -0.2f, 0}).y, arm->position().y);
    EXPECT_LT(glm::length(arm->position() - arm->transform().position()), 1e-3f);
    EXPECT_GT(ragdoll->body(B::Hips)->position().y, 1.4f);  // not falling

    animator->SetEnabled(false);
    for (eng::Rigidbody* b : ragdoll->AllBodies()) b->SetIsKinematic(false);
    ctx.StepSeconds(1.5f);
    EXPECT_LT(ragdoll->body(B::Hips)->position().y, 0.6f);  // fallen to the floor
}

// Costume pieces hang under their bones, so a tumbling ragdoll keeps its hat on and its shoes on.
TEST_F(RagdollTest, WornPiecesStayOnTheirBonesThroughATumble) {
    ctx.Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, 0);
    CharacterHandler& h = Doll("Doll", {0, 2.0f, 0}, false);
    h.ChooseOutfit(7, TabType::head);  // a hat
    ctx.Steps(1);
    auto* rig = h.GetComponent<CharacterRig>();
    const auto& hat = h.outfits[size_t(h.GetCurrentHead())].head->relatedParts;
    ASSERT_FALSE(hat.empty());
    eng::Transform& hatPart = hat.front()->transform();
    const glm::vec3 before = rig->bone(B::Head)->InverseTransformPoint(hatPart.position());
    h.GetComponent<CharacterRagdoll>()->body(B::Head)->AddForce({18, 10, -6}, eng::ForceMode::VelocityChange);
    ctx.StepSeconds(2.0f);
    EXPECT_TRUE(hat.front()->activeInHierarchy());
    EXPECT_LT(glm::length(rig->bone(B::Head)->InverseTransformPoint(hatPart.position()) - before), 1e-3f);
    EXPECT_LT(rig->bone(B::Head)->position().y, 1.2f);  // it did tumble
}

// Four ragdolls kicked at 10-35 units/s in a closed box: joints hold, nothing goes non-finite,
// no body gets through a wall, the floor or the ceiling.
TEST_F(RagdollTest, FourKickedRagdollsStayWholeAndInsideTheBox) {
    const char* env = std::getenv("PG_SOAK_SECONDS");
    const float seconds = env ? static_cast<float>(std::atof(env)) : 60.0f;
    constexpr float kHalfX = 7.0f, kHalfZ = 3.0f, kTop = 10.0f;
    const float kWall = std::getenv("PG_WALL") ? static_cast<float>(std::atof(std::getenv("PG_WALL"))) : 2.0f;
    ctx.Box("Floor", {0, -kWall * 0.5f, 0}, {2 * kHalfX + 2 * kWall, kWall, 2 * kHalfZ + 2 * kWall}, 0);
    ctx.Box("Ceiling", {0, kTop + kWall * 0.5f, 0}, {2 * kHalfX + 2 * kWall, kWall, 2 * kHalfZ + 2 * kWall}, 0);
    ctx.Box("Left", {-kHalfX - kWall * 0.5f, kTop * 0.5f, 0}, {kWall, kTop + 2 * kWall, 2 * kHalfZ + 2 * kWall}, 0);
    ctx.Box("Right", {kHalfX + kWall * 0.5f, kTop * 0.5f, 0}, {kWall, kTop + 2 * kWall, 2 * kHalfZ + 2 * kWall}, 0);
    ctx.Box("Back", {0, kTop * 0.5f, kHalfZ + kWall * 0.5f}, {2 * kHalfX, kTop, kWall}, 0);
    ctx.Box("Front", {0, kTop * 0.5f, -kHalfZ - kWall * 0.5f}, {2 * kHalfX, kTop, kWall}, 0);
    ctx.physics().SetSubsteps(std::getenv("PG_SUBSTEPS") ? std::atoi(std::getenv("PG_SUBSTEPS")) : 4);
    std::vector<CharacterRagdoll*> dolls;
    for (int i = 0; i < 4; ++i)
        dolls.push_back(Doll("Doll" + std::to_string(i), {-4.5f + 3.0f * i, 3.0f, 0}, false).GetComponent<CharacterRagdoll>());
    if (std::getenv("PG_NO_CCD"))
        for (CharacterRagdoll* d : dolls)
            for (eng::Rigidbody* b : d->AllBodies()) b->SetContinuous(false);

    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> speed(10.0f, 35.0f), unit(-1.0f, 1.0f);
    std::uniform_int_distribution<size_t> pick(0, kRagdollBoneCount - 1);
    const int steps = static_cast<int>(std::lround(seconds / 0.02f));
    float worstGap = 0.0f;
    int escapes = 0;
    for (int step = 0; step < steps; ++step) {
        if (step % 10 == 0)
            for (CharacterRagdoll* d : dolls) {
                glm::vec3 dir{unit(rng), unit(rng), unit(rng)};
                if (glm::length(dir) < 1e-3f) dir = {0, 1, 0};
                d->body(static_cast<B>(pick(rng)))->AddForce(glm::normalize(dir) * speed(rng), eng::ForceMode::VelocityChange);
            }
        ctx.Steps(1);
        for (CharacterRagdoll* d : dolls) {
            worstGap = std::max(worstGap, d->WorstJointGap());
            for (eng::Rigidbody* b : d->AllBodies()) {
                const glm::vec3 p = b->worldCenterOfMass();
                ASSERT_TRUE(Finite(p) && Finite(b->velocity())) << "step " << step;
                if (std::abs(p.x) > kHalfX || std::abs(p.z) > kHalfZ || p.y < 0.0f || p.y > kTop) {
                    ++escapes;
                }
            }
        }
    }
    RecordProperty("worstJointGap", std::to_string(worstGap));
    EXPECT_LE(worstGap, 0.05f);
    EXPECT_EQ(escapes, 0);
}

}  // namespace
}  // namespace game
