/*
 * Drives tweens frame by frame on a real engine and checks where scale and position land. Each
 * engine.Frame() advances 1/60 s at normal time scale, so durations translate to frame counts: 0.2
 * s is 12 frames and 1.5 s is 90. Starting a scale tween or a shake replaces a running one of the
 * same kind on that transform. A replacing punch or shake keeps the resting value of what it
 * replaced, not the momentary one. Final values are compared exactly, so a tween must finish on
 * its target and not merely near it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace eng {
namespace {

class TweenTest : public ::testing::Test {
protected:
    // Time scale is static, so a test that froze it would otherwise freeze the next one in the
    // process.
    ~TweenTest() override { Time::timeScale = 1.0f; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Members initialise in declaration order: the engine exists before the object is created, and
    // go is bound before t reads its transform.
    Engine engine;
    GameObject& go = GameObject::Create("target");
    Transform& t = go.transform();
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::OutBack, Ease::InOut}) {
        EXPECT_FLOAT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(EaseValue(e, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(EaseValue(e, 2.0f), 1.0f) << "clamped";
    }
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.05f) << "overshoots before settling";
    EXPECT_FLOAT_EQ(EaseValue(Ease::InOut, 0.5f), 0.5f);
    EXPECT_LT(EaseValue(Ease::InOut, 0.1f), 0.1f);
    EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
}

TEST_F(TweenTest, ScaleToPassesBetweenAndEndsExactlyOnTheSizeAfterItsDuration) {
    t.SetLocalScale(glm::vec3(0.0f));
    bool done = false;
    TweenHandle h = Tween::ScaleTo(t, glm::vec3(1.0f, 2.0f, 3.0f), 0.3f).OnComplete([&] { done = true; });
    Frames(9);  // 0.15 s: half way on a linear curve
    // x runs from 0 to 1 and z from 0 to 3, so 9 of 18 frames give 0.5 and 1.5.
    EXPECT_NEAR(t.localScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(t.localScale().z, 1.5f, 1e-4f);
    EXPECT_TRUE(h.isRunning());
    EXPECT_FALSE(done);
    Frames(9);  // 0.3 s
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.isRunning());
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST_F(TweenTest, PopInWithOutBackOvershootsAndSettlesExactly) {
    t.SetLocalScale(glm::vec3(0.0f));
    Tween::ScaleTo(t, glm::vec3(1.0f), 0.5f).SetEase(Ease::OutBack);
    float peak = 0.0f;
    for (int i = 0; i < 30; ++i) {
        engine.Frame();
        peak = std::max(peak, t.localScale().x);
    }
    EXPECT_GT(peak, 1.05f);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
}

// Gives its object a short shake every frame while `shaking`, as the round timer does.
class Shaker final : public Component {
public:
    bool shaking = true;
    void Update() override {
        // Each call lands while the previous shake is still running, so it must reuse that shake's
        // resting position. Taking the displaced position as the new rest would let the object
        // drift a little every frame.
        if (shaking) Tween::ShakePosition(transform(), glm::vec3(0.2f, 0.0f, 0.0f), 0.2f);
    }
};

TEST_F(TweenTest, ShakeRestartedEveryFrameForTwoSecondsEndsWhereItBegan) {
    const glm::vec3 start(3.0f, -1.0f, 0.5f);
    t.SetLocalPosition(start);
    Shaker& shaker = go.AddComponent<Shaker>();
    float maxOffset = 0.0f;
    for (int i = 0; i < 120; ++i) {  // 2 s
        engine.Frame();
        const glm::vec3 p = t.localPosition();
        maxOffset = std::max(maxOffset, std::abs(p.x - start.x));
        ASSERT_LE(std::abs(p.x - start.x), 0.2f + 1e-5f) << "never farther than the strength, frame " << i;
        ASSERT_EQ(p.y, start.y);
        ASSERT_EQ(p.z, start.z);
    }
    EXPECT_GT(maxOffset, 0.05f) << "it did shake";
    EXPECT_EQ(Tween::runningCount(), 1) << "each restart replaced the running shake";
    shaker.shaking = false;
    Frames(12);  // the last shake's 0.2 s
    EXPECT_EQ(t.localPosition(), start);
    EXPECT_FALSE(Tween::IsTweening(t));
}

TEST_F(TweenTest, PunchReturnsExactlyToItsStartEvenWhenRestartedMidway) {
    const glm::vec3 start(1.0f, 1.5f, 1.0f);
    t.SetLocalScale(start);
    Tween::PunchScale(t, glm::vec3(0.3f), 1.5f);
    bool moved = false;
    for (int i = 0; i < 30; ++i) {
        engine.Frame();
        moved = moved || t.localScale() != start;
    }
    EXPECT_TRUE(moved);
    Tween::PunchScale(t, glm::vec3(0.3f), 1.5f);  // from a swung scale: still rests on start
    Frames(90);
    EXPECT_EQ(t.localScale(), start);
    EXPECT_FALSE(Tween::IsTweening(t));
}

TEST_F(TweenTest, NewScaleTweenReplacesTheRunningOne) {
    t.SetLocalScale(glm::vec3(1.0f));
    int firstDone = 0, secondDone = 0;
    TweenHandle first = Tween::ScaleTo(t, glm::vec3(1.3f), 0.2f).OnComplete([&] { ++firstDone; });
    Frames(6);
    TweenHandle second = Tween::ScaleTo(t, glm::vec3(1.0f), 0.2f).OnComplete([&] { ++secondDone; });
    // Replacement ends the first tween at once, without waiting for a frame and without its
    // completion callback.
    EXPECT_FALSE(first.isRunning());
    Frames(12);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);

    // A punch over a running ScaleTo rests on that ScaleTo's size; a shake runs beside both.
    t.SetLocalScale(glm::vec3(0.0f));
    t.SetLocalPosition(glm::vec3(5.0f, 0.0f, 0.0f));
    Tween::ScaleTo(t, glm::vec3(1.0f), 0.3f);
    Tween::ShakePosition(t, glm::vec3(1.0f), 0.5f);
    Frames(3);
    // After 3 of 18 frames the scale is about 0.17, yet the punch must settle on 1, the target of
    // the ScaleTo it replaces. The count stays at 2 because the shake moves position only.
    Tween::PunchScale(t, glm::vec3(0.3f), 0.3f);
    EXPECT_EQ(Tween::runningCount(), 2);
    Frames(30);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(t.localPosition(), glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(TweenTest, ChainedFromOnCompleteAsTheScorePulseDoes) {
    t.SetLocalScale(glm::vec3(1.0f));
    int stage = 0;
    Tween::ScaleTo(t, glm::vec3(1.3f), 0.2f).OnComplete([&] {
        stage = 1;
        Tween::ScaleTo(t, glm::vec3(1.0f), 0.2f).OnComplete([&] { stage = 2; });
    });
    Frames(12);
    EXPECT_EQ(stage, 1);
    // Exactly 1.3 shows that the tween started in the callback has not moved yet in the frame that
    // started it.
    EXPECT_EQ(t.localScale(), glm::vec3(1.3f));
    Frames(12);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, StandsStillAtTimeScaleZero) {
    t.SetLocalScale(glm::vec3(0.0f));
    t.SetLocalPosition(glm::vec3(1.0f, 2.0f, 3.0f));
    Tween::ScaleTo(t, glm::vec3(1.0f), 0.3f);
    Frames(6);
    const glm::vec3 frozen = t.localScale();
    // Started but not stepped before the freeze, so an offset seen below could only come from a
    // frame with zero elapsed time.
    Tween::ShakePosition(t, glm::vec3(0.5f), 0.3f);
    Time::timeScale = 0.0f;
    Frames(60);
    EXPECT_EQ(t.localScale(), frozen);
    EXPECT_EQ(t.localPosition(), glm::vec3(1.0f, 2.0f, 3.0f)) << "no jitter while frozen";
    EXPECT_EQ(Tween::runningCount(), 2);
    Time::timeScale = 1.0f;
    Frames(30);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(t.localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutTouchingThem) {
    GameObject& doomed = GameObject::Create("doomed");
    GameObject& child = GameObject::Create("child", &doomed.transform());
    int completions = 0;
    TweenHandle a =
        Tween::ScaleTo(doomed.transform(), glm::vec3(2.0f), 1.0f).OnComplete([&] { ++completions; });
    TweenHandle b = Tween::ShakePosition(child.transform(), glm::vec3(0.3f), 1.0f);
    TweenHandle c = Tween::PunchScale(t, glm::vec3(0.2f), 0.5f);
    Frames(3);
    Destroy(doomed);  // the child dies with it
    Frames(3);
    EXPECT_FALSE(a.isRunning());
    EXPECT_FALSE(b.isRunning());
    EXPECT_TRUE(c.isRunning());
    EXPECT_EQ(Tween::runningCount(), 1);
    // Completing an ended tween must not run its callback, which is why completions is still 0
    // below.
    a.SetEase(Ease::InOut).Kill(true);  // handles of ended tweens are harmless
    Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
}

TEST_F(TweenTest, KillStopsOrCompletes) {
    t.SetLocalScale(glm::vec3(1.0f));
    int done = 0;
    TweenHandle h = Tween::ScaleTo(t, glm::vec3(2.0f), 1.0f).OnComplete([&] { ++done; });
    Frames(6);
    const glm::vec3 mid = t.localScale();
    // A plain kill leaves the scale where it is, here about 1.1 after 6 of 60 frames, and skips
    // the callback.
    h.Kill();
    Frames(60);
    EXPECT_EQ(t.localScale(), mid);
    EXPECT_EQ(done, 0);

    Tween::ScaleTo(t, glm::vec3(3.0f), 1.0f).OnComplete([&] { ++done; });
    Frames(2);
    // With true, the target value and the callback come at once, before another frame; the later
    // frames show that it fires only once.
    Tween::Kill(t, true);
    EXPECT_EQ(t.localScale(), glm::vec3(3.0f));
    EXPECT_EQ(done, 1);
    Frames(60);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, ZeroDurationLandsAtTheNextStep) {
    Tween::ScaleTo(t, glm::vec3(4.0f), 0.0f);
    // No time passes in this frame, yet an elapsed time of 0 already reaches a duration of 0, so
    // the tween ends.
    Time::timeScale = 0.0f;
    engine.Frame();
    EXPECT_EQ(t.localScale(), glm::vec3(4.0f));
    EXPECT_EQ(Tween::runningCount(), 0);
}

TEST(TweenLifetime, HandlesOutliveTheEngineAndItsObjects) {
    TweenHandle h;
    {
        Engine engine;
        GameObject& go = GameObject::Create("short-lived");
        // Five seconds long and stepped for one frame, so only the engine's destruction can end
        // it.
        h = Tween::ShakePosition(go.transform(), glm::vec3(1.0f), 5.0f);
        engine.Frame();
        EXPECT_TRUE(h.isRunning());
    }
    EXPECT_FALSE(h.isRunning());
    h.SetEase(Ease::OutBack).Kill(true);
}

}  // namespace
}  // namespace eng
