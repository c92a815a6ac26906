// Layout groups: padding, spacing, alignment, hidden and ignored children, sizing children.
#include <gtest/gtest.h>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UibFixture.h"

namespace eng {
namespace {

// Checks where layout groups put their children, by building a small tree of elements, applying
// the layout and comparing rectangles exactly. Placed turns world corners into offsets from the
// group's top-left corner, so expectations read as left, top, width and height and do not depend
// on pivots or on where the group sits. Settings and children must be in place before ApplyLayout
// runs. The tests call it directly, except where a world step has to pick up a child that was
// shown again.
struct LayoutGroupTest : test::UibFixture {
    // The child's rectangle relative to the group's top-left corner, y downwards:
    // {left, top, width, height}.
    static glm::vec4 Placed(const RectTransform& group, const RectTransform& child) {
        group.SyncChain();
        child.SyncChain();
        glm::vec3 g[4], c[4];
        group.GetWorldCorners(g);
        child.GetWorldCorners(c);
        // Corner 0 is the bottom left, 1 the top left and 2 the top right. World y grows upwards,
        // so the child's top is subtracted from the group's to give a distance downwards.
        return {c[1].x - g[1].x, g[1].y - c[1].y, c[2].x - c[1].x, c[1].y - c[0].y};
    }
};

TEST_F(LayoutGroupTest, AColumnStacksVisibleChildrenWithPaddingAndSpacing) {
    RectTransform& group = Element("Column", {400, 1000});
    auto& v = group.gameObject().AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: A lands at (10, 30), while 20 and 40 only show up in
    // the preferred size.
    v.padding = {10, 20, 30, 40};
    v.spacing = 12;
    RectTransform& a = Element("A", {100, 50}, &group.transform());
    RectTransform& hidden = Element("Hidden", {100, 500}, &group.transform());
    RectTransform& b = Element("B", {200, 80}, &group.transform());
    RectTransform& ignored = Element("Ignored", {100, 70}, &group.transform());
    ignored.gameObject().AddComponent<LayoutElement>().ignoreLayout = true;
    b.SetPivot({0.0f, 0.0f});  // the pivot does not change where a child lands
    hidden.gameObject().SetActive(false);
    v.ApplyLayout();
    EXPECT_EQ(Placed(group, a), glm::vec4(10, 30, 100, 50));
    // The inactive child between A and B adds neither its 500 of height nor a second gap, so B
    // starts at 92.
    EXPECT_EQ(Placed(group, b), glm::vec4(10, 30 + 50 + 12, 200, 80));
    // Width is the widest child plus the side padding, 230. Height is 212, with nothing added for
    // the ignored child.
    EXPECT_EQ(v.preferredSize(), glm::vec2(10 + 200 + 20, 30 + 50 + 12 + 80 + 40));

    // Showing the hidden child makes room for it at once.
    hidden.gameObject().SetActive(true);
    // No ApplyLayout here: the step itself must notice the newly active child and move B from 92
    // to 604.
    world.Step();
    EXPECT_EQ(Placed(group, b), glm::vec4(10, 30 + 50 + 12 + 500 + 12, 200, 80));
}

TEST_F(LayoutGroupTest, ChildAlignmentPlacesTheRowInsideTheRectangle) {
    struct Case {
        TextAnchor alignment;
        glm::vec2 firstTopLeft;  // with a 1000 x 300 row holding 100x50 and 200x100 children, spacing 20
    };
    // The row's content is 100 + 20 + 200 = 320 wide, so the middle case starts at x 340. Across
    // the row a child is aligned by its own height, not the tallest one's: A, 50 tall, sits at y
    // 125.
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, 0}},
        {TextAnchor::MiddleCenter, {(1000 - 320) / 2.0f, (300 - 50) / 2.0f}},
        {TextAnchor::LowerRight, {1000 - 320, 300 - 50}},
    };
    for (const Case& c : cases) {
        RectTransform& group = Element("Row", {1000, 300});
        auto& h = group.gameObject().AddComponent<HorizontalLayoutGroup>();
        h.spacing = 20;
        h.childAlignment = c.alignment;
        RectTransform& a = Element("A", {100, 50}, &group.transform());
        RectTransform& b = Element("B", {200, 100}, &group.transform());
        h.ApplyLayout();
        const glm::vec4 pa = Placed(group, a), pb = Placed(group, b);
        EXPECT_EQ(glm::vec2(pa), c.firstTopLeft) << int(c.alignment);
        EXPECT_EQ(pb.x, pa.x + 100 + 20) << int(c.alignment);
        group.gameObject().SetActive(false);
    }
}

