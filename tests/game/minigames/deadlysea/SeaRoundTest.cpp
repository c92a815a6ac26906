// Whole rounds of Duvero Vev: by autoplay through the results screen into the next round, and
// seeded rounds in which no swimmer, fish or part of one ever leaves the arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Screen.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/TournamentTracker.h"
#include "game/minigames/deadlysea/DeadlySeaController.h"
#include "game/minigames/deadlysea/FishController.h"
#include "game/minigames/deadlysea/Player.h"
#include "game/profile/SavingManager.h"
#include "game/scenes/DuveroVevScene.h"
#include "tests/game/minigames/deadlysea/SeaScene.h"

namespace sea_test {
namespace {

using S = game::DuveroVevScene;
constexpr float kGive = 0.15f;  // beyond its own radius, a limb squeezed against a wall may sink this far

// Looks for a sphere first, then a capsule, and scales the collider's own radius by the world
// scale in x alone. A body with neither collider yields 0, which leaves it kGive as its whole
// allowance.
float PartRadius(const eng::Rigidbody& b) {
    if (auto* s = b.GetComponent<eng::SphereCollider>()) return s->radius() * b.transform().lossyScale().x;
    if (auto* c = b.GetComponent<eng::CapsuleCollider>()) return c->radius() * b.transform().lossyScale().x;
    return 0.0f;
}

TEST(SeaRound, AutoplayPlaysARoundThroughItsResultsIntoTheNextRound) {
    SeaScene scene(true, 3);
    // One step first, so the tracker is looked up only after the scene has run a frame.
    scene.world().Step();
    ASSERT_TRUE(game::TournamentTracker::instance);
    // Kept as a bare address to compare later: the same tracker must still be the instance in the
    // next round, not a new one in its place.
    auto* tracker = game::TournamentTracker::instance.get();
    // The second wait needs this handle to turn empty when the first round's controller is
    // destroyed. Finding the name alone would prove nothing, since the old controller carries it
    // too.
    eng::Ref<eng::GameObject> firstRound(eng::GameObject::Find("MiniGameCommonController"));
    const int cashBefore = game::SavingManager::Currency();
    // The limits are frame counts at 60 a second: 75 * 60 is 4500 steps, or 75 seconds for the
    // round and its results.
    ASSERT_TRUE(scene.world().StepUntil([&] { return scene.logs().Contains("Autoplay: pressing CollectButton"); }, 75 * 60));
    EXPECT_GT(game::SavingManager::Currency(), cashBefore);
    ASSERT_TRUE(scene.world().StepUntil(
        [&] { return !firstRound && eng::GameObject::Find("MiniGameCommonController"); }, 20 * 60));
    EXPECT_EQ(game::TournamentTracker::instance.get(), tracker);
    for (const auto& line : scene.logs().lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
}

// PG_SEA_ROUNDS=20 plays twenty seeded rounds and prints how they ended (PG_SEA_FIRST=n starts at
// round n, to replay one).
TEST(SeaRound, SeededRoundsKeepEveryBodyInsideTheArena) {
    const char* env = std::getenv("PG_SEA_ROUNDS");
    const int rounds = env ? std::atoi(env) : 2;
    // The screen size is static and outlives each scene, so it is kept here and put back after the
    // last round.
    const int w = eng::Screen::width, h = eng::Screen::height;
    int timeOuts = 0, playerOut = 0, lastSurvivor = 0;
    int livesLost[4] = {0, 0, 0, 0};
    float deepest = -1.0f;  // how far any part's centre got past a wall's face
    const int first = std::getenv("PG_SEA_FIRST") ? std::atoi(std::getenv("PG_SEA_FIRST")) : 0;
    for (int r = first; r < first + rounds; ++r) {
        // The seed depends on the round number alone, so a failure in round 7 (seed 107) comes
        // back with PG_SEA_FIRST=7 and no earlier rounds played.
        SeaScene scene(true, 100 + static_cast<uint64_t>(r));
        eng::Screen::width = 1080;  // the narrowest walls
        eng::Screen::height = 2340;
        ASSERT_TRUE(scene.StartPlay());
        // The inner face is taken as one unit inside the wall's centre: a wall at x 5 gives 4. It
        // is read after StartPlay has stepped the world at the new screen size, and std::abs(p.x)
        // below mirrors it to the left side.
        const float halfX = eng::GameObject::Find("Right")->transform().position().x - 1.0f;
        int outside = 0;
        float worstDepth = -1.0f;
        double played = 0.0;
        // The 70 second cap ends the loop even if the round never reaches GameOver.
        while (scene.round->state != game::GameplayState::GameOver && played < 70.0) {
            scene.world().Step(1);
            played += scene.world().frameDt();
            // Leaves before measuring, so positions in the frame that ended the round are not held
            // against the walls.
            if (scene.round->state == game::GameplayState::GameOver) break;
            for (int i = 0; i < 4; ++i) {
                if (!scene.contestants[size_t(i)]->activeInHierarchy()) continue;
                for (eng::Rigidbody* b : scene.players[size_t(i)]->RagdollBodies()) {
                    const glm::vec3 p = b->worldCenterOfMass();
                    // A part gone through a wall: its centre deeper in the wall than its own radius.
                    const float give = PartRadius(*b) + kGive;
                    // Signed distance past the nearest face: negative inside, positive beyond.
                    // With the part 0.5 short of the side wall and further from the rest, the
                    // largest of the four terms is -0.5.
                    const float depth = std::max({std::abs(p.x) - halfX, S::kFloor - p.y, p.y - S::kCeiling,
                                                  std::abs(p.z - S::kPlayDepth) - S::kHalfDepth});
                    worstDepth = std::max(worstDepth, depth);
                    const bool root = &b->transform() == scene.players[size_t(i)]->GetFbxRoot();
                    // The root bone gets no allowance. At depth 0.1 a limb of radius 0.2 passes,
                    // its limit being 0.35, while the root fails.
                    if (depth > give || (root && depth > 0.0f)) {
                        ADD_FAILURE() << "round " << r << " at " << played << " s: " << scene.contestants[size_t(i)]->name
                                      << "'s " << b->name() << " " << depth << " past a wall's face";
                        ++outside;
                    }
                }
            }
            const glm::vec3 f = scene.fish->transform().position();
            // The fish is tested by its position in x and y only, without an allowance. It adds no
            // message of its own, so it shows up just in the count checked after the round.
            if (std::abs(f.x) > halfX || f.y < S::kFloor || f.y > S::kCeiling) ++outside;
        }
        EXPECT_EQ(outside, 0) << "round " << r;
        deepest = std::max(deepest, worstDepth);
        const auto* sea = scene.sea;
        // The order decides overlaps: a round that leaves the player without lives counts as
        // playerOut even if fewer than two contestants remain. Whatever is left, the 70 second cap
        // included, counts as a time-out.
        if (sea->playerScore <= 0) ++playerOut;
        else if (sea->playersCount < 2) ++lastSurvivor;
        else ++timeOuts;
        for (int i = 0; i < 4; ++i) livesLost[i] += game::DeadlySeaController::kLives - sea->LivesOf(i);
    }
    eng::Screen::width = w;
    eng::Screen::height = h;
    // Properties go into the test report on every run; the printed summary appears only when
    // PG_SEA_ROUNDS is set.
    RecordProperty("timeOuts", timeOuts);
    RecordProperty("playerOut", playerOut);
    RecordProperty("lastSurvivor", lastSurvivor);
    if (env)
        std::printf("rounds %d: time out %d, player out %d, last survivor %d; lives lost P %d AI1 %d AI2 %d AI3 %d; "
                    "deepest part centre past a wall face %.3f\n",
                    rounds, timeOuts, playerOut, lastSurvivor, livesLost[0], livesLost[1], livesLost[2], livesLost[3],
                    deepest);
}

}  // namespace
}  // namespace sea_test
