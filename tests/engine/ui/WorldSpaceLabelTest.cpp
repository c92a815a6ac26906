// World-space labels: a name board follows a 3D point through the camera.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/WorldSpaceLabel.h"
#include "tests/engine/ui/UibFixture.h"

namespace eng {
namespace {

// Checks that a board's centre on screen lands where the camera projects the target's position
// plus the label's world offset. The constructor wires camera, target and content into the label.
// Each test then moves the target or sets an offset, and must step the world before it reads the
// board's position or the content's active flag.
struct WorldSpaceLabelTest : test::UibFixture {
    Camera* camera = nullptr;
    GameObject* character = nullptr;
    RectTransform* board = nullptr;
    WorldSpaceLabel* label = nullptr;

    WorldSpaceLabelTest() {
        GameObject& cam = GameObject::Create("Main Camera");
        cam.transform().SetPosition({0, 0, -10});  // looking along +Z at the origin
        camera = &cam.AddComponent<Camera>();
        character = &GameObject::Create("AI 1");
        board = &Element("NameBoard", {300, 80});
        // A child of the board, so its active flag can be read apart from the board's own.
        GameObject& content = GameObject::Create("Text", &board->transform());
        RectTransform::Of(content);
        label = &board->gameObject().AddComponent<WorldSpaceLabel>();
        label->target = &character->transform();
        label->worldOffset = {0, 1.5f, 0};
        label->camera = camera;
        label->content = &content;
    }
    glm::vec2 BoardOnScreen() { return ScreenCentre(*board); }
};

TEST_F(WorldSpaceLabelTest, TheBoardSitsWhereTheCameraSeesThePointAboveTheTarget) {
    const glm::vec3 positions[] = {{0, 0, 0}, {2, -1, 0}, {-3, 2, 5}};
    for (const glm::vec3& p : positions) {
        character->transform().SetPosition(p);
        world.Step();
        // For the target at (2, -1, 0) the projected point is (2, 0.5, 0).
        const glm::vec3 expected = camera->WorldToScreenPoint(p + glm::vec3(0, 1.5f, 0));
        const glm::vec2 got = BoardOnScreen();
        EXPECT_NEAR(got.x, expected.x, 0.5f) << p.x;
        EXPECT_NEAR(got.y, expected.y, 0.5f) << p.y;
        EXPECT_TRUE(label->isVisible());
    }
    // Straight ahead of the camera the board is centred horizontally and above the middle.
    character->transform().SetPosition({0, 0, 0});
    world.Step();
    // Half of the 1080 x 1920 screen is 540 x 960.
    EXPECT_NEAR(BoardOnScreen().x, 540.0f, 0.5f);
    EXPECT_GT(BoardOnScreen().y, 960.0f);
}

TEST_F(WorldSpaceLabelTest, AScreenOffsetAddsCanvasUnitsAndAPointBehindHidesTheContent) {
    Screen::SetSize(540, 960);  // half the pixels per canvas unit
    character->transform().SetPosition({1, 0, 0});
    world.Step();
    // Measured after the resize, so the offset is the sole difference between the two readings.
    const glm::vec2 plain = BoardOnScreen();
    label->screenOffset = {0, 40};
    world.Step();
    // 540 / 1080 gives 0.5 px per unit, so 40 units move the board 20 px.
    EXPECT_NEAR(BoardOnScreen().y - plain.y, 20.0f, 0.5f);

    character->transform().SetPosition({0, 0, -20});  // behind the camera
    world.Step();
    EXPECT_FALSE(label->isVisible());
    EXPECT_FALSE(label->content->activeSelf());
    // Back in front of the camera: hiding must not be permanent.
    character->transform().SetPosition({0, 0, 0});
    world.Step();
    EXPECT_TRUE(label->content->activeSelf());
}

}  // namespace
}  // namespace eng
