// Objects, components and their life cycle; Ref, Event, transforms, pause, posting, randomness.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "tests/support/Recorder.h"
#include "tools/scenes/TestWorld.h"

namespace eng {
namespace {

using test::CallLog;
using test::LifecycleRecorder;

// The tests build small scenes in a TestWorld, step frames by hand and check what came of it.
// LifecycleRecorder components append one "label:Call" string per callback to the shared log, so
// one list comparison checks which calls ran, how often and in what order. Other tests read state
// back through refs, transforms and version numbers instead. Creating and activating objects
// writes to the log at once, so a test that looks at a later phase clears the log first. The Event
// and RandomStream tests need no world and stand outside the fixture.
struct ObjectFixture : ::testing::Test {
    CallLog log;  // declared first: the world's teardown still writes to it
    test::TestWorld world;
};

TEST_F(ObjectFixture, AnObjectCreatedInactiveWakesAtItsFirstActivation) {
    auto& obj = GameObject::CreateInactive("late");
    obj.AddComponent<LifecycleRecorder>(log, "late");
    world.Step(2);
    EXPECT_TRUE(log.empty());
    obj.SetActive(true);
    // No Step lies between SetActive and this check: both calls run inside SetActive, while Start
    // waits for the next frame.
    EXPECT_EQ(log, (CallLog{"late:Awake", "late:OnEnable"}));
    world.Step();
    // Index 2 and not back(), because the update calls of the same frame follow Start.
    EXPECT_EQ(log[2], "late:Start");
    obj.SetActive(false);
    obj.SetActive(true);  // Awake never again
    EXPECT_EQ(log.back(), "late:OnEnable");
    EXPECT_EQ(std::count(log.begin(), log.end(), "late:Awake"), 1);
}

// Awake depends on the object being active, and everything after it on the component being enabled
// too.
TEST_F(ObjectFixture, ADisabledComponentAwakesButGetsNoEnableOrUpdate) {
    auto& obj = GameObject::CreateInactive("o");
    auto& rec = obj.AddComponent<LifecycleRecorder>(log, "r");
    rec.SetEnabled(false);
    obj.SetActive(true);
    world.Step(2);
    EXPECT_EQ(log, CallLog{"r:Awake"});
    rec.SetEnabled(true);
    world.Step();
    // OnEnable comes from SetEnabled itself, the rest from the one Step in their order within a
    // frame. The exact list also needs the default frame length to give this third frame exactly
    // one fixed step.
    EXPECT_EQ(log, (CallLog{"r:Awake", "r:OnEnable", "r:Start", "r:FixedUpdate", "r:Update", "r:LateUpdate"}));
}

TEST_F(ObjectFixture, DestroyRunsOnDisableThenOnDestroyAtTheEndOfTheFrameChildrenToo) {
    auto& parent = GameObject::Create("p");
    parent.AddComponent<LifecycleRecorder>(log, "p");
    auto& child = GameObject::Create("c", &parent.transform());
    child.AddComponent<LifecycleRecorder>(log, "c");
    auto& inactiveChild = GameObject::CreateInactive("i", &parent.transform());
    inactiveChild.AddComponent<LifecycleRecorder>(log, "i");  // never woke: no calls
    Ref<GameObject> ref(child);
    world.Step();
    // Drops the wake-up and first-frame calls, so only what follows Destroy is left to compare.
    log.clear();
    Destroy(parent);
    EXPECT_TRUE(ref);  // alive until the end of the frame
    // The mark spreads down to children inside the Destroy call, before any frame runs.
    EXPECT_TRUE(child.isDestroying());
    world.Step();
    EXPECT_FALSE(ref);
    // Only the last four entries count, since the objects still live through this frame and may
    // log updates first. They show two passes over the tree: every OnDisable, parent first, and
    // only then every OnDestroy.
    const CallLog tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (CallLog{"p:OnDisable", "c:OnDisable", "p:OnDestroy", "c:OnDestroy"}));
}

TEST_F(ObjectFixture, DestroyWithADelayWaitsScaledSeconds) {
    auto& obj = GameObject::Create("o");
    Ref<GameObject> ref(obj);
    Destroy(obj, 0.5f);
    // 0.45 s is short of the 0.5 s delay and the next step brings the total to 0.55 s. The margin
    // on both sides keeps frame rounding from deciding the result.
    world.StepSeconds(0.45);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.1);
    EXPECT_FALSE(ref);
}

