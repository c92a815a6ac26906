// A round reloads its mini-game's scene: the second load of a scene finds everything it draws and
// builds in the run's caches (UI art, character part meshes) and makes none of it again.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/art/ArtCache.h"
#include "game/characters/PartFactory.h"
#include "game/scenes/DudurEdeZadirScene.h"
#include "game/scenes/DuveroVevScene.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RozeriZirodScene.h"
#include "game/scenes/VurizoDorozScene.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

TEST(SceneReloadCache, ASecondLoadOfEachMiniGameDrawsAndBuildsNothingNew) {
    const auto dataDir = std::filesystem::path(::testing::TempDir()) / "scene-reload-cache";
    std::filesystem::create_directories(dataDir);
    eng::DataDirectory::Set(dataDir.string());
    SetAutoplay(true);
    for (int scene : {RozeriZirodScene::kBuildIndex, VurizoDorozScene::kBuildIndex, DuveroVevScene::kBuildIndex,
                      DudurEdeZadirScene::kBuildIndex}) {
        SCOPED_TRACE(scene);
        eng::Prefs::UseMemory();
        eng::test::TestWorld world(1.0 / 60.0, 7);
        RegisterGameScenes();
        ASSERT_TRUE(world.LoadScene(scene));
        world.Step(3);
        const auto art = eng::art::ArtCache::stats();
        const int meshes = PartFactory::MeshesBuilt();
        EXPECT_GT(art.shared + art.drawn + art.fromDisk, 0) << "the scene asked the art cache for nothing";

        ASSERT_TRUE(world.LoadScene(scene));  // as the round's end asks for it
        world.Step(3);
        const auto again = eng::art::ArtCache::stats();
        EXPECT_EQ(again.drawn, art.drawn) << "UI art drawn again";
        EXPECT_EQ(again.fromDisk, art.fromDisk) << "UI art read back from the disk";
        EXPECT_GT(again.shared, art.shared);
        EXPECT_EQ(PartFactory::MeshesBuilt(), meshes) << "character part meshes built again";
    }
    SetAutoplay(false);
}

}  // namespace
}  // namespace game
