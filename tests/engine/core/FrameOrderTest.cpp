// The order of one frame, written out call by call.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "tests/support/Recorder.h"
#include "tools/scenes/TestWorld.h"

namespace eng {
namespace {

using test::CallLog;

// Engine services, component callbacks and routines append strings to one shared log, and the
// tests compare that log with a sequence written out by hand, so a phase that moves shows up as a
// changed position. The service probe reports the engine's phases, while the component probe
// starts one routine for each kind of wait and reports when it resumes. The service's log pointer
// has to be set before the first step, because its hooks use it without a check. Each test
// declares its log before the world, so the log outlives the objects that write to it.
class ServiceProbe : public EngineService {
public:
    explicit ServiceProbe(Engine&) {}
    void OnReadInput() override { log->push_back("service:input"); }
    void OnFixedStep(float) override { log->push_back("service:physics"); }
    void OnRender() override { log->push_back("service:render"); }
    void OnEndOfFrame() override { log->push_back("service:endOfFrame"); }
    CallLog* log = nullptr;
};

class OrderProbe : public test::LifecycleRecorder {
public:
    using LifecycleRecorder::LifecycleRecorder;
    bool flag = false;

    void Start() override {
        Note("Start");
        StartCoroutine(FrameWaiter());
        StartCoroutine(SecondsWaiter());
        StartCoroutine(ConditionWaiter());
        StartCoroutine(EndOfFrameWaiter());
        StartCoroutine(FixedWaiter());
        Invoke([this] { Note("Invoke"); }, 0.02f);  // begun at t = 0.02: due at 0.04
        // Posted during Start, this runs in the same frame, ahead of the first FixedUpdate.
        MainThread::Post([this] { Note("posted"); });
    }
    void Update() override {
        Note("Update");
        // Raised in Update of the second frame, the flag lets the condition routine resume later
        // in that same frame, between Update and LateUpdate.
        if (Time::frameCount == 2) flag = true;
    }

    Routine FrameWaiter() {
        Note("frame:wait");
        co_await NextFrame();
        Note("frame:resumed");
    }
    Routine SecondsWaiter() {
        Note("seconds:wait");
        // Begun at t = 0.02, this wait is due at 0.04, which is the second frame.
        co_await WaitForSeconds(0.02f);
        Note("seconds:resumed");
    }
    Routine ConditionWaiter() {
        Note("condition:wait");
        co_await WaitUntil([this] { return flag; });
        Note("condition:resumed");
    }
    Routine EndOfFrameWaiter() {
        Note("endOfFrame:wait");
        co_await WaitForEndOfFrame();
        Note("endOfFrame:resumed");
        co_await WaitForEndOfFrame();  // begun during the end-of-frame pass: the next frame's end
        Note("endOfFrame:again");
        // Destruction is deferred: OnDisable and OnDestroy are logged only after the services'
        // end-of-frame hook, and the third frame then holds service lines alone.
        Destroy(gameObject());
    }
    Routine FixedWaiter() {
        Note("fixed:wait");
        // Start runs before the frame's fixed step, so this resumes in the first frame, right
        // after the physics service has stepped.
        co_await WaitForFixedUpdate();
        Note("fixed:resumed");
    }
};

TEST(FrameOrder, OneObjectThroughTwoFrames) {
    CallLog log;
    test::TestWorld world(0.02);  // one fixed step per frame
    world.engine().Service<ServiceProbe>().log = &log;
    auto& obj = GameObject::Create("probe");
    obj.AddComponent<OrderProbe>(log, "probe");
    log.push_back("-- frame 1");
    world.Step();
    log.push_back("-- frame 2");
    world.Step();
    log.push_back("-- frame 3");
    world.Step();

    const CallLog expected = {
        "probe:Awake",
        "probe:OnEnable",
        "-- frame 1",
        "service:input",
        "probe:Start",
        "frame:wait",
        "seconds:wait",
        "condition:wait",
        "endOfFrame:wait",
        "fixed:wait",
        "probe:posted",
        "probe:FixedUpdate",
        "service:physics",
        "fixed:resumed",
        "probe:Update",
        "probe:LateUpdate",
        "service:render",
        "endOfFrame:resumed",
        "service:endOfFrame",
        "-- frame 2",
        "service:input",
        "probe:FixedUpdate",
        "service:physics",
        "probe:Update",
        "frame:resumed",
        "seconds:resumed",
        "condition:resumed",
        "probe:Invoke",
        "probe:LateUpdate",
        "service:render",
        "endOfFrame:again",
        "service:endOfFrame",
        "probe:OnDisable",
        "probe:OnDestroy",
        "-- frame 3",
        "service:input",
        "service:physics",
        "service:render",
        "service:endOfFrame",
    };
    // Routines note with their own prefix: make the expectation read the same way.
    CallLog actual;
    for (auto& line : log) {
        const std::string prefix = "probe:";
        // A second colon after the prefix marks a routine's note: "probe:frame:wait" becomes
        // "frame:wait", while "probe:Start" has no further colon and stays whole.
        bool routineLine = line.rfind(prefix, 0) == 0 && line.find(':', prefix.size()) != std::string::npos;
        actual.push_back(routineLine ? line.substr(prefix.size()) : line);
    }
    EXPECT_EQ(actual, expected);
}

// Awake and OnEnable run as a pair per object, in creation order with parent b ahead of its child
// c, and all three pairs come before the first Start.
TEST(FrameOrder, SceneWakesEverythingBeforeAnyStart) {
    CallLog log;
    test::TestWorld world;
    SceneManager::Register(1, "Two", [&log](Scene&) {
        GameObject::Create("a").AddComponent<test::LifecycleRecorder>(log, "a");
        auto& b = GameObject::Create("b");
        b.AddComponent<test::LifecycleRecorder>(log, "b");
        GameObject::Create("c", &b.transform()).AddComponent<test::LifecycleRecorder>(log, "c");
    });
    ASSERT_TRUE(world.LoadScene("Two"));
    world.Step();
    const CallLog expected = {"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable",
                              "a:Start", "b:Start",    "c:Start", "a:Update"};
    // Only the start of the log is compared, since the step goes on logging after a's Update; the
    // size check keeps the iterator range below within bounds.
    ASSERT_GE(log.size(), expected.size());
    EXPECT_EQ(CallLog(log.begin(), log.begin() + expected.size()), expected);
}

}  // namespace
}  // namespace eng
