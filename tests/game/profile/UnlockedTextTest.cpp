// A tab's saved unlocked list ("0_4_11"): the entries that are outfit indices, in order; anything
// else (damaged, signed, out of range, empty) is skipped and named, never read as an outfit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/profile/UnlockedText.h"

namespace {

using game::UnlockedText;

TEST(UnlockedText, ReadsTheIndicesAndNamesEveryOtherEntry) {
    const struct {
        const char* text;
        std::vector<int> indices;
        std::vector<std::string> wrong;
    } cases[] = {
        {"0", {0}, {}},
        {"0_4_11", {0, 4, 11}, {}},
        {"0__x_-0_+3_17_18", {0, 17}, {"", "x", "-0", "+3", "18"}},
        {"", {}, {""}},
        {"4 _5", {5}, {"4 "}},
        {"99999999999999999999_2", {2}, {"99999999999999999999"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const UnlockedText::List list = UnlockedText::Parse(c.text, 18);
        EXPECT_EQ(list.indices, c.indices);
        EXPECT_EQ(std::vector<std::string>(list.wrong.begin(), list.wrong.end()), c.wrong);
        EXPECT_EQ(list.entries, c.indices.size() + c.wrong.size());
    }
}

TEST(UnlockedText, WhatIsWrittenReadsBackAsWritten) {
    const std::vector<int> indices = {0, 17, 3, 3, 12};
    EXPECT_EQ(UnlockedText::Format(indices), "0_17_3_3_12");
    EXPECT_EQ(UnlockedText::Parse(UnlockedText::Format(indices), 18).indices, indices);
}

}  // namespace
