// The safe area: anchored elements inside a SafeArea move with the screen's safe area.
#include <gtest/gtest.h>

#include "engine/ui/SafeArea.h"
#include "tests/engine/ui/UibFixture.h"

namespace eng {
namespace {

struct SafeAreaTest : test::UibFixture {
    RectTransform* area = nullptr;
    RectTransform* topLeft = nullptr;  // a badge anchored to the top-left corner, 100 x 100
    RectTransform* bottom = nullptr;   // a bar anchored to the bottom edge, full width, 80 high
    SafeArea* safe = nullptr;

    SafeAreaTest() {
        area = &Element("SafeArea", {0, 0});
        area->SetAnchors({0, 0}, {1, 1});
        safe = &area->gameObject().AddComponent<SafeArea>();
        topLeft = &Element("Badge", {100, 100}, &area->transform());
        topLeft->SetAnchors({0, 1}, {0, 1});
        topLeft->SetPivot({0, 1});
        bottom = &Element("Bar", {0, 80}, &area->transform());
        bottom->SetAnchors({0, 0}, {1, 0});
        bottom->SetPivot({0.5f, 0});
    }
    // Screen pixels: bottom-left and top-right corners.
    static glm::vec4 Corners(const RectTransform& rt) {
        rt.SyncChain();
        glm::vec3 c[4];
        rt.GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    static void ExpectNear(glm::vec4 got, glm::vec4 want) {
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 0.01f) << "corner value " << i;
    }
};

TEST_F(SafeAreaTest, ElementsFollowTheSafeAreaAndItsMargin) {
    world.Step();
    ExpectNear(Corners(*topLeft), glm::vec4(0, 1820, 100, 1920));
    ExpectNear(Corners(*bottom), glm::vec4(0, 0, 1080, 80));

    // A notch of 120 px at the top and a 60 px home bar at the bottom.
    Screen::safeArea = Rect{0, 60, 1080, 1920 - 60 - 120};
    world.Step();
    ExpectNear(Corners(*topLeft), glm::vec4(0, 1700, 100, 1800));
    ExpectNear(Corners(*bottom), glm::vec4(0, 60, 1080, 140));

    // An extra margin of 48 units all round (1 unit = 1 px at 1080 wide).
    safe->margin = {48, 48, 48, 48};
    world.Step();
    ExpectNear(Corners(*topLeft), glm::vec4(48, 1652, 148, 1752));
    ExpectNear(Corners(*bottom), glm::vec4(48, 108, 1032, 188));
}

TEST_F(SafeAreaTest, ATallerHalfSizeScreenKeepsElementsInsideItsSafeArea) {
    // 540 x 1170 (9:19.5): half the pixels per unit, a taller canvas; safe area 40 px off the top.
    Screen::SetSize(540, 1170);
    Screen::safeArea = Rect{0, 0, 540, 1130};
    world.Step();
    EXPECT_EQ(canvas->size(), glm::vec2(1080, 2340));
    ExpectNear(Corners(*topLeft), glm::vec4(0, 1080, 50, 1130));
    EXPECT_EQ(safe->appliedArea().height, 2260.0f);
}

}  // namespace
}  // namespace eng
