// Rich-text tags: nesting, values, and malformed tags shown as text.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace eng {
namespace {

std::string Text(const std::vector<StyledChar>& chars) {
    std::string s;
    for (const StyledChar& c : chars) Utf8::Append(s, c.codepoint);
    return s;
}

const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1, 0, 0, 1};

TEST(RichTextTest, NestedTagsStackAndUnwindInOrder) {
    TextStyle base;
    base.size = 48;
    const auto chars = RichText::Parse("a<color=#FF0000>b<size=90>c<b>d</b></size>e</color>f<color=lime>g</color>", base);
    ASSERT_EQ(Text(chars), "abcdefg");
    EXPECT_EQ(chars[0].style.color, kWhite);
    EXPECT_EQ(chars[1].style.color, kRed);
    EXPECT_EQ(chars[1].style.size, 48);
    EXPECT_EQ(chars[2].style.size, 90);
    EXPECT_EQ(chars[2].style.color, kRed);
    EXPECT_TRUE(chars[3].style.bold);
    EXPECT_EQ(chars[3].style.size, 90);
    EXPECT_FALSE(chars[4].style.bold);
    EXPECT_EQ(chars[4].style.size, 48);
    EXPECT_EQ(chars[4].style.color, kRed);
    EXPECT_EQ(chars[5].style.color, kWhite);
    EXPECT_EQ(chars[6].style.color, glm::vec4(0, 1, 0, 1));
}

TEST(RichTextTest, MalformedTagsAreShownAsText) {
    struct Case {
        const char* input;
        const char* shown;
    } cases[] = {
        {"<colr=red>x", "<colr=red>x"},            // unknown tag
        {"<color=nope>x</color>", "<color=nope>x</color>"},  // bad colour; its closer closes nothing
        {"<color=#12345>x", "<color=#12345>x"},      // wrong hex length
        {"<size=big>x", "<size=big>x"},
        {"<size=-5>x", "<size=-5>x"},
        {"</b>x", "</b>x"},                          // closes nothing
        {"a < b", "a < b"},                          // no '>'
        {"1 <2> 3", "1 <2> 3"},
        {"<b>x", "x"},                               // an unclosed tag runs to the end
    };
    for (const Case& c : cases) {
        const auto chars = RichText::Parse(c.input, TextStyle{});
        EXPECT_EQ(Text(chars), c.shown) << c.input;
    }
    // The text of a malformed tag keeps the style around it.
    const auto chars = RichText::Parse("<color=red><oops></color>", TextStyle{});
    ASSERT_EQ(Text(chars), "<oops>");
    for (const StyledChar& c : chars) EXPECT_EQ(c.style.color, kRed);
}

TEST(RichTextTest, ColoursByHexAndNameAndPlainMode) {
    glm::vec4 c;
    ASSERT_TRUE(RichText::ParseColor("#3DDC84", c));
    EXPECT_NEAR(c.g, 0xDC / 255.0f, 1e-6f);
    ASSERT_TRUE(RichText::ParseColor("#FF000080", c));
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    ASSERT_TRUE(RichText::ParseColor("\"white\"", c));
    EXPECT_EQ(c, kWhite);
    EXPECT_FALSE(RichText::ParseColor("#GG0000", c));
    // With rich text off every tag is text.
    EXPECT_EQ(Text(RichText::Parse("<b>x</b>", TextStyle{}, false)), "<b>x</b>");
    // Broken UTF-8 never throws: it shows as replacement characters.
    EXPECT_EQ(Text(RichText::Parse("a\xC3", TextStyle{})), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace eng
