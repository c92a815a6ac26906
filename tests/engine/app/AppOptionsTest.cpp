// The command line: numbers that are not numbers are refused with the usage and exit code 2, and
// --seed replays a run exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"

namespace eng {
namespace {

// Runs argument lists through ParseAppOptions and checks both its return value and what it leaves
// in AppOptions: nullopt means the program may go on, a number is the exit code. Parse takes the
// list by value, puts a program name in front and passes pointers into its own strings, so they
// are valid for that call alone. The seed test then carries the parsed seed into Engine and
// Random.
std::optional<int> Parse(std::vector<std::string> args, AppOptions& out) {
    args.insert(args.begin(), "partygame");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseAppOptions(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(AppOptions, BadNumbersAreRefusedWithExitCodeTwo) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frame-dt", "nan"}, {"--frame-dt", "inf"}, {"--frame-dt", "-0.016"}, {"--frame-dt", "0"},
        {"--frame-dt", "abc"}, {"--frame-dt", "5"},   {"--seed", "-1"},         {"--seed", "7x"},
        {"--seed", ""},        {"--frames", "nan"},   {"--scene", "1e99"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        AppOptions out;
        // Captured afresh for each pair: gtest allows one stderr capture at a time, and the text
        // must belong to this pair.
        testing::internal::CaptureStderr();
        const auto code = Parse(args, out);
        const std::string usage = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_NE(usage.find("--frame-dt"), std::string::npos);  // the usage follows the message
    }
}

TEST(AppOptions, TheSeedIsTakenAsGivenAndReplaysTheSameNumbers) {
    AppOptions out;
    ASSERT_EQ(Parse({"--headless", "--seed", "7", "--frame-dt", "0.02"}, out), std::nullopt);
    EXPECT_EQ(out.seed, 7u);
    EXPECT_FALSE(out.seedFromClock);
    ASSERT_TRUE(out.frameDt);
    EXPECT_DOUBLE_EQ(*out.frameDt, 0.02);

    // The engine lives for one call, so every sequence starts from a newly seeded one.
    auto draws = [](uint64_t seed) {
        EngineConfig config;
        config.seed = seed;
        Engine engine(config);
        std::vector<int> seen;
        for (int i = 0; i < 8; ++i) seen.push_back(Random::Range(0, 1 << 30));
        return seen;
    };
    EXPECT_EQ(draws(out.seed), draws(7));
    EXPECT_NE(draws(out.seed), draws(8));

    AppOptions fromClock;
    ASSERT_EQ(Parse({"--headless"}, fromClock), std::nullopt);
    EXPECT_TRUE(fromClock.seedFromClock);
}

}  // namespace
}  // namespace eng
