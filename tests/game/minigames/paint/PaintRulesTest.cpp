// Dudur ede Zadir's rules in the real scene: painting only in play and the higher index winning
// within a frame, the bucket's collectors, the splash growth and its miss, the shuffle bag, the
// leader rule, scores shown to the HUD, the wall fitting and the pieces pushed back at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/paint/PaintBucket.h"
#include "game/minigames/paint/PaintTheWorldManager.h"
#include "game/minigames/paint/Painter.h"
#include "tests/game/minigames/paint/PaintScene.h"

namespace paint_test {
namespace {

using game::GameplayState;

// The colours are stored row by row: on a canvas 100 wide and 200 high, (0.5, 0.5) is column 50 of
// row 100, entry 10050. Both u and v must stay below 1, or the index leaves its row or the array.
glm::vec4 Pixel(const PaintScene& s, float u, float v) {
    const auto& p = *s.painter;
    const int x = static_cast<int>(u * p.canvasWidth), y = static_cast<int>(v * p.canvasHeight);
    return p.canvasColors()[size_t(y) * size_t(p.canvasWidth) + size_t(x)];
}

// Unpainted means all four channels are zero, alpha included.
bool Blank(const PaintScene& s) {
    const auto& c = s.painter->canvasColors();
    return std::all_of(c.begin(), c.end(), [](const glm::vec4& v) { return v == glm::vec4(0.0f); });
}

// A missing HUD or label gives "?", so the comparison fails with a readable text instead of
// reading through null.
std::string ScoreLabel(const PaintScene& s, int i) {
    auto* hud = s.round->commonUIController.get();
    return hud && hud->scoreTexts_Arr[size_t(i)] ? hud->scoreTexts_Arr[size_t(i)]->text : "?";
}

TEST(PaintRules, PointersPaintOnlyInPlayAndTheHigherIndexWinsWithinAFrame) {
    PaintScene s;
    ASSERT_TRUE(s.painter && s.manager && s.bucket);
    // Every pointer is turned away first, so only the two aimed afterwards can leave paint.
    for (int i = 0; i < 4; ++i) s.AimAway(i);
    s.Aim(1, 0.5f, 0.5f);
    s.Aim(3, 0.5f, 0.5f);
    // Half a second of frames; the next line makes sure that this still lies within the
    // count-down.
    s.world().Step(30);
    ASSERT_EQ(s.round->state, GameplayState::InitialCountDown);
    EXPECT_TRUE(Blank(s)) << "nothing is painted during the count-down";
    ASSERT_TRUE(s.StartPlay());
    s.world().Step(1);
    EXPECT_EQ(Pixel(s, 0.5f, 0.5f), s.painter->playerColors[3]);
    // Across frames the latest stamp wins.
    s.AimAway(3);
    // With pointer 3 turned away only pointer 1 stamps the spot, so its colour replaces the one
    // that won the frame before.
    s.world().Step(1);
    EXPECT_EQ(Pixel(s, 0.5f, 0.5f), s.painter->playerColors[1]);
    EXPECT_EQ(s.painter->uploadsThisFrame, 1) << "one upload per painting pass";
}

// Follows the first splash copy frame by frame and returns the x scales it took.
std::vector<float> SplashGrowth(PaintScene& s) {
    std::vector<float> scales;
    // 120 frames are two seconds. If no splash appears in that time the list comes back empty,
    // which the caller has to check.
    for (int f = 0; f < 120; ++f) {
        s.world().Step(1);
        if (auto* go = eng::GameObject::Find("Splash"); go && go->activeInHierarchy()) {
            const float x = go->transform().localScale().x;
            // A size held over several frames is noted once, so the list shows the steps and not
            // how long each lasted.
            if (scales.empty() || scales.back() != x) scales.push_back(x);
        }
    }
    return scales;
}

TEST(PaintRules, TheSplashGrowsInItsStepsThenStampsWhereTheBucketWasTaken) {
    struct Case {
        int index;
        // Both cases take 14 steps: 13 * 0.04 = 0.52 is still under 0.55 and 14 give 0.56; 13 *
        // 0.05 = 0.65 is still under 0.66 and 14 give 0.70.
        float step, last;
    } cases[] = {{0, 0.04f, 0.56f}, {2, 0.05f, 0.70f}};  // first size at or above 0.55 and 0.66
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        PaintScene s;
        ASSERT_TRUE(s.StartPlay());
        for (int i = 0; i < 4; ++i) s.AimAway(i);
        s.Aim(c.index, 0.3f, 0.6f);
        // The pointer must be on the canvas when this is called, as the place of the stamp is
        // taken from it now; the pixel is checked at this first aim.
        s.painter->showSprite(c.index);
        s.Aim(c.index, 0.8f, 0.2f);  // moving on afterwards does not move the splash
        const std::vector<float> scales = SplashGrowth(s);
        ASSERT_FALSE(scales.empty());
        // The first size seen must be one step and each later one exactly a step more, so a
        // skipped size fails here too.
        for (size_t k = 0; k < scales.size(); ++k) EXPECT_NEAR(scales[k], c.step * float(k + 1), 1e-4f) << k;
        EXPECT_NEAR(scales.back(), c.last, 1e-4f);
        EXPECT_EQ(Pixel(s, 0.3f, 0.6f), s.painter->playerColors[size_t(c.index)]);
        EXPECT_FALSE(eng::GameObject::Find("Splash")) << "the copy is gone after its stamp";
    }
}

TEST(PaintRules, ABucketTakenWhileThePointerMissesTheCanvasThrowsNoSplash) {
    PaintScene s;
    // Turned away before play starts, so no pointer leaves a stamp of its own and a blank canvas
    // at the end speaks for the splash alone.
    for (int i = 0; i < 4; ++i) s.AimAway(i);
    ASSERT_TRUE(s.StartPlay());
    s.painter->showSprite(2);
    s.world().StepSeconds(2.0);
    EXPECT_FALSE(eng::GameObject::Find("Splash"));
    EXPECT_TRUE(Blank(s));
}

TEST(PaintRules, AIContestantsCannotTakeAFlashingBucketButThePlayerCan) {
    PaintScene s;
    ASSERT_TRUE(s.StartPlay());
    for (int i = 0; i < 4; ++i) s.AimAway(i);
    s.manager->spawnBucket();
    ASSERT_TRUE(s.bucket->isHologram);
    // Neither an AI contestant nor a name that is no contestant's may take the bucket while it
    // flashes; the player's touch right after shows that it could be taken.
    s.bucket->Touched("AI 2");
    s.bucket->Touched("Referee");
    EXPECT_FALSE(s.bucket->isPicked);
    s.bucket->Touched("Player");
    EXPECT_TRUE(s.bucket->isPicked);
    s.world().Step(2);
    EXPECT_FALSE(s.manager->paintBucket->activeSelf()) << "a taken bucket hides itself";
    // Once solid, an AI contestant takes it.
    s.manager->spawnBucket();
    // One second is enough for the flashing to end, which the next line confirms before the AI
    // touches it.
    s.world().StepSeconds(1.0);
    ASSERT_FALSE(s.bucket->isHologram);
    s.bucket->Touched("AI 3");
    EXPECT_TRUE(s.bucket->isPicked);
}

TEST(PaintRules, EverySpawnPlaceIsUsedOnceBeforeAnyIsUsedTwice) {
    PaintScene s;
    const int n = static_cast<int>(s.manager->spawnPositions.size());
    ASSERT_GE(n, 4);
    for (int round = 0; round < 3; ++round) {
        std::set<int> seen;
        // n draws giving n different numbers, the lowest 0 and the highest n - 1, can only be each
        // place once. The set starts anew every cycle, so a number may follow itself across the
        // border between two cycles.
        for (int k = 0; k < n; ++k) seen.insert(s.manager->PickNumber());
        EXPECT_EQ(static_cast<int>(seen.size()), n) << "cycle " << round;
        EXPECT_EQ(*seen.begin(), 0);
        EXPECT_EQ(*seen.rbegin(), n - 1);
    }
}

TEST(PaintRules, APortraitPulsesWhenItsContestantNewlyTakesTheLeadAndTiedLeadersTakeTurns) {
    PaintScene s;
    auto& m = *s.manager;
    struct Step {
        std::array<int, 4> scores;
        std::array<bool, 4> pulse;  // asked in index order
    } steps[] = {
        {{0, 0, 0, 0}, {true, true, true, true}},      // nobody painted: everybody "leads"
        {{5, 2, 0, 0}, {true, false, false, false}},   // the player takes the lead
        {{6, 3, 0, 0}, {false, false, false, false}},  // and keeps it: no pulse
        {{6, 9, 0, 0}, {false, true, false, false}},   // AI 1 overtakes
        {{7, 7, 0, 0}, {true, true, false, false}},    // a tie at the top: both pulse
        {{8, 8, 1, 0}, {true, true, false, false}},    // and again at the next update
    };
    // The rows build on each other and must stay in order. The player is ahead in both the second
    // and the third, yet pulses only in the second, so the manager remembers who led between
    // calls.
    for (const Step& st : steps) {
        m.playerScore = st.scores[0];
        m.AI1Score = st.scores[1];
        m.AI2Score = st.scores[2];
        m.AI3Score = st.scores[3];
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(m.LeadingScore(i), st.pulse[size_t(i)])
                << st.scores[0] << "," << st.scores[1] << " #" << i;
    }
}

TEST(PaintRules, AIContestantsSteerTowardAShownBucket) {
    using M = game::PaintTheWorldManager;
    // Each case is judged against this point: a painter at x -2 has it on the right, one at y 5
    // has it below. The r value can swap the push: AI 2 above gets 50 up and 100 sideways with r
    // 0, but 100 and 50 with r 3.
    const glm::vec3 bucket{1.0f, 3.0f, 0.0f};
    struct Case {
        const char* name;
        int n;
        glm::vec3 me;
        int r;
        bool push, right;
        float up, side, wait;
    } cases[] = {
        {"AI 1 below, to the left", 1, {-2.0f, 1.0f, 0.0f}, 4, true, true, 120, 50, 0.4f},
        {"AI 2 above, to the right, r 0", 2, {3.0f, 5.0f, 0.0f}, 0, true, false, 50, 100, 0.45f},
        {"AI 2 above, r 3", 2, {3.0f, 5.0f, 0.0f}, 3, true, false, 100, 50, 0.45f},
        {"AI 3 above, r 3", 3, {-3.0f, 5.0f, 0.0f}, 3, true, true, 50, 100, 0.45f},
        {"AI 3 below", 3, {-3.0f, 1.0f, 0.0f}, 0, true, true, 120, 50, 0.4f},
        {"AI 1 level in x pushes left", 1, {1.0f, 5.0f, 0.0f}, 0, true, false, 50, 100, 0.4f},
        {"AI 2 level in x does not push", 2, {1.0f, 5.0f, 0.0f}, 0, false, false, 50, 100, 0.45f},
        {"AI 3 level in x does not push", 3, {1.0f, 1.0f, 0.0f}, 0, false, false, 120, 50, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const M::Steer s = M::TowardBucket(c.n, c.me, bucket, c.r);
        EXPECT_EQ(s.push, c.push);
        // Without a push the direction has no meaning, so it is compared only when one is
        // expected.
        if (c.push) {
            EXPECT_EQ(s.right, c.right);
        }
        EXPECT_EQ(s.upward, c.up);
        EXPECT_EQ(s.sideward, c.side);
        EXPECT_FLOAT_EQ(s.wait, c.wait);
    }
}

TEST(PaintRules, ScoresOfZeroAreStoredButNotShownAgain) {
    PaintScene s;
    ASSERT_TRUE(s.StartPlay());
    s.manager->updateScore(12, 3, 0, 7);
    EXPECT_EQ(ScoreLabel(s, 0), "12");
    EXPECT_EQ(ScoreLabel(s, 1), "3");
    // The zeros for the player and AI 3 leave 12 and 7 on their labels, while AI 1's 5 replaces
    // its 3.
    s.manager->updateScore(0, 5, 0, 0);
    EXPECT_EQ(s.manager->playerScore, 0);
    EXPECT_EQ(ScoreLabel(s, 0), "12");
    EXPECT_EQ(ScoreLabel(s, 1), "5");
    EXPECT_EQ(ScoreLabel(s, 3), "7");
}

TEST(PaintRules, TheWallKeepsItsLayoutAtThreeToFourAndNarrowsOnOtherShapes) {
    PaintScene s;
    auto& m = *s.manager;
    eng::Transform& wall = m.wall->transform();
    const glm::vec3 before = wall.localScale();
    std::vector<glm::vec3> icons;
    // Taken before either fit, so the final check also shows that the 3:4 fit left the icons where
    // they were.
    for (auto& icon : m.paintableIcons) icons.push_back(icon->transform().localPosition());
    m.FitWall(1200.0f, 1600.0f);  // 0.75
    EXPECT_EQ(wall.localScale(), before);
    m.FitWall(1080.0f, 1920.0f);
    // 1080 / 1920 is 0.5625, so the wall loses 1.25 / 0.5625, about 2.22, of its x scale.
    EXPECT_NEAR(wall.localScale().x, before.x - 1.25f / 0.5625f, 1e-4f);
    EXPECT_EQ(m.myCanvas->transform().localScale(), wall.localScale());
    const float dx = 100.0f / 1080.0f;
    // Icons 0 and 3 shift toward negative x and icons 1 and 2 toward positive x, each by 100 /
    // 1080, about 0.093.
    const float moved[] = {-dx, dx, dx, -dx};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(m.paintableIcons[i]->transform().localPosition().x, icons[i].x + moved[i], 1e-5f) << i;
        EXPECT_EQ(m.paintableIcons[i]->transform().localPosition().z, 0.0f);
    }
}

TEST(PaintRules, AtTheEndThePaintersAndTheBucketArePushedBehindTheWall) {
    PaintScene s;
    ASSERT_TRUE(s.StartPlay());
    s.manager->spawnBucket();
    // The end is set by hand instead of playing the round out; the two steps after it give the
    // manager frames in which to react.
    s.round->SetGameState(GameplayState::GameOver);
    s.world().Step(2);
    for (auto* c : s.contestants)
        EXPECT_EQ(c->transform().position().z, game::PaintTheWorldManager::kGameOverDepth);
    EXPECT_EQ(s.manager->paintBucket->transform().position().z, game::PaintTheWorldManager::kGameOverDepth);
}

}  // namespace
}  // namespace paint_test