class Manager : public Component {
public:
    // Static, so it outlasts each world. It has to read as empty once its target is destroyed, or
    // the first Manager of a later world would find it set and switch itself off.
    static inline Ref<Manager> instance;
    void Awake() override {
        if (instance) {
            SetEnabled(false);  // a second one gives way to the first
            return;
        }
        instance = this;
    }
};

TEST_F(ObjectFixture, RefsAndInstanceFieldsClearWhenTheirTargetIsDestroyed) {
    auto& first = GameObject::Create("m1").AddComponent<Manager>();
    auto& second = GameObject::Create("m2").AddComponent<Manager>();
    EXPECT_EQ(Manager::instance.get(), &first);
    EXPECT_FALSE(second.enabled());
    // A second ref to the same component through its base type: it must clear along with the typed
    // one.
    Ref<Component> asBase(first);
    // Destroys the owning object, not the component. Nobody assigns to either ref, so they can
    // only become empty by following their target.
    Destroy(first.gameObject());
    world.Step();
    EXPECT_FALSE(Manager::instance);
    EXPECT_FALSE(asBase);
    EXPECT_EQ(asBase.get(), nullptr);
}

TEST(Event, UnsubscribingDuringARaiseIsSafe) {
    Event<int> e;
    CallLog log;
    // Declared ahead of the listeners because the lambdas capture them by reference and reset them
    // from inside a raise.
    Subscription b, self;
    e.AddListener([&](int v) {
        log.push_back("a" + std::to_string(v));
        b.Reset();  // b comes later in this raise: it is skipped
        // Added while the raise is under way, so it is first called in the next one: raise 1 logs
        // no "late1".
        e.AddListener([&](int w) { log.push_back("late" + std::to_string(w)); });
    });
    b = e.Subscribe([&](int v) { log.push_back("b" + std::to_string(v)); });
    self = e.Subscribe([&](int v) {
        log.push_back("self" + std::to_string(v));
        self.Reset();
    });
    e.Invoke(1);
    EXPECT_EQ(log, (CallLog{"a1", "self1"}));
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, (CallLog{"a2", "late2"}));  // one late listener from raise 1; raise 2 adds another
    // The first listener plus the two late ones added by raises 1 and 2; b and self are gone.
    EXPECT_EQ(e.listenerCount(), 3u);
}

TEST_F(ObjectFixture, GetComponentsInChildrenIsDepthFirstInChildOrder) {
    auto& root = GameObject::Create("root");
    auto& a = GameObject::Create("a", &root.transform());
    // Recorders are added in the order a1, b, a, root, unlike the expected root, a, a1, b, so a
    // search that returned creation order would fail.
    GameObject::Create("a1", &a.transform()).AddComponent<LifecycleRecorder>(log, "a1");
    auto& b = GameObject::CreateInactive("b", &root.transform());
    b.AddComponent<LifecycleRecorder>(log, "b");
    a.AddComponent<LifecycleRecorder>(log, "a");
    root.AddComponent<LifecycleRecorder>(log, "root");
    auto labels = [](const std::vector<LifecycleRecorder*>& list) {
        std::vector<std::string> out;
        for (auto* r : list) out.push_back(r->label());
        return out;
    };
    EXPECT_EQ(labels(root.GetComponentsInChildren<LifecycleRecorder>()), (std::vector<std::string>{"root", "a", "a1"}));
    EXPECT_EQ(labels(root.GetComponentsInChildren<LifecycleRecorder>(true)),
              (std::vector<std::string>{"root", "a", "a1", "b"}));
    // The path is relative to the transform it is called on and leaves out its name, whereas
    // GameObject::Find below starts with the root's name.
    auto* a1 = root.transform().Find("a/a1");
    ASSERT_NE(a1, nullptr);
    // The search begins at the object itself, so it finds a1's own recorder and not the one on its
    // parent a.
    EXPECT_EQ(a1->GetComponentInParent<LifecycleRecorder>()->label(), "a1");
    EXPECT_EQ(&a1->root(), &root.transform());
    EXPECT_EQ(GameObject::Find("root/a/a1"), &a1->gameObject());
    EXPECT_EQ(GameObject::Find("b"), nullptr);  // inactive objects are not found
}

