// Game code cannot fall into the engine's traps: base calls, routines that outlive their objects or
// captures, listeners that outlive their subscriptions, settings left behind by the last engine,
// mixed-type ranges, calls from other threads and frame times that are not numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "tests/support/Recorder.h"
#include "tools/scenes/TestWorld.h"

namespace eng {
namespace {

// An override that calls the base, as game code ported from elsewhere often does.
class CallsBase : public Component {
public:
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    void Update() override {
        Component::Update();
        ++updates;
    }
    void FixedUpdate() override {
        Component::FixedUpdate();
        ++fixedUpdates;
    }
    void LateUpdate() override {
        Component::LateUpdate();
        ++lateUpdates;
    }
};

// A base that overrides Update and a derived type that adds nothing: the derived one is updated.
class BaseWithUpdate : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};
class DerivedKeepsUpdate : public BaseWithUpdate {};

TEST(BaseCalls, AnOverrideCallingTheBaseKeepsBeingCalled) {
    test::TestWorld world(0.02);  // one fixed step per frame
    auto& c = GameObject::Create("c").AddComponent<CallsBase>();
    auto& d = GameObject::Create("d").AddComponent<DerivedKeepsUpdate>();
    world.Step(5);
    EXPECT_EQ(c.updates, 5);
    EXPECT_EQ(c.fixedUpdates, 5);
    EXPECT_EQ(c.lateUpdates, 5);
    EXPECT_EQ(d.updates, 5);
}

// ---- Nested routines whose callee's object goes away ----

class Worker : public Component {
public:
    int* progress = nullptr;
    Routine Work() {
        co_await WaitForSeconds(0.1f);
        ++*progress;  // reads this object: it must still be alive here
        co_await WaitUntil([this] { return ready; });
        ++*progress;
    }
    bool ready = false;
};

class Boss : public Component {
public:
    Ref<Worker> worker;
    int progress = 0;
    bool after = false;
    Routine Run() {
        co_await worker->Work();
        after = true;  // the await ends when the worker is gone; this routine goes on
    }
};

TEST(NestedRoutines, TheAwaitEndsCleanlyWhenTheCalleesObjectIsDestroyed) {
    for (bool duringCondition : {false, true}) {
        SCOPED_TRACE(duringCondition ? "waiting on its condition" : "waiting on seconds");
        test::TestWorld world;
        auto& worker = GameObject::Create("worker").AddComponent<Worker>();
        auto& boss = GameObject::Create("boss").AddComponent<Boss>();
        worker.progress = &boss.progress;
        boss.worker = &worker;
        RoutineHandle h = boss.StartCoroutine(boss.Run());
        if (duringCondition) world.StepSeconds(0.2);  // now on the condition, which reads the worker
        Destroy(worker.gameObject());
        world.Step(30);
        EXPECT_EQ(boss.progress, duringCondition ? 1 : 0);
        EXPECT_TRUE(boss.after);
        EXPECT_FALSE(h.isRunning());
    }
}

TEST(NestedRoutines, ARoutineOfAnotherObjectEndsWithThatObject) {
    test::TestWorld world;
    auto& worker = GameObject::Create("worker").AddComponent<Worker>();
    auto& boss = GameObject::Create("boss").AddComponent<Boss>();
    worker.progress = &boss.progress;
    RoutineHandle h = boss.StartCoroutine(worker.Work());  // boss runs the worker's routine
    Destroy(worker.gameObject());
    world.Step(30);
    EXPECT_EQ(boss.progress, 0);
    EXPECT_FALSE(h.isRunning());
}

// ---- Routines made by lambdas ----

class LambdaUser : public Component {
public:
    std::string seen;
    RoutineHandle StartKept(std::string word) {
        return StartCoroutine([this, word]() -> Routine {
            co_await NextFrame();
            seen = word;  // a capture, read after StartCoroutine returned
        });
    }
    RoutineHandle StartCalled(std::string word) {
        return StartCoroutine([this, word]() -> Routine {
            co_await NextFrame();
            seen = word;
        }());
    }
};

TEST(LambdaRoutines, ALambdaPassedToStartCoroutineKeepsItsCaptures) {
    test::TestWorld world;
    auto& u = GameObject::Create("u").AddComponent<LambdaUser>();
    RoutineHandle h = u.StartKept(std::string(64, 'x'));  // too long for the small-string buffer
    EXPECT_TRUE(h.isRunning());
    world.Step(2);
    EXPECT_EQ(u.seen, std::string(64, 'x'));
    EXPECT_FALSE(h.isRunning());
}

TEST(LambdaRoutines, ARoutineFromACalledCapturingLambdaIsRefused) {
    test::TestWorld world;
    LogCapture capture;
    auto& u = GameObject::Create("u").AddComponent<LambdaUser>();
    RoutineHandle h = u.StartCalled("gone");
    EXPECT_FALSE(h.isRunning());
    world.Step(2);
    EXPECT_EQ(u.seen, "");
    EXPECT_TRUE(capture.Contains("capturing lambda"));
}

// A by-value argument lives in the routine's own frame: such routines are not mistaken for lambdas.
struct Word {
    const std::string text;
};
class ByValue : public Component {
public:
    std::string seen;
    static Routine Say(Word w, std::string* out) {
        co_await NextFrame();
        *out = w.text;
    }
};

TEST(LambdaRoutines, ARoutineTakingAnUnassignableValueRunsNormally) {
    test::TestWorld world;
    auto& b = GameObject::Create("b").AddComponent<ByValue>();
    RoutineHandle h = b.StartCoroutine(ByValue::Say(Word{"hello"}, &b.seen));
    EXPECT_TRUE(h.isRunning());
    world.Step(2);
    EXPECT_EQ(b.seen, "hello");
}

// ---- Listener lifetimes ----

class Listener : public Component {
public:
    Event<int>* source = nullptr;
    int* total = nullptr;
    Subscription subscription;
    void OnEnable() override {
        subscription = source->Subscribe([this](int v) { *total += v; });
    }
};

TEST(EventSubscriptions, ADestroyedListenerIsNeverCalledAgain) {
    test::TestWorld world;
    Event<int> event;
    int total = 0;
    auto& go = GameObject::CreateInactive("listener");
    auto& l = go.AddComponent<Listener>();
    l.source = &event;
    l.total = &total;
    go.SetActive(true);
    event.Invoke(2);
    Destroy(go);  // it does not reset its subscription itself
    world.Step();
    event.Invoke(5);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(EventSubscriptions, ResettingOrMovingEndsOrCarriesTheListener) {
    Event<> event;
    int calls = 0;
    Subscription a = event.Subscribe([&] { ++calls; });
    Subscription b = std::move(a);  // carried: still one listener
    EXPECT_FALSE(a.active());
    event.Invoke();
    b.Reset();
    event.Invoke();
    EXPECT_EQ(calls, 1);
    {
        Subscription scoped = event.Subscribe([&] { ++calls; });
        event.Invoke();
    }
    event.Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(EventSubscriptions, ASubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<int> event;
        s = event.Subscribe([](int) {});
        EXPECT_TRUE(s.active());
    }
    EXPECT_FALSE(s.active());
    s.Reset();
}

// ---- Each engine starts from the documented defaults ----

TEST(EngineDefaults, ANewEngineDoesNotInheritTheLastOnesClockSettings) {
    {
        test::TestWorld first;
        Time::maximumDeltaTime = 0.5f;
        Time::timeScale = 3.0f;
        Time::fixedDeltaTime = 0.01f;
    }
    test::TestWorld second;
    EXPECT_FLOAT_EQ(Time::maximumDeltaTime, 0.1f);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
}

// ---- Mixed-type ranges ----

TEST(RandomRange, MixedTypesPickTheFloatRange) {
    test::TestWorld world(1.0 / 60.0, 7);
    bool sawFraction = false;
    for (int i = 0; i < 200; ++i) {
        const float a = Random::Range(0, 1.0f);
        const float b = Random::Range(-2.5, 3);
        EXPECT_GE(a, 0.0f);
        EXPECT_LE(a, 1.0f);
        EXPECT_GE(b, -2.5f);
        EXPECT_LE(b, 3.0f);
        sawFraction = sawFraction || (a > 0.0f && a < 1.0f);
    }
    EXPECT_TRUE(sawFraction);
    // The same draw as the float form, from the same seed.
    Random::InitState(3);
    const float mixed = Random::Range(0, 1.0f);
    Random::InitState(3);
    EXPECT_EQ(mixed, Random::Range(0.0f, 1.0f));
    // Two integers keep the integer form (max exclusive).
    for (int i = 0; i < 50; ++i) EXPECT_LT(Random::Range(0, 2), 2);
}

// ---- Drawing never moves the numbers that decide play ----

// Stands for a drawing service that (wrongly) asks the gameplay stream, as only a run with a
// graphics context would.
class GreedyDrawer : public EngineService {
public:
    explicit GreedyDrawer(Engine&) {}
    int order() const override { return 0; }
    void OnRender() override {
        for (int i = 0; i < 5; ++i) (void)Random::value();
    }
};

TEST(RandomWhileDrawing, ADrawingServiceCannotShiftTheGameplayStream) {
    auto playDraws = [](bool withDrawer) {
        test::TestWorld world(1.0 / 60.0, 11);
        if (withDrawer) world.engine().Service<GreedyDrawer>();
        std::vector<int> seen;
        for (int i = 0; i < 4; ++i) {
            world.Step();
            seen.push_back(Random::Range(0, 1000));
        }
        return seen;
    };
    EXPECT_EQ(playDraws(true), playDraws(false));
    EXPECT_FALSE(Random::drawing());  // outside the drawing part of the frame
}

// ---- Engine calls from another thread ----

#ifndef NDEBUG
TEST(MainThreadDeathTest, EngineCallsFromAnotherThreadStopTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            test::TestWorld world;
            auto& c = GameObject::Create("c").AddComponent<CallsBase>();
            std::thread worker([&] { c.Invoke([] {}, 1.0f); });
            worker.join();
        },
        "other than the main thread");
}
#endif

TEST(MainThread, PostedWorkRunsOnTheMainThreadInTheNextFrame) {
    test::TestWorld world;
    bool ran = false, onMain = false;
    std::thread worker([&] { MainThread::Post([&] { ran = true, onMain = MainThread::IsCurrent(); }); });
    worker.join();
    EXPECT_FALSE(ran);
    world.Step();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(onMain);
}

// ---- Frame times that are not numbers ----

TEST(FrameTime, ANonFiniteFrameTimeAdvancesNothingAndNeverStalls) {
    for (double dt : {std::nan(""), std::numeric_limits<double>::infinity(), -1.0}) {
        SCOPED_TRACE(dt);
        EngineConfig config;
        config.frameDt = dt;
        Engine engine(config);
        auto& c = GameObject::Create("c").AddComponent<CallsBase>();
        for (int i = 0; i < 3; ++i) engine.Frame();  // would spin forever in the fixed steps
        EXPECT_EQ(c.fixedUpdates, 0);
        EXPECT_EQ(Time::time, 0.0f);
        EXPECT_TRUE(std::isfinite(Time::realtimeSinceStartup));
    }
}

}  // namespace
}  // namespace eng
