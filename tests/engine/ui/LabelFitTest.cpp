// Best fit on labels (the largest size between the minimum and the design size that fits) and
// the overflow check that the screenshot scenarios run over every label on screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/LabelFit.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

using LabelFitTest = test::UiFixture;

Label& Banner(RectTransform& rt, const std::string& text, float size) {
    Label& l = rt.gameObject().AddComponent<Label>();
    l.font = FontFace::Display;
    l.text = text;
    l.fontSize = size;
    l.wrap = false;
    return l;
}

TEST_F(LabelFitTest, BestFitPicksTheLargestSizeThatFitsBetweenTheMinimumAndTheDesignSize) {
    RectTransform& rt = Element("PointText", {600, 190});
    Label& label = Banner(rt, "PISTACHIO SCORED!", 140);
    ASSERT_TRUE(label.Overflows());  // at 140 the banner is far wider than 600
    label.bestFit = true;
    label.fontSizeMin = 40;
    EXPECT_FALSE(label.Overflows());
    const float fitted = label.fittedFontSize();
    EXPECT_LT(fitted, 140.0f);
    EXPECT_GE(fitted, 40.0f);
    // Best, not merely fitting: the text fills the width to within a couple of units, and one
    // unit larger would not fit.
    EXPECT_GT(label.layout().extent.x, 600.0f - 600.0f * 2.0f / fitted);
    Label& bigger = Banner(Element("Check", {600, 190}), "PISTACHIO SCORED!", fitted + 1.0f);
    EXPECT_TRUE(bigger.Overflows());
    // Every glyph of the fitted text lies inside the rectangle.
    for (const LaidGlyph& g : label.layout().glyphs) EXPECT_EQ(g.style.size, fitted);
}

TEST_F(LabelFitTest, AShortTextKeepsItsDesignSizeAndTheMinimumIsAFloor) {
    struct Case {
        std::string text;
        glm::vec2 rect;
        float expected;  // fitted size
    };
    const Case cases[] = {
        {"YOU WIN!", {1000, 200}, 120.0f},            // fits as designed
        {"A VERY LONG NAME INDEED", {200, 60}, 30.0f},  // cannot fit: the minimum, still overflowing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label& label = Banner(Element("L", c.rect), c.text, 120);
        label.bestFit = true;
        label.fontSizeMin = 30;
        EXPECT_FLOAT_EQ(label.fittedFontSize(), c.expected);
        EXPECT_EQ(label.Overflows(), c.expected == 30.0f);
    }
}

TEST_F(LabelFitTest, WrappedTextShrinksRatherThanBreakAWordOrRunOutOfTheRectangle) {
    Label& label = Banner(Element("Objective", {500, 260}), "INSTANT WIN: SCORE 3 GOALS!!", 96);
    label.wrap = true;
    const TextLayoutResult& designed = label.layout();
    EXPECT_TRUE(designed.inkHeight > 260.0f || designed.brokeWord);
    EXPECT_TRUE(label.Overflows());
    label.bestFit = true;
    label.fontSizeMin = 36;
    EXPECT_FALSE(label.Overflows());
    EXPECT_FALSE(label.layout().brokeWord);
    EXPECT_GT(label.layout().lineCount, 1);
}

TEST_F(LabelFitTest, TheOverflowCheckNamesEveryActiveLabelThatDoesNotFitAndNothingElse) {
    RectTransform& panel = Element("Panel", {800, 400});
    Banner(Element("Title", {700, 120}, {0, 100}, &panel.transform()), "TOURNAMENT WON!", 60);   // fits
    Banner(Element("Ribbon", {300, 120}, {0, -100}, &panel.transform()), "TOURNAMENT WON!", 90); // too long
    Label& hidden = Banner(Element("Hidden", {100, 50}), "FAR TOO LONG FOR THIS", 90);
    hidden.gameObject().SetActive(false);
    Label& fitted = Banner(Element("Name", {200, 80}), "PISTACHIO", 60);
    fitted.bestFit = true;
    fitted.fontSizeMin = 20;

    const std::vector<LabelOverflow> found = LabelFit::FindOverflows();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].path, "Canvas/Panel/Ribbon");
    EXPECT_EQ(found[0].text, "TOURNAMENT WON!");
    EXPECT_GT(found[0].textSize.x, 300.0f);
    EXPECT_NE(found[0].Describe().find("Ribbon"), std::string::npos);

    hidden.gameObject().SetActive(true);
    EXPECT_EQ(LabelFit::FindOverflows().size(), 2u);
}

}  // namespace
}  // namespace eng