// Compares each component with an absolute tolerance of 1e-4, as rotations leave small rounding
// errors that exact equality would reject.
bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(ObjectFixture, TransformsComposeThroughTheHierarchy) {
    auto& parent = GameObject::Create("p");
    parent.transform().SetPosition({1, 2, 3});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = GameObject::Create("c", &parent.transform());
    // Scale, then rotation, then translation: (1,0,0) becomes (2,0,0), then (0,0,-2), and adding
    // (1,2,3) gives (1,2,1).
    child.transform().SetLocalPosition({1, 0, 0});
    // +X of a parent turned 90 degrees about Y points along -Z; scaled by 2.
    EXPECT_TRUE(Near(child.transform().position(), {1, 2, 1}));
    // A direction has unit length, so the parent's scale of 2 does not show here.
    EXPECT_TRUE(Near(child.transform().right(), {0, 0, -1}));
    EXPECT_TRUE(Near(parent.transform().eulerAngles(), {0, 90, 0}));
    // Re-parenting keeps the world pose when asked to.
    child.transform().SetParent(nullptr, true);
    EXPECT_TRUE(Near(child.transform().position(), {1, 2, 1}));
    // With no parent left to supply it, the factor 2 has to move into the child's own scale for
    // the world pose to hold.
    EXPECT_TRUE(Near(child.transform().localScale(), {2, 2, 2}));
    const uint64_t before = child.transform().version();
    // The opposite case: false keeps the local values, so the world pose changes and the version
    // must grow.
    child.transform().SetParent(&parent.transform(), false);
    EXPECT_GT(child.transform().version(), before);
    EXPECT_TRUE(Near(child.transform().InverseTransformPoint(child.transform().position()), {0, 0, 0}));
    parent.transform().SetPosition({0, 0, 0});
    EXPECT_TRUE(Near(child.transform().position(), parent.transform().TransformPoint(child.transform().localPosition())));
}

// Switched-off objects are left out of the parents' matrix walks, and a walk stops at a matrix
// already dropped: poses must still follow every ancestor's write, on and off.
TEST_F(ObjectFixture, PosesAndVersionsFollowAncestorsThroughSwitchedOffObjects) {
    auto& root = GameObject::Create("root");
    auto& off = GameObject::Create("off", &root.transform());
    auto& leaf = GameObject::Create("leaf", &off.transform());
    leaf.transform().SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(Near(leaf.transform().position(), {0, 1, 0}));  // cached
    off.SetActive(false);
    // Read after the switch-off, so the growth checked below comes from the root's write alone.
    const uint64_t v0 = leaf.transform().version();
    root.transform().SetPosition({5, 0, 0});
    EXPECT_TRUE(Near(leaf.transform().position(), {5, 1, 0}));  // read while off
    // The read just above cached the pose at x = 5 while off was inactive. This write must still
    // outdate it.
    root.transform().SetPosition({7, 0, 0});
    const uint64_t v1 = leaf.transform().version();
    EXPECT_GT(v1, v0);
    off.SetActive(true);
    // Activation alone must raise the version: a user of the pose that saw v1 would otherwise take
    // its copy for current.
    EXPECT_GT(leaf.transform().version(), v1);
    EXPECT_TRUE(Near(leaf.transform().position(), {7, 1, 0}));
    // Two writes with no read between: the second walk stops early, the version still grows.
    const uint64_t v2 = leaf.transform().version();
    root.transform().SetPosition({8, 0, 0});
    const uint64_t v3 = leaf.transform().version();
    root.transform().SetPosition({9, 0, 0});
    EXPECT_GT(v3, v2);
    EXPECT_GT(leaf.transform().version(), v3);
    EXPECT_TRUE(Near(leaf.transform().position(), {9, 1, 0}));
    // Moved under a parent with fewer writes behind it, the version still grows.
    auto& fresh = GameObject::Create("fresh");
    // fresh has had no writes at all, so a version built only from the current ancestors' writes
    // would drop here.
    const uint64_t v4 = leaf.transform().version();
    leaf.transform().SetParent(&fresh.transform(), false);
    EXPECT_GT(leaf.transform().version(), v4);
    EXPECT_TRUE(Near(leaf.transform().position(), {0, 1, 0}));
}

