// Every scene of the game runs headless for a few hundred frames, autoplaying, and logs no error or
// warning beyond the short reviewed list below.
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PrefStore.h"
#include "game/scenes/GameScenes.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// Lines the game logs at warning or error level on purpose (progress notes), reviewed one by one.
constexpr std::string_view kReviewed[] = {
    "Launch called",
};

bool Reviewed(const std::string& line) {
    for (auto fragment : kReviewed)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

TEST(SceneSmoke, EverySceneRunsCleanlyForFiveHundredFrames) {
    const auto dataDir = std::filesystem::path(::testing::TempDir()) / "scene-smoke";
    std::filesystem::create_directories(dataDir);
    eng::DataDirectory::Set(dataDir.string());
    SetAutoplay(true);
    std::vector<eng::SceneManager::RegisteredScene> scenes;
    {
        eng::test::TestWorld probe;
        RegisterGameScenes();
        scenes = eng::SceneManager::GetRegisteredScenes();
    }
    ASSERT_FALSE(scenes.empty());
    for (const auto& scene : scenes) {
        SCOPED_TRACE(scene.name);
        eng::Prefs::UseMemory();
        eng::LogCapture log;
        {
            eng::test::TestWorld world(1.0 / 60.0, 7);
            RegisterGameScenes();
            ASSERT_TRUE(world.LoadScene(scene.buildIndex));
            world.Step(500);
        }
        for (const auto& line : log.lines())
            if (line.level != eng::LogLevel::Info && !Reviewed(line.text))
                ADD_FAILURE() << (line.level == eng::LogLevel::Error ? "error: " : "warning: ") << line.text;
    }
    SetAutoplay(false);
}

}  // namespace
}  // namespace game
