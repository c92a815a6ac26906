// The log: levels, sinks in order, colour tags kept in the file and stripped on the console.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Logs through the public calls and inspects the result in two ways: a capture object that holds
// lines in memory with their levels, and a real file that is read back afterwards. Between them
// the tests show that tags reach both outputs unchanged, that stripping is a separate function,
// and that file lines carry a time stamp ahead of the level.
TEST(Log, SinksSeeEveryLineInOrderWithItsLevelAndTags) {
    LogCapture capture;
    Log::Info("<color=lime>Launch</color> {}", 1);
    Log::Warning("careful");
    Log::Error("Launch called");
    ASSERT_EQ(capture.lines().size(), 3u);
    EXPECT_EQ(capture.lines()[0].text, "<color=lime>Launch</color> 1");
    EXPECT_EQ(capture.lines()[1].level, LogLevel::Warning);
    EXPECT_TRUE(capture.Contains("Launch called", LogLevel::Error));
    EXPECT_EQ(capture.Count(LogLevel::Info), 1);
}

TEST(Log, StripTagsRemovesRichTextTagsOnly) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Known tags vanish with or without a value, while a spaced comparison, an unknown name and a
    // tag lacking its closing bracket pass through untouched.
    for (auto c : {Case{"<color=lime>ok</color>", "ok"}, Case{"<b>bold</b> <size=40>big</size>", "bold big"},
                   Case{"a < b > c", "a < b > c"}, Case{"<unknown>x", "<unknown>x"}, Case{"<color=red", "<color=red"}})
        EXPECT_EQ(Log::StripTags(c.in), c.out) << c.in;
}

TEST(Log, TheFileKeepsTheTags) {
    const std::string path = ::testing::TempDir() + "/log_file_test.txt";
    // A leftover from an earlier run could satisfy the search below by itself.
    std::remove(path.c_str());
    ASSERT_TRUE(Log::SetFile(path));
    Log::Info("<color=yellow>saved</color>");
    Log::SetFile("");
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[info] <color=yellow>saved</color>"), std::string::npos);
    std::remove(path.c_str());
}

TEST(Log, FileLinesStartWithTheSecondsSinceStart) {
    // The process id keeps test processes running at the same time off each other's file.
    const std::string path = ::testing::TempDir() + "/log_time_test_" + std::to_string(::getpid()) + ".txt";
    std::remove(path.c_str());
    ASSERT_TRUE(Log::SetFile(path));
    const double before = Log::SecondsSinceStart();
    Log::Warning("late");
    Log::SetFile("");
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    std::remove(path.c_str());
    ASSERT_GE(line.size(), 12u);
    ASSERT_EQ(line[0], '[');
    // Skips the opening bracket; stod then reads the number and stops at the first character that
    // cannot belong to it.
    const double stamp = std::stod(line.substr(1));
    // The stamp must fall between two clock readings taken around the call, with a millisecond of
    // slack for rounding in the printed text.
    EXPECT_GE(stamp, before - 0.001);
    EXPECT_LE(stamp, Log::SecondsSinceStart() + 0.001);
    EXPECT_NE(line.find("] [warning] late"), std::string::npos) << line;
}

}  // namespace
}  // namespace eng
