// Rozeri Zirod's framing on phone and tablet shapes: both walls and the front line on screen, the
// front boards closing the picture's foot (no strip of bare grass under them), and a contestant
// pressed against the roof by repeated taps still clear of the HUD's top bar, its marker too, with
// the figures larger than the old fixed camera drew them (a 1.9-unit figure: about 166 px at 9:16).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/soccer/PlayerController.h"
#include "game/scenes/RozeriZirodArena.h"
#include "game/scenes/RozeriZirodFraming.h"
#include "tests/game/minigames/soccer/SoccerScene.h"

namespace soccer_test {
namespace {

using game::RozeriZirodArena;

// A HUD element's rectangle on the screen, pixels from the bottom-left corner.
struct ScreenBox {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

ScreenBox BoxOf(const eng::GameObject& object) {
    const eng::RectTransform& rt = eng::RectTransform::Of(const_cast<eng::GameObject&>(object));
    rt.SyncChain();
    glm::vec3 c[4];
    rt.GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// The HUD's pieces at the top of the screen the play must stay under: the quit button and the
// wallet's chips (the lowest of the header's rows).
std::vector<std::pair<std::string, ScreenBox>> HeaderBoxes() {
    std::vector<std::pair<std::string, ScreenBox>> out;
    if (const eng::GameObject* quit = eng::GameObject::Find("QuitButton")) out.emplace_back("quit button", BoxOf(*quit));
    if (const eng::GameObject* wallet = eng::GameObject::Find("Wallet"))
        for (const auto& child : wallet->children())
            if (child->name == "Chip") out.emplace_back("wallet chip", BoxOf(*child));
    return out;
}

struct ShapeCase {
    const char* name;
    int width, height;
    eng::Rect safe;
    float minFigurePixels;  // a 1.9-unit figure at the play plane, screen pixels
};

// Bare grass allowed under the front boards at the picture's foot, screen pixels.
constexpr float kMaxGrassUnderBoards = 8.0f;

TEST(RozeriZirodFraming, EveryJumpAndItsMarkerStayUnderTheHudWithBothWallsAndTheBoardsFramingThePicture) {
    const ShapeCase cases[] = {
        {"9:16", 1080, 1920, {0, 0, 1080, 1920}, 165.0f},  // the old fixed camera: 147
        {"9:19.5 with a notch", 886, 1920, {0, 34, 886, 1920 - 34 - 100}, 135.0f},
        {"9:19.5", 1080, 2340, {0, 0, 1080, 2340}, 165.0f},
        // The height of a short screen also keeps the marker at the roof under the header: the
        // old fixed camera's 9:16 figure on a 1440-pixel-high screen would be 110.
        {"3:4", 1080, 1440, {0, 0, 1080, 1440}, 112.0f},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SoccerScene scene;
        // The screen is set after the world is made (a new engine starts from the default screen);
        // the framing follows it on the next frame.
        eng::Screen::SetSize(c.width, c.height);
        eng::Screen::safeArea = c.safe;
        eng::GameObject* rig = eng::GameObject::Find("CameraRig");
        ASSERT_TRUE(rig);
        auto* framing = rig->GetComponent<game::RozeriZirodFraming>();
        ASSERT_TRUE(framing && framing->camera);
        ASSERT_TRUE(scene.StartPlay());
        scene.FreezeOpponent();
        const float Z = RozeriZirodArena::kPlayPlaneZ;
        const float top = framing->FreeTop();
        // The walls' inner faces at the ground and at the roof, and the front line.
        for (float x : {-RozeriZirodArena::kHalfWidth, RozeriZirodArena::kRightWallX})
            for (float y : {0.0f, RozeriZirodArena::kCeiling}) {
                const glm::vec3 v = framing->Viewport({x, y, Z});
                EXPECT_GT(v.x, 0.0f) << x << ", " << y;
                EXPECT_LT(v.x, 1.0f) << x << ", " << y;
                EXPECT_LT(v.y, top) << x << ", " << y;
            }
        EXPECT_GT(framing->Viewport({0.0f, 0.0f, -3.0f}).y, 0.0f);
        // The picture's foot is the front boards: at most a sliver of grass shows under them.
        const float boardsFoot = framing->Viewport({0.0f, 0.0f, RozeriZirodArena::kFrontBoardsZ -
                                                                     0.5f * RozeriZirodArena::kFrontBoardDepth}).y *
                                 static_cast<float>(c.height);
        EXPECT_LE(boardsFoot, kMaxGrassUnderBoards) << "px of grass under the front boards";
        // Tapping again and again carries the player up to the roof: its head stays under the bar,
        // and the marker over it stays clear of the quit button and the wallet's chips.
        const auto header = HeaderBoxes();
        ASSERT_EQ(header.size(), 3u);
        const eng::GameObject* marker = eng::GameObject::Find("ArrowPointer");
        ASSERT_TRUE(marker);
        float headerBottom = 1e9f;
        for (const auto& [what, box] : header) headerBottom = std::min(headerBottom, box.bottom);
        float highest = 0.0f, markerTop = -1e9f;
        for (int f = 0; f < 150; ++f) {
            if (f % 18 == 0 && f < 72) scene.player->Jump(-1);  // four taps 0.3 s apart
            scene.world().Step(1);
            // The body's centre; the head's top (with a hat) is at most 2 units above it.
            const glm::vec3 p = scene.player->transform().position();
            highest = std::max(highest, p.y);
            EXPECT_LT(framing->Viewport(p + glm::vec3(0.0f, 2.0f, 0.0f)).y, top);
            EXPECT_GT(framing->Viewport(p - glm::vec3(0.5f, 0.0f, 0.0f)).x, 0.0f);
            ASSERT_TRUE(marker->activeInHierarchy());
            const ScreenBox arrow = BoxOf(*marker);
            markerTop = std::max(markerTop, arrow.top);
            for (const auto& [what, box] : header)
                EXPECT_FALSE(arrow.Overlaps(box)) << "the marker overlaps the " << what << " by "
                                                  << arrow.top - box.bottom << " px at frame " << f;
        }
        EXPECT_GT(highest, RozeriZirodArena::kCeiling - 2.5f);  // it did reach the roof
        // Wherever the player is across the pitch, its marker at the roof stays under the header.
        EXPECT_LE(markerTop, headerBottom) << "px over the header's lowest row";
        // The figures are drawn larger than before.
        const glm::vec3 feet = framing->Viewport({0.0f, 0.0f, Z}), crown = framing->Viewport({0.0f, 1.9f, Z});
        EXPECT_GT((crown.y - feet.y) * static_cast<float>(c.height), c.minFigurePixels);
    }
    eng::Screen::SetSize(1080, 1920);
}

TEST(RozeriZirodFraming, OneJumpFromTheGroundPeaksWellUnderTheRoof) {
    SoccerScene scene;
    ASSERT_TRUE(scene.StartPlay());
    scene.FreezeOpponent();
    scene.world().StepSeconds(0.5);
    const float start = scene.player->transform().position().y;
    scene.player->Jump(1);
    float peak = start;
    for (int f = 0; f < 90; ++f) {
        scene.world().Step(1);
        peak = std::max(peak, scene.player->transform().position().y);
    }
    EXPECT_GT(peak - start, 4.0f);  // a real jump
    // Head and hat (2 units over the body's centre) and some room to spare under the roof.
    EXPECT_LT(peak + 2.0f, RozeriZirodArena::kCeiling - 1.0f);
}

}  // namespace
}  // namespace soccer_test