// A component switched off after it woke but before its Start gets the Start only once it is on again.
TEST_F(ObjectFixture, AStartWaitsForAnObjectSwitchedOffBeforeIt) {
    auto& obj = GameObject::Create("o");
    obj.AddComponent<LifecycleRecorder>(log, "r");
    // No frame has run yet, so the component is awake and enabled but its Start is still pending.
    obj.SetActive(false);
    world.Step(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Start"), 0);
    obj.SetActive(true);
    world.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Start"), 1);
    // Once Start has run, a further off and on does not bring it back: the count stays 1.
    obj.SetActive(false);
    obj.SetActive(true);
    world.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Start"), 1);
}

TEST(Transform, EulerAnglesRoundTrip) {
    test::TestWorld world;
    auto& t = GameObject::Create("t").transform();
    // Near compares the numbers and not the orientation, so an equivalent triple would fail. The
    // 200 and 300 show that angles above 180 come back as they were given, not as negative ones.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(45, 200, 300), glm::vec3(80, 10, 5), glm::vec3(0, 0, 90)}) {
        t.SetEulerAngles(e);
        EXPECT_TRUE(Near(t.eulerAngles(), e)) << e.x << " " << e.y << " " << e.z;
    }
}

TEST_F(ObjectFixture, ApplicationPauseReachesActiveObjectsOnly) {
    GameObject::Create("on").AddComponent<LifecycleRecorder>(log, "on");
    GameObject::CreateInactive("off").AddComponent<LifecycleRecorder>(log, "off");
    // Removes the Awake and OnEnable of "on"; the pause calls then arrive without any Step.
    log.clear();
    world.engine().SetApplicationPaused(true);
    world.engine().SetApplicationPaused(false);
    EXPECT_EQ(log, (CallLog{"on:Pause", "on:Resume"}));
}

TEST_F(ObjectFixture, WorkPostedFromAnotherThreadRunsOnTheMainThreadNextFrame) {
    const auto mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] { MainThread::Post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the work is queued before the Step, and that an early run on the
    // worker would already show in ranOn.
    worker.join();
    // A default id stands for no thread: posting alone ran nothing.
    EXPECT_EQ(ranOn, std::thread::id());
    world.Step();
    EXPECT_EQ(ranOn, mainId);
}

TEST(RandomStream, RangesAndStreams) {
    RandomStream r(42);
    bool sawMin = false, sawTop = false;
    for (int i = 0; i < 10000; ++i) {
        // The integer form leaves out its upper bound, so 6 is the highest draw. The float form
        // below may return both ends.
        int v = r.Range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawMin |= v == 3;
        sawTop |= v == 6;
        float f = r.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(glm::length(r.insideUnitSphere()), 1.0f);
    }
    EXPECT_TRUE(sawMin && sawTop);
    // An empty or reversed range returns its first argument; the bounds are not swapped.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    // Same seed, same sequence; cosmetic draws never move the gameplay stream.
    Random::InitState(7);
    const int a = Random::Range(0, 1000000);
    Random::InitState(7);
    // If these 50 draws came from the gameplay stream, the next Range would return its 51st value
    // after the seed, not its first.
    for (int i = 0; i < 50; ++i) Random::cosmetic().value();
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

}  // namespace
}  // namespace eng