TEST_F(LayoutGroupTest, ControlledChildrenShareTheSpareSpace) {
    RectTransform& group = Element("Row", {700, 200});
    auto& h = group.gameObject().AddComponent<HorizontalLayoutGroup>();
    h.padding = {50, 50, 10, 10};
    h.spacing = 0;
    h.childControlWidth = h.childControlHeight = true;
    h.childForceExpandHeight = true;
    // With no LayoutElement, this child's own width of 100 counts as its preferred width and it
    // takes no spare space.
    RectTransform& fixed = Element("Fixed", {100, 20}, &group.transform());
    RectTransform& grow1 = Element("Grow1", {0, 20}, &group.transform());
    RectTransform& grow3 = Element("Grow3", {0, 20}, &group.transform());
    grow1.gameObject().AddComponent<LayoutElement>().flexibleWidth = 1;
    auto& le = grow3.gameObject().AddComponent<LayoutElement>();
    le.flexibleWidth = 3;
    le.preferredWidth = 100;
    h.ApplyLayout();
    // 600 inside the padding: 100 fixed + 100 preferred, 400 spare shared 1:3.
    EXPECT_EQ(Placed(group, fixed), glm::vec4(50, 10, 100, 180));
    EXPECT_EQ(Placed(group, grow1), glm::vec4(150, 10, 100, 180));
    // Grow3 gets its preferred 100 plus three quarters of 400, and ends at 650, exactly at the
    // right padding. The heights of 20 are stretched to 200 - 10 - 10 = 180.
    EXPECT_EQ(Placed(group, grow3), glm::vec4(250, 10, 400, 180));
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST_F(LayoutGroupTest, ANestedRowIsLaidOutInTheWidthItsColumnGaveIt) {
    // A column stretching its rows to its width; the row shares that width between a flexible
    // field and a fixed button, all in one pass.
    RectTransform& column = Element("Column", {800, 400});
    auto& v = column.gameObject().AddComponent<VerticalLayoutGroup>();
    v.padding = {40, 40, 0, 0};
    v.childControlWidth = v.childForceExpandWidth = true;
    // The starting width of 10 is deliberately wrong for the content: a row laid out before the
    // column widens it to 800 - 80 = 720 would leave the field no spare space.
    RectTransform& row = Element("Row", {10, 120}, &column.transform());
    auto& h = row.gameObject().AddComponent<HorizontalLayoutGroup>();
    h.spacing = 20;
    h.childControlWidth = true;
    RectTransform& field = Element("Field", {0, 120}, &row.transform());
    field.gameObject().AddComponent<LayoutElement>().flexibleWidth = 1;
    RectTransform& ok = Element("Ok", {150, 120}, &row.transform());
    // Only the column is asked to lay out, so it has to size the row first and then have the row
    // place its own children.
    v.ApplyLayout();
    EXPECT_EQ(Placed(column, row), glm::vec4(40, 0, 720, 120));
    // The field has no preferred width, so it takes what the gap and the button leave, 550.
    EXPECT_EQ(Placed(row, field), glm::vec4(0, 0, 720 - 20 - 150, 120));
    EXPECT_EQ(Placed(row, ok), glm::vec4(720 - 150, 0, 150, 120));
}

}  // namespace
}  // namespace eng
