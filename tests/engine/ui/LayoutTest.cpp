// Anchors, pivots, canvas scaling, local-position writes and screen-to-local conversion.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

using LayoutTest = test::UiFixture;

void ExpectVec(glm::vec2 actual, glm::vec2 expected, float eps = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

TEST_F(LayoutTest, AnchorsAndPivotPlaceTheRectangleInsideItsParent) {
    // Parent 400 x 200 centred on the canvas; the child's corners in world pixels follow from anchors and pivot.
    RectTransform& parent = Element("parent", {400, 200});
    struct Case {
        glm::vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        glm::vec2 expectMin, expectSize;  // in the parent's local space (origin at the parent's centre)
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25}, {100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80}, {100, 50}},            // bottom-left corner
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {90, 40}, {100, 50}},             // top-right, inset
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {-180, -90}, {360, 180}},     // stretched with margins
        {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, 30}, {0, 60}, {-200, -30}, {400, 60}},     // horizontal stretch, top pivot
    };
    for (const Case& c : cases) {
        RectTransform& rt = Element("child", {0, 0}, {0, 0}, &parent.transform());
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchored);
        ExpectVec(rt.size(), c.expectSize);
        const glm::vec2 min = glm::vec2(rt.localPosition()) + rt.rect().min();
        ExpectVec(min, c.expectMin);
        Destroy(rt.gameObject());
        world.Step();
    }
}

TEST_F(LayoutTest, ANewElementSitsOnItsAnchorsWhateverItsParentsPivot) {
    RectTransform& panel = Element("panel", {900, 500});
    panel.SetPivot({0.5f, 0});  // the panel's origin is its bottom edge
    GameObject& go = GameObject::Create("text", &panel.transform());
    RectTransform& text = go.AddComponent<RectTransform>();
    text.SetAnchors({0, 0}, {1, 1});
    text.SetSizeDelta({-80, -60});
    ExpectVec(text.anchoredPosition(), {0, 0});
    ExpectVec(glm::vec2(text.localPosition()) + text.rect().min(), {-410, 30});
}

TEST_F(LayoutTest, TheCanvasIs1080UnitsWideAndAsTallAsTheScreenShape) {
    struct Case {
        int w, h;
        float scale, canvasHeight;
    } cases[] = {
        {1080, 1920, 1.0f, 1920.0f},  // 9:16
        {540, 960, 0.5f, 1920.0f},    // 9:16 window
        {1536, 2048, 1536.0f / 1080.0f, 1440.0f},  // 3:4 tablet
        {1080, 2340, 1.0f, 2340.0f},  // 9:19.5
    };
    RectTransform& topRight = Element("chip", {100, 100});
    topRight.SetAnchors({1, 1}, {1, 1});
    topRight.SetPivot({1, 1});
    topRight.SetAnchoredPosition({-48, -48});
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        world.Step();
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(canvas->transform().localScale().x, c.scale);
        ExpectVec(canvas->size(), {1080.0f, c.canvasHeight}, 0.01f);
        // An element pinned to the top-right corner stays 48 units in from it on every shape.
        glm::vec3 corners[4];
        topRight.GetWorldCorners(corners);
        ExpectVec(glm::vec2(corners[2]), {float(c.w) - 48 * c.scale, float(c.h) - 48 * c.scale}, 0.01f);
    }
}

TEST_F(LayoutTest, LocalPositionWritesMoveTheElementAndSurviveParentResizes) {
    RectTransform& bar = Element("bar", {200, 40});
    bar.SetAnchors({0, 1}, {0, 1});  // pinned to the top-left
    bar.SetLocalPosition({-300, 500, 0});
    EXPECT_FLOAT_EQ(bar.localPosition().x, -300);
    const glm::vec2 anchored = bar.anchoredPosition();
    // A taller screen moves the top edge; the element keeps its offset from its anchor.
    Screen::SetSize(1080, 2340);
    world.Step();
    ExpectVec(bar.anchoredPosition(), anchored);
    EXPECT_NEAR(bar.localPosition().y, 500 + (2340 - 1920) / 2.0f, 1e-3f);
    // Writing through the Transform itself (as tweens do) is taken over too.
    bar.transform().SetLocalPosition({0, 0, 0});
    world.Step();
    EXPECT_FLOAT_EQ(bar.localPosition().x, 0);
    EXPECT_FLOAT_EQ(bar.localPosition().y, 0);
}

TEST_F(LayoutTest, ScreenPointsConvertIntoAnElementsLocalSpace) {
    Screen::SetSize(540, 960);  // half scale: one pixel is two canvas units
    world.Step();
    RectTransform& ref = Element("ref", {200, 100}, {100, -200});
    glm::vec2 local;
    // The element's pivot sits at canvas (100, -200) from the centre: screen (270 + 50, 480 - 100).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(ref, {320, 380}, nullptr, local));
    ExpectVec(local, {0, 0});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(ref, {300, 390}, nullptr, local));
    ExpectVec(local, {-40, 20});
    // Rotated by 90 degrees and scaled by 2, the same screen offset lands elsewhere.
    ref.SetRotation(90);
    ref.SetLocalScale({2, 2, 1});
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(ref, {300, 390}, nullptr, local));
    ExpectVec(local, {10, 20});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(ref, {320, 380}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(ref, {100, 100}));
}

TEST_F(LayoutTest, WorldSpaceCanvasesConvertThroughTheCameraMatrix) {
    GameObject& boardGo = GameObject::Create("board");
    RectTransform& board = boardGo.AddComponent<RectTransform>();
    Canvas& wc = boardGo.AddComponent<Canvas>();
    wc.renderMode = RenderMode::WorldSpace;
    board.SetSizeDelta({2, 1});
    board.SetLocalPosition({0, 0, 10});  // 10 units in front of a camera at the origin looking +Z
    const glm::mat4 vp = glm::perspectiveLH(glm::radians(60.0f), 1080.0f / 1920.0f, 0.1f, 100.0f) *
                         glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    wc.worldViewProjection = vp;
    glm::vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointWithMatrix(board, {540, 960}, &vp, local));
    ExpectVec(local, {0, 0});
    // The top of the view at distance 10 is 10 * tan(30 deg) above the centre.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointWithMatrix(board, {540, 1920}, nullptr, local));
    EXPECT_NEAR(local.y, 10.0f * std::tan(glm::radians(30.0f)), 1e-3f);
    EXPECT_NEAR(local.x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace eng
