// Scenes: single and additive loads, the persistent scene, reloads, destroys before loads, prefabs.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "tests/support/Recorder.h"
#include "tools/scenes/TestWorld.h"

namespace eng {
namespace {

using test::CallLog;
using test::LifecycleRecorder;

// Registers two scenes by index and name but loads neither, so each test picks its own start
// state. The builders capture this fixture and write to its members, so a load must run while the
// fixture lives.
struct SceneFixture : ::testing::Test {
    CallLog log;  // declared first: the world's teardown still writes to it
    test::TestWorld world;
    // Counts runs of the First builder, so a rebuild shows up even though the new object has the
    // old name.
    int builds = 0;
    void SetUp() override {
        SceneManager::Register(0, "First", [this](Scene&) {
            ++builds;
            GameObject::Create("first").AddComponent<LifecycleRecorder>(log, "first");
        });
        SceneManager::Register(1, "Second", [this](Scene&) {
            GameObject::Create("second").AddComponent<LifecycleRecorder>(log, "second");
        });
    }
    bool Has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
};

TEST_F(SceneFixture, SingleLoadDestroysSceneObjectsAndKeepsPersistentOnes) {
    ASSERT_TRUE(world.LoadScene("First"));
    auto& keeper = GameObject::Create("keeper");
    keeper.AddComponent<LifecycleRecorder>(log, "keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> first(GameObject::Find("first"));
    // This step lets pending start-up calls run before the log is cleared, so the lines checked
    // below come from the load.
    world.Step();
    log.clear();
    SceneManager::LoadScene(1);
    EXPECT_TRUE(first);  // applied at the end of the frame
    world.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(Has("first:OnDisable"));
    EXPECT_TRUE(Has("first:OnDestroy"));
    EXPECT_FALSE(Has("keeper:OnDisable"));
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
}

TEST_F(SceneFixture, AnObjectDestroyedInTheFrameOfALoadIsGoneBeforeTheNewScenesAwake) {
    ASSERT_TRUE(world.LoadScene("First"));
    auto& doomed = GameObject::Create("doomed");
    doomed.AddComponent<LifecycleRecorder>(log, "doomed");
    DontDestroyOnLoad(doomed);  // a load alone would keep it: only the destroy removes it
    world.Step();
    log.clear();
    // Both requests wait for the same step, so their order in the log shows which one the engine
    // carried out first.
    Destroy(doomed);
    SceneManager::LoadScene("Second");
    world.Step();
    const auto destroyed = std::find(log.begin(), log.end(), "doomed:OnDestroy");
    const auto awake = std::find(log.begin(), log.end(), "second:Awake");
    // find gives end for a missing line, and a missing Awake would then pass the position check
    // below; both lines must exist first.
    ASSERT_NE(destroyed, log.end());
    ASSERT_NE(awake, log.end());
    EXPECT_LT(destroyed, awake);
}

TEST_F(SceneFixture, AdditiveLoadsKeepTheFirstScene) {
    ASSERT_TRUE(world.LoadScene("First"));
    SceneManager::LoadScene("Second", LoadSceneMode::Additive);
    world.Step();
    EXPECT_NE(GameObject::Find("first"), nullptr);
    EXPECT_NE(GameObject::Find("second"), nullptr);
    // Second is loaded, yet the active scene is still First: an additive load does not move it.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
}

TEST_F(SceneFixture, ReloadingTheActiveSceneByNameRebuildsIt) {
    ASSERT_TRUE(world.LoadScene("First"));
    Ref<GameObject> old(GameObject::Find("first"));
    // The name is taken from the scene that this very load replaces, and the load itself waits
    // until the step.
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
    world.Step();
    EXPECT_FALSE(old);
    EXPECT_NE(GameObject::Find("first"), nullptr);
    EXPECT_EQ(builds, 2);
}

TEST_F(SceneFixture, AsyncLoadIsDoneOnceBuilt) {
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    world.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(GameObject::Find("second"), nullptr);
}

TEST_F(SceneFixture, UnknownScenesAreLoggedAndChangeNothing) {
    ASSERT_TRUE(world.LoadScene("First"));
    LogCapture capture;
    SceneManager::LoadScene(42);
    SceneManager::LoadScene("Nowhere");
    // An unknown scene gives no operation object, so callers must test the result before reading
    // isDone.
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    world.Step();
    // One error for each request: index 42, the name, and the async load by name.
    EXPECT_EQ(capture.Count(LogLevel::Error), 3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "First");
    EXPECT_NE(GameObject::Find("first"), nullptr);
}

// No Step runs here, so the calls in the log happened inside Instantiate. Components added by the
// builder stay quiet until it returns, which puts built first; then the parent wakes and is
// enabled before its child.
TEST_F(SceneFixture, InstantiateReturnsAfterAwakeAndOnEnable) {
    Prefab prefab{"Candy", [this](Transform* parent) -> GameObject& {
                      auto& root = GameObject::Create("candy", parent);
                      root.AddComponent<LifecycleRecorder>(log, "candy");
                      GameObject::Create("wrapper", &root.transform()).AddComponent<LifecycleRecorder>(log, "wrapper");
                      log.push_back("built");
                      return root;
                  }};
    // glm::quat takes w first, so 1, 0, 0, 0 is no rotation.
    auto& obj = Instantiate(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(log, (CallLog{"built", "candy:Awake", "candy:OnEnable", "wrapper:Awake", "wrapper:OnEnable"}));
    EXPECT_EQ(obj.transform().position(), glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace eng
