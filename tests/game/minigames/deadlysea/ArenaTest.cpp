// The arena's bounds and followers: side walls fitted to the screen's shape, the shadow's fade,
// a follower resting near its target.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "game/minigames/deadlysea/ArenaFollowers.h"
#include "game/minigames/deadlysea/Shadow.h"
#include "game/scenes/DuveroVevScene.h"
#include "tests/game/minigames/deadlysea/SeaScene.h"
#include "tools/scenes/TestWorld.h"

namespace sea_test {
namespace {

struct ScreenCase {
    const char* name;
    int width, height;
    float inward;  // how far each side wall moves in
};
class WallsFit : public ::testing::TestWithParam<ScreenCase> {};
TEST_P(WallsFit, SideWallsMoveInOnNarrowScreens) {
    const ScreenCase& c = GetParam();
    const int w = eng::Screen::width, h = eng::Screen::height;
    {
        SeaScene scene;
        eng::Screen::width = c.width;  // the shape the walls are fitted to when they start
        eng::Screen::height = c.height;
        scene.world().Step(2);
        const float authored = game::DuveroVevScene::kHalfWidth + 1.0f;  // wall centre: 2 units thick
        EXPECT_NEAR(eng::GameObject::Find("Right")->transform().localPosition().x, authored - c.inward, 1e-3f);
        EXPECT_NEAR(eng::GameObject::Find("Left")->transform().localPosition().x, -(authored - c.inward), 1e-3f);
        EXPECT_NEAR(eng::GameObject::Find("Top")->transform().localPosition().x, 0.0f, 1e-4f);
    }
    eng::Screen::width = w;
    eng::Screen::height = h;
}
INSTANTIATE_TEST_SUITE_P(Screens, WallsFit,
                         ::testing::Values(ScreenCase{"Portrait9x16", 1080, 1920, 1.0f / 0.5625f - 0.75f},
                                           ScreenCase{"Tall9x19_5", 1080, 2340, 2340.0f / 1080.0f - 0.75f},
                                           ScreenCase{"Tablet3x4", 1536, 2048, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ArenaFollowers, ShadowFadesWithItsCastersHeight) {
    game::Shadow s;
    for (auto [height, alpha] : {std::pair{0.0f, 0.4f}, {2.5f, 0.2f}, {5.0f, 0.0f}, {9.0f, 0.0f}})
        EXPECT_NEAR(s.AlphaAt(height), alpha, 1e-5f) << height;
}

TEST(ArenaFollowers, AFollowerWithinOneUnitRestsAndOneFartherDrifts) {
    eng::test::TestWorld world;
    eng::GameObject& target = eng::GameObject::Create("Target");
    eng::GameObject& near = eng::GameObject::Create("Near");
    eng::GameObject& far = eng::GameObject::Create("Far");
    near.transform().SetPosition({0.8f, 0.0f, 0.0f});
    far.transform().SetPosition({3.0f, 0.0f, 0.0f});
    for (eng::GameObject* go : {&near, &far}) go->AddComponent<game::FollowPlayer>().root = &target.transform();
    world.Step(10);
    EXPECT_FLOAT_EQ(near.transform().position().x, 0.8f);
    EXPECT_LT(far.transform().position().x, 3.0f);
    EXPECT_GT(far.transform().position().x, 2.0f);  // a fraction of the way per frame, not a jump
}

}  // namespace
}  // namespace sea_test
