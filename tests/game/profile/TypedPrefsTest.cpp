/*
 * Fixes how booleans, 64-bit integers and integer arrays are laid out over the int and string
 * entries of the preference store. Tests write through the typed layer and inspect the raw
 * entries, or plant raw entries and read them through the typed layer, so a change of layout shows
 * up from either side. The last tests cover the strict Base64 rules on their own, without the
 * store.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/profile/Base64.h"
#include "game/profile/TypedPrefs.h"

using eng::Prefs;
using game::TypedPrefs;

namespace {

class TypedPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::UseMemory(); }
};

TEST_F(TypedPrefsTest, BooleanIsAnIntegerOneOrZero) {
    EXPECT_FALSE(TypedPrefs::GetBool("isWeeklyReset"));
    TypedPrefs::SetBool("isWeeklyReset", true);
    EXPECT_EQ(Prefs::GetInt("isWeeklyReset"), 1);
    EXPECT_TRUE(TypedPrefs::GetBool("isWeeklyReset"));
    TypedPrefs::SetBool("isWeeklyReset", false);
    EXPECT_EQ(Prefs::GetInt("isWeeklyReset"), 0);
    // False is stored as 0 rather than by removing the key, so a written false can still be told
    // from a value never written.
    EXPECT_TRUE(Prefs::HasKey("isWeeklyReset"));
    EXPECT_FALSE(TypedPrefs::GetBool("isWeeklyReset"));
}

struct LongCase {
    int64_t value;
    int32_t low;
    int32_t high;
};

TEST_F(TypedPrefsTest, SixtyFourBitValuesSplitIntoLowAndHighHalves) {
    // Joining has to treat the low half as unsigned. 0xFFFFFFFF is stored as low -1 and high 0;
    // extending the sign of that -1 would give -1 instead of 4294967295.
    const LongCase cases[] = {
        {0, 0, 0},
        {10, 10, 0},
        {0x123456789ABCDEF0LL, -1698898192, 0x12345678},  // low half has its top bit set
        {0xFFFFFFFFLL, -1, 0},
        {-5, -5, -1},
        {INT64_MIN, 0, INT32_MIN},
    };
    for (const LongCase& c : cases) {
        SCOPED_TRACE(c.value);
        TypedPrefs::SetLong("weeklyScore", c.value);
        EXPECT_EQ(Prefs::GetInt("weeklyScore_lowBits"), c.low);
        EXPECT_EQ(Prefs::GetInt("weeklyScore_highBits"), c.high);
        EXPECT_EQ(TypedPrefs::GetLong("weeklyScore"), c.value);
        // Only the two suffixed keys are written, so a presence check on the bare key finds
        // nothing; HasLong is the check to use.
        EXPECT_FALSE(Prefs::HasKey("weeklyScore"));
    }
}

TEST_F(TypedPrefsTest, AbsentHalvesReadAsTheDefaultsHalves) {
    EXPECT_EQ(TypedPrefs::GetLong("allTimeScore"), 0);
    EXPECT_FALSE(TypedPrefs::HasLong("allTimeScore"));
    Prefs::SetInt("allTimeScore_lowBits", -1);  // 0xFFFFFFFF, unsigned
    EXPECT_EQ(TypedPrefs::GetLong("allTimeScore"), 0xFFFFFFFFLL);
    EXPECT_TRUE(TypedPrefs::HasLong("allTimeScore"));
    Prefs::DeleteKey("allTimeScore_lowBits");
    Prefs::SetInt("allTimeScore_highBits", 2);
    EXPECT_EQ(TypedPrefs::GetLong("allTimeScore"), 2LL << 32);
}

TEST_F(TypedPrefsTest, IntegerArraysAreMarkedLittleEndianBase64) {
    // 256 is stored as the bytes 00 01 00 00, which fixes the byte order. An empty array still
    // stores its marker byte, so its text is not empty.
    struct ArrayCase {
        std::vector<int32_t> values;
        const char* text;  // Base64 of 0x01 then each value as 4 bytes, least significant first
    } cases[] = {
        {{3, 1, 0, 2}, "AQMAAAABAAAAAAAAAAIAAAA="},
        {{}, "AQ=="},
        {{-1}, "Af////8="},
        {{256, 17}, "AQABAAARAAAA"},
    };
    for (const ArrayCase& c : cases) {
        TypedPrefs::SetIntArray("costumeIDs", c.values);
        EXPECT_EQ(Prefs::GetString("costumeIDs"), c.text);
        EXPECT_EQ(TypedPrefs::GetIntArray("costumeIDs"), c.values);
    }
}

TEST_F(TypedPrefsTest, AnAbsentArrayReadsEmpty) {
    EXPECT_TRUE(TypedPrefs::GetIntArray("costumeIDs").empty());
}

TEST_F(TypedPrefsTest, AnUnreadableArrayReadsEmptyAndStaysStored) {
    // "AQMAAAA" has seven characters, not a multiple of four; "AQMA" decodes, but two bytes after
    // the marker are no whole integer.
    const char* bad[] = {"not base64!", "AQMAAAA", "AgMAAAA=" /* marker 2 */, "AQMA" /* 1 + 2 bytes */, ""};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Prefs::SetString("costumeIDs", text);
        eng::LogCapture log;
        EXPECT_TRUE(TypedPrefs::GetIntArray("costumeIDs").empty());
        EXPECT_TRUE(log.Contains("costumeIDs", eng::LogLevel::Warning));
        EXPECT_EQ(Prefs::GetString("costumeIDs"), text);
    }
}

TEST(Base64Test, DecodesWhatItEncodesAndRejectsMalformedText) {
    const std::vector<uint8_t> bytes = {0x00, 0xFF, 0x10, 0x80, 0x7F};
    const std::string text = game::Base64::Encode(bytes);
    EXPECT_EQ(text, "AP8QgH8=");
    EXPECT_EQ(game::Base64::Decode(text), bytes);
    // Padding may stand only at the very end, and the length must be a multiple of four.
    EXPECT_FALSE(game::Base64::Decode("A=AA").has_value());
    EXPECT_FALSE(game::Base64::Decode("AA==AAAA").has_value());
    EXPECT_FALSE(game::Base64::Decode("AAA").has_value());
}

// Bits under the padding must be zero: otherwise two texts decode to the same bytes and a stored
// text that reads would not write back as itself ("Af/+/89=" came from the fuzzer).
TEST(Base64Test, RejectsBitsUnderThePadding) {
    EXPECT_EQ(game::Base64::Decode("AQ=="), (std::vector<uint8_t>{0x01}));
    // Q is 16 (010000) and R is 17 (010001). One byte uses only the top two bits of the second
    // character, so R leaves a 1 under the padding.
    EXPECT_FALSE(game::Base64::Decode("AR==").has_value());
    EXPECT_EQ(game::Base64::Decode("Af/+/88="), (std::vector<uint8_t>{0x01, 0xFF, 0xFE, 0xFF, 0xCF}));
    EXPECT_FALSE(game::Base64::Decode("Af/+/89=").has_value());
}

}  // namespace
