/*
 * Checks an event queue that gathers events in memory and appends them to a file in batches, one
 * JSON line per batch. A batch leaves when it is full, when its wait runs out, on Flush, or when
 * the queue is destroyed. If the file cannot be written, events stay held up to a cap. Time comes
 * in through Tick, so no test really waits.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/analytics/QueuedAnalyticsService.h"
#include "tests/platform/analytics/TempDir.h"

using analytics_test::ReadLines;
using analytics_test::TempDir;
using platform::AnalyticsParameter;
using platform::QueuedAnalyticsService;

namespace {

// Small limits keep the traces short: the third event fills a batch, a part batch waits 10 s, and
// a sixth held event pushes out the oldest.
QueuedAnalyticsService::Settings Small() {
    QueuedAnalyticsService::Settings s;
    s.batchSize = 3;
    s.flushSeconds = 10.0;
    s.maxHeld = 5;
    return s;
}

// Parses one line of the file and returns its event names in the order they were logged; a line
// that is not JSON throws and fails the test.
std::vector<std::string> EventNames(const std::string& batchLine) {
    std::vector<std::string> names;
    auto batch = nlohmann::json::parse(batchLine);
    for (auto& e : batch["events"]) names.push_back(e["name"]);
    return names;
}

}  // namespace

TEST(QueuedAnalyticsService, WritesAFullBatchAsOneLineWithTypedParameters) {
    TempDir dir;
    QueuedAnalyticsService queue(dir.File("queue.jsonl"), Small());
    queue.LogEvent("AdsWatched", {});
    queue.LogEvent("CashCollected", {AnalyticsParameter::Integer("CashCollected", 250)});
    // Two events are short of the batch size of 3, so nothing has reached the file; the third call
    // writes all three at once.
    EXPECT_TRUE(ReadLines(dir.File("queue.jsonl")).empty());
    EXPECT_EQ(queue.held(), 2u);
    queue.LogEvent("Mixed", {AnalyticsParameter::Double("VurizoDoroz", 12.5), AnalyticsParameter::Text("tab", "head")});

    auto lines = ReadLines(dir.File("queue.jsonl"));
    ASSERT_EQ(lines.size(), 1u);
    auto batch = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(batch["batch"], 1);
    ASSERT_EQ(batch["events"].size(), 3u);
    EXPECT_TRUE(batch["events"][0]["params"].empty());
    EXPECT_EQ(batch["events"][1]["params"][0],
              nlohmann::json::parse(R"({"name":"CashCollected","type":"integer","value":250})"));
    EXPECT_EQ(batch["events"][2]["params"][0]["type"], "double");
    EXPECT_EQ(batch["events"][2]["params"][1], nlohmann::json::parse(R"({"name":"tab","type":"text","value":"head"})"));
    EXPECT_EQ(queue.held(), 0u);
}

TEST(QueuedAnalyticsService, APartBatchGoesOutAfterItsWaitOnFlushAndWhenTheServiceEnds) {
    TempDir dir;
    {
        QueuedAnalyticsService queue(dir.File("queue.jsonl"), Small());
        queue.LogEvent("A", {});
        queue.Tick(9.9);
        EXPECT_EQ(queue.batchesWritten(), 0u);
        // 9.9 s and 0.2 s make 10.1 s, just past the 10 s wait.
        queue.Tick(0.2);
        EXPECT_EQ(queue.batchesWritten(), 1u);
        queue.LogEvent("B", {});
        queue.Tick(9.0);  // the wait starts again with the first held event
        EXPECT_EQ(queue.batchesWritten(), 1u);
        EXPECT_TRUE(queue.Flush());
        // Still held when the block ends, so the destructor has to write it; the file is therefore
        // read after the brace.
        queue.LogEvent("C", {});
    }
    auto lines = ReadLines(dir.File("queue.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(EventNames(lines[0]), std::vector<std::string>{"A"});
    EXPECT_EQ(EventNames(lines[1]), std::vector<std::string>{"B"});
    EXPECT_EQ(EventNames(lines[2]), std::vector<std::string>{"C"});
}

TEST(QueuedAnalyticsService, KeepsEventsWhileTheFileCannotBeWrittenAndDropsTheOldestPastTheCap) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("blocked"));
    QueuedAnalyticsService queue(dir.File("blocked"), Small());
    eng::LogCapture log;
    // From the third event on a full batch is due but cannot be written, so the events pile up
    // until the sixth exceeds the cap of 5.
    for (const char* name : {"1", "2", "3", "4", "5", "6"}) queue.LogEvent(name, {});
    EXPECT_EQ(queue.held(), 5u);  // "1" was dropped
    EXPECT_EQ(queue.batchesWritten(), 0u);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
    EXPECT_GE(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_LE(log.Count(eng::LogLevel::Warning), 2);  // one for writing, one for dropping

    std::filesystem::remove(dir.File("blocked"));
    EXPECT_TRUE(queue.Flush());
    auto lines = ReadLines(dir.File("blocked"));
    ASSERT_EQ(lines.size(), 1u);
    // Flush sends everything held as one line, even though five events exceed the batch size of 3.
    EXPECT_EQ(EventNames(lines[0]), (std::vector<std::string>{"2", "3", "4", "5", "6"}));
}
