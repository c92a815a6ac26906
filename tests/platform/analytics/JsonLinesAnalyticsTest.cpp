/*
 * Checks an analytics sink that appends each event to a file as one line of JSON, by sending
 * events and parsing the file back. CustomEvent returns a result that tests as true or false and
 * carries an error text when the write fails. Each test writes inside its own temporary directory,
 * so line counts and sequence numbers start fresh.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "tests/platform/analytics/TempDir.h"

using analytics_test::ReadLines;
using analytics_test::TempDir;
using platform::AnalyticsEventData;
using platform::JsonLinesAnalytics;

TEST(JsonLinesAnalytics, AppendsOneLinePerEventWithTheMapInOrder) {
    TempDir dir;
    JsonLinesAnalytics analytics(dir.File("events.jsonl"));
    ASSERT_TRUE(analytics.CustomEvent("NoVideoResultScreen", {}));
    ASSERT_TRUE(analytics.CustomEvent("MinigameRoundDuration", {{"VurizoDoroz", 41.5f}}));
    // The keys are out of alphabetical order on purpose, and 1 << 40 does not fit in 32 bits, so
    // both sorting and narrowing would show.
    ASSERT_TRUE(analytics.CustomEvent("Mixed", {{"z", 3}, {"a", std::string("text")}, {"m", true}, {"big", int64_t{1} << 40}}));

    auto lines = ReadLines(dir.File("events.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    // ordered_json keeps keys as they stand in the file. Plain json would sort them into a, big,
    // m, z and hide the order being tested.
    auto first = nlohmann::ordered_json::parse(lines[0]);
    EXPECT_EQ(first["event"], "NoVideoResultScreen");
    EXPECT_EQ(first["seq"], 1);
    EXPECT_TRUE(first["data"].is_object());
    EXPECT_TRUE(first["data"].empty());

    auto second = nlohmann::ordered_json::parse(lines[1]);
    // 41.5 is exact in binary, so the float widens to double without a rounding difference.
    EXPECT_DOUBLE_EQ(second["data"]["VurizoDoroz"].get<double>(), 41.5);

    auto third = nlohmann::ordered_json::parse(lines[2]);
    std::vector<std::string> keys;
    for (auto& [key, value] : third["data"].items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "big"}));
    EXPECT_EQ(third["data"]["z"], 3);
    EXPECT_EQ(third["data"]["a"], "text");
    EXPECT_EQ(third["data"]["m"], true);
    EXPECT_EQ(third["data"]["big"].get<int64_t>(), int64_t{1} << 40);
    EXPECT_EQ(analytics.written(), 3u);
}

TEST(JsonLinesAnalytics, DefaultsToTheDataDirectory) {
    TempDir dir;
    // The data directory is process-wide state and has to be set before the sink built without a
    // path writes its event.
    eng::DataDirectory::Set(dir.path());
    JsonLinesAnalytics analytics;
    EXPECT_TRUE(analytics.CustomEvent("TOSClicked", {}));
    eng::DataDirectory::Set("");
    EXPECT_EQ(ReadLines(dir.File(JsonLinesAnalytics::kFileName)).size(), 1u);
}

TEST(JsonLinesAnalytics, AnUnwritableFileIsLoggedOnceAndWritingResumesWhenItCan) {
    TempDir dir;
    // The path is a directory: every open fails.
    std::filesystem::create_directory(dir.File("blocked"));
    JsonLinesAnalytics analytics(dir.File("blocked"));
    eng::LogCapture log;
    auto result = analytics.CustomEvent("CashSpent", {{"CashSpent", 100}});
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("blocked"), std::string::npos);
    // The second failure is still returned to the caller but adds no warning, so the count below
    // stays at 1.
    EXPECT_FALSE(analytics.CustomEvent("CashSpent", {{"CashSpent", 200}}));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

    std::filesystem::remove(dir.File("blocked"));
    // The same sink recovers without being rebuilt. The two failed events are not kept for later:
    // the file holds just the 300.
    EXPECT_TRUE(analytics.CustomEvent("CashSpent", {{"CashSpent", 300}}));
    auto lines = ReadLines(dir.File("blocked"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["data"]["CashSpent"], 300);
}

TEST(JsonLinesAnalytics, NonFiniteNumbersAndBadTextStillGiveValidJson) {
    TempDir dir;
    JsonLinesAnalytics analytics(dir.File("events.jsonl"));
    // JSON has no form for NaN, so null stands in. The bytes ff fe are not valid UTF-8, which
    // nlohmann's dump rejects with an exception by default, so the sink has to handle them.
    EXPECT_TRUE(analytics.CustomEvent("Odd", {{"nan", std::numeric_limits<double>::quiet_NaN()},
                                              {"bytes", std::string("\xff\xfe")}}));
    auto lines = ReadLines(dir.File("events.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    auto line = nlohmann::json::parse(lines[0]);
    EXPECT_TRUE(line["data"]["nan"].is_null());
    EXPECT_TRUE(line["data"]["bytes"].is_string());
}
