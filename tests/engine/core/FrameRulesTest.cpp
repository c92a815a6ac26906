// Rules of the frame that game code leans on: the frame-time cap and the fixed steps per frame, the
// clock inside FixedUpdate, deactivation reaching children, what disabling or destroying one
// component stops, and Instantiate waking only the active part of a tree.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "tests/support/Recorder.h"
#include "tools/scenes/TestWorld.h"

namespace eng {
namespace {

using test::CallLog;
using test::LifecycleRecorder;

class StepCounter : public Component {
public:
    std::vector<float> fixedDeltas;
    int fixedThisFrame = 0;
    std::vector<int> perFrame;
    std::vector<float> frameDeltas;
    void FixedUpdate() override {
        fixedDeltas.push_back(Time::deltaTime);
        ++fixedThisFrame;
    }
    void Update() override {
        perFrame.push_back(fixedThisFrame);
        frameDeltas.push_back(Time::deltaTime);
        fixedThisFrame = 0;
    }
};

TEST(FrameRules, FrameTimeIsCappedAndFixedStepsFollowTheScaledTime) {
    struct Case {
        double frameDt;
        float timeScale;
        float expectedDelta;
        int stepsPerFrame;
    };
    // 0.04 s: two steps a frame; 0.25 s is capped at 0.1 s: five steps; half speed halves both.
    for (const Case& c : {Case{0.04, 1.0f, 0.04f, 2}, Case{0.25, 1.0f, 0.1f, 5}, Case{0.25, 0.5f, 0.05f, 2},
                          Case{0.04, 0.0f, 0.0f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.frameDt << " s at scale " << c.timeScale);
        test::TestWorld world(c.frameDt);
        Time::timeScale = c.timeScale;
        auto& counter = GameObject::Create("c").AddComponent<StepCounter>();
        world.Step(1);  // the first frame starts it
        counter.perFrame.clear();
        counter.frameDeltas.clear();
        world.Step(4);
        ASSERT_EQ(counter.perFrame.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(counter.frameDeltas[i], c.expectedDelta);
            // 0.05 s a frame gives 2, 3, 2, 3 steps: count over the frames instead of each one.
            if (c.timeScale != 0.5f) {
                EXPECT_EQ(counter.perFrame[i], c.stepsPerFrame);
            }
        }
        if (c.timeScale == 0.5f) {
            EXPECT_EQ(counter.perFrame[0] + counter.perFrame[1], 5);
        }
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, std::min(static_cast<float>(c.frameDt), 0.1f));
        // Inside FixedUpdate the clock reads the fixed step, whatever the frame time.
        for (float d : counter.fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
    }
}

TEST(FrameRules, DeactivatingAParentDisablesEveryChildAndStopsTheirRoutines) {
    CallLog log;  // outlives the world: its objects still log while it goes
    test::TestWorld world;
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    auto& grandchild = GameObject::Create("grandchild", &child.transform());
    child.AddComponent<LifecycleRecorder>(log, "child");
    auto& deep = grandchild.AddComponent<LifecycleRecorder>(log, "grandchild");
    struct Forever {
        static Routine Run(int* n) {
            for (;;) {
                co_await NextFrame();
                ++*n;
            }
        }
    };
    int ticks = 0;
    deep.StartCoroutine(Forever::Run(&ticks));
    world.Step(2);
    log.clear();
    const int before = ticks;
    parent.SetActive(false);
    EXPECT_EQ(log, (CallLog{"child:OnDisable", "grandchild:OnDisable"}));
    world.Step(3);
    EXPECT_EQ(ticks, before);  // the grandchild's routine ended with the deactivation
    EXPECT_FALSE(grandchild.activeInHierarchy());
}

class Busy : public Component {
public:
    int invoked = 0, ticks = 0;
    Routine Tick() {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    }
};

TEST(FrameRules, ADisabledComponentKeepsItsInvokesAndRoutines) {
    test::TestWorld world(0.1);
    auto& busy = GameObject::Create("busy").AddComponent<Busy>();
    busy.InvokeRepeating([&busy] { ++busy.invoked; }, 0.1f, 0.1f, "count");
    busy.StartCoroutine(busy.Tick());
    busy.SetEnabled(false);
    world.Step(5);
    EXPECT_GE(busy.invoked, 4);
    EXPECT_GE(busy.ticks, 4);
    EXPECT_TRUE(busy.IsInvoking("count"));
}

TEST(FrameRules, DestroyingOnlyAComponentEndsItsRoutinesAndInvokesButNotItsNeighbours) {
    test::TestWorld world;
    auto& go = GameObject::Create("go");
    auto& doomed = go.AddComponent<Busy>();
    auto& neighbour = go.AddComponent<Busy>();
    RoutineHandle doomedRoutine = doomed.StartCoroutine(doomed.Tick());
    RoutineHandle neighbourRoutine = neighbour.StartCoroutine(neighbour.Tick());
    int fired = 0;
    doomed.Invoke([&fired] { ++fired; }, 0.5f);
    world.Step(2);
    Destroy(doomed);
    world.Step(60);
    EXPECT_FALSE(doomedRoutine.isRunning());
    EXPECT_TRUE(neighbourRoutine.isRunning());
    EXPECT_EQ(fired, 0);
    EXPECT_GT(neighbour.ticks, 55);
    EXPECT_TRUE(go.activeInHierarchy());
}

TEST(FrameRules, InstantiateWakesOnlyTheActivePartOfTheTree) {
    CallLog log;  // outlives the world: its objects still log while it goes
    test::TestWorld world;
    Prefab prefab{"Crate", [&log](Transform* parent) -> GameObject& {
                      auto& root = GameObject::Create("root", parent);
                      root.AddComponent<LifecycleRecorder>(log, "root");
                      auto& lid = GameObject::CreateInactive("lid", &root.transform());
                      lid.AddComponent<LifecycleRecorder>(log, "lid");
                      auto& hinge =
                          GameObject::Create("hinge", &lid.transform());  // under an inactive parent
                      hinge.AddComponent<LifecycleRecorder>(log, "hinge");
                      return root;
                  }};
    GameObject& made = Instantiate(prefab);
    EXPECT_EQ(log, (CallLog{"root:Awake", "root:OnEnable"}));
    log.clear();
    made.transform().GetChild(0)->gameObject().SetActive(true);
    EXPECT_EQ(log, (CallLog{"lid:Awake", "lid:OnEnable", "hinge:Awake", "hinge:OnEnable"}));
}

}  // namespace
}  // namespace eng
