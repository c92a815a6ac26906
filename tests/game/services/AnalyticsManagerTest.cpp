// The analytics manager over the recording, file and failing back ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataDirectory.h"
#include "game/services/AnalyticsManager.h"
#include "platform/analytics/JsonLinesAnalytics.h"
#include "platform/analytics/QueuedAnalyticsService.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "tests/platform/analytics/TempDir.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

using platform::AnalyticsEventData;
using platform::AnalyticsParameter;
using Kind = AnalyticsParameter::Kind;

// A back end whose kit throws on every call.
class ThrowingAnalytics : public platform::EngineAnalytics {
public:
    // The text of this exception is what the test later looks for in the log, so the two must stay
    // the same.
    platform::AnalyticsResult CustomEvent(const std::string&, const AnalyticsEventData&) override {
        throw std::runtime_error("kit exploded");
    }
};

class AnalyticsManagerTest : public ::testing::Test {
protected:
    // The back ends are set while the object is inactive, so the manager finds them when SetActive
    // starts it. Passing null for them makes it fall back on its default back ends.
    AnalyticsManager& Make(std::shared_ptr<platform::EngineAnalytics> engine,
                           std::shared_ptr<platform::AnalyticsService> service, const char* name = "AnalyticsManager") {
        eng::GameObject& object = eng::GameObject::CreateInactive(name);
        AnalyticsManager& manager = object.AddComponent<AnalyticsManager>();
        manager.engineAnalytics = std::move(engine);
        manager.analyticsService = std::move(service);
        object.SetActive(true);
        return manager;
    }
    std::shared_ptr<platform::RecordingAnalytics> recorder = std::make_shared<platform::RecordingAnalytics>();
    eng::test::TestWorld world;
};

TEST_F(AnalyticsManagerTest, AnEmptyMapReachesBothBackEndsWithNoParameters) {
    // The same recorder is passed twice. Engine events and service events go to separate lists, so
    // each side can be checked by itself.
    AnalyticsManager& manager = Make(recorder, recorder);
    EXPECT_EQ(AnalyticsManager::instance.get(), &manager);
    manager.LogCustomEvent("NoVideoResultScreen", {});
    ASSERT_EQ(recorder->engineEvents().size(), 1u);
    EXPECT_EQ(recorder->engineEvents()[0].name, "NoVideoResultScreen");
    EXPECT_TRUE(recorder->engineEvents()[0].data.empty());
    ASSERT_EQ(recorder->serviceEvents().size(), 1u);
    EXPECT_EQ(recorder->serviceEvents()[0].name, "NoVideoResultScreen");
    EXPECT_TRUE(recorder->serviceEvents()[0].parameters.empty());
    EXPECT_EQ(manager.lastEventLogged, "NoVideoResultScreen");
    EXPECT_TRUE(manager.lastEventData.empty());

    manager.LogCustomEvent("MinigameRoundDuration", {{"VurizoDoroz", 41.25f}});
    EXPECT_EQ(manager.lastEventLogged, "MinigameRoundDuration");
    EXPECT_EQ(recorder->engineEvents()[1].data, (AnalyticsEventData{{"VurizoDoroz", 41.25f}}));
    // The float arrives as a double. 41.25 has an exact binary form, so the widened value compares
    // equal without a tolerance.
    EXPECT_EQ(recorder->serviceEvents()[1].parameters,
              std::vector<AnalyticsParameter>{AnalyticsParameter::Double("VurizoDoroz", 41.25)});
}

TEST_F(AnalyticsManagerTest, ValueKindsBecomeParameterKindsInTheMapsOrder) {
    // Seven entries covering six value types. The names are deliberately not in alphabetical
    // order, so sorting them anywhere on the way would break the comparison below.
    AnalyticsEventData data{{"OutfitID_head", int32_t{14}},
                            {"seconds", 2.5f},
                            {"precise", 0.125},
                            {"tab", std::string("legs")},
                            {"flag", true},
                            {"long", int64_t{5'000'000'000}},
                            {"CashSpent", int32_t{-3}}};
    auto parameters = AnalyticsManager::ToParameters(data);
    // Asserted rather than expected, because the loop below indexes the five-entry table by this
    // size. Seven entries less the bool and the int64_t leave five.
    ASSERT_EQ(parameters.size(), 5u) << "flags and 64-bit numbers have no parameter kind";
    struct Expected {
        const char* name;
        Kind kind;
    };
    const Expected expected[] = {{"OutfitID_head", Kind::Integer}, {"seconds", Kind::Double}, {"precise", Kind::Double},
                                 {"tab", Kind::Text}, {"CashSpent", Kind::Integer}};
    for (size_t i = 0; i < parameters.size(); ++i) {
        EXPECT_EQ(parameters[i].name, expected[i].name);
        EXPECT_EQ(parameters[i].kind(), expected[i].kind) << expected[i].name;
    }
    // The int32_t value is held as int64_t in the parameter. std::get throws on the wrong
    // alternative, so these lines check the stored type as well as the number.
    EXPECT_EQ(std::get<int64_t>(parameters[0].value), 14);
    EXPECT_DOUBLE_EQ(std::get<double>(parameters[1].value), 2.5);
    EXPECT_EQ(std::get<std::string>(parameters[3].value), "legs");
    EXPECT_EQ(std::get<int64_t>(parameters[4].value), -3);

    AnalyticsManager& manager = Make(recorder, recorder);
    manager.LogCustomEvent("Mixed", data);
    // Dropping unsupported kinds applies to the service side alone: the engine side still receives
    // all seven entries, flag and long included.
    EXPECT_EQ(recorder->engineEvents()[0].data, data) << "the engine back end gets the map unchanged";
    EXPECT_EQ(recorder->serviceEvents()[0].parameters, parameters);
}

TEST_F(AnalyticsManagerTest, TheFirstManagerStaysTheInstance) {
    AnalyticsManager& first = Make(recorder, recorder);
    auto other = std::make_shared<platform::RecordingAnalytics>();
    // The second manager gets a recorder of its own and goes through the same start-up, where it
    // finds the first one in place and switches itself off.
    AnalyticsManager& second = Make(other, other, "AnalyticsManager (2)");
    EXPECT_EQ(AnalyticsManager::instance.get(), &first);
    EXPECT_TRUE(second.isDuplicate());
    EXPECT_FALSE(second.enabled());
}

TEST_F(AnalyticsManagerTest, BackEndsThatCannotWriteOrThrowAreLoggedAndTheGameGoesOn) {
    analytics_test::TempDir dir;
    // A directory takes the name that both back ends are given for their file, so opening it for
    // writing fails.
    std::filesystem::create_directory(dir.File("blocked"));
    eng::LogCapture log;
    AnalyticsManager& manager =
        Make(std::make_shared<platform::JsonLinesAnalytics>(dir.File("blocked")),
             std::make_shared<platform::QueuedAnalyticsService>(dir.File("blocked"),
                                                                platform::QueuedAnalyticsService::Settings{1, 30.0, 10}));
    manager.LogCustomEvent("CashSpent", {{"CashSpent", 500}});
    // A second event after the failed first one shows that the manager keeps accepting events and
    // keeps the latest in its last-event fields.
    manager.LogCustomEvent("CashSpent", {{"CashSpent", 600}});
    world.Step(10);
    EXPECT_EQ(manager.lastEventLogged, "CashSpent");
    EXPECT_EQ(manager.lastEventData, (AnalyticsEventData{{"CashSpent", 600}}));
    EXPECT_TRUE(log.Contains("cannot write", eng::LogLevel::Warning));
    // A failed write counts as a warning. This has to be checked before the throwing back end is
    // used, since that one does log an error to the same capture.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);

    // The first manager has to be gone before Make runs again, or the new one would be a duplicate
    // and switch itself off.
    AnalyticsManager::instance->gameObject().SetActive(false);
    eng::Destroy(manager.gameObject());
    world.Step();
    AnalyticsManager& throwing = Make(std::make_shared<ThrowingAnalytics>(), recorder);
    throwing.LogCustomEvent("RateUsClicked", {});
    EXPECT_TRUE(log.Contains("kit exploded", eng::LogLevel::Error));
    EXPECT_EQ(recorder->names(), std::vector<std::string>{"RateUsClicked"}) << "the other back end still gets it";
    // The event is remembered even though one of the back ends threw while handling it.
    EXPECT_EQ(throwing.lastEventLogged, "RateUsClicked");
}

TEST_F(AnalyticsManagerTest, TheDefaultBackEndsWriteToTheDataDirectoryAndFlushOnPause) {
    analytics_test::TempDir dir;
    // Set before Make, because the null back ends are replaced by default ones that write into
    // this directory.
    eng::DataDirectory::Set(dir.path());
    AnalyticsManager& manager = Make(nullptr, nullptr);
    manager.LogCustomEvent("PlayerLevel", {{"CurrentLevel", 3}});
    // Counts the lines of a file in the directory. A file that does not exist yet gives 0, as the
    // first getline fails, so "not written" and "empty" read the same.
    auto lines = [&](const char* name) {
        std::ifstream in(dir.File(name));
        int n = 0;
        for (std::string line; std::getline(in, line);) ++n;
        return n;
    };
    EXPECT_EQ(lines(platform::JsonLinesAnalytics::kFileName), 1);
    EXPECT_EQ(lines(platform::QueuedAnalyticsService::kFileName), 0) << "held for its batch";
    // Pausing is what pushes the queued event out: no time is stepped here, so the batch timer
    // cannot be the cause of the line found below.
    world.engine().SetApplicationPaused(true);
    world.engine().SetApplicationPaused(false);
    EXPECT_EQ(lines(platform::QueuedAnalyticsService::kFileName), 1);
    // The directory setting is static and would otherwise go on naming this test's temporary
    // folder after the test has ended.
    eng::DataDirectory::Set("");
}

}  // namespace
}  // namespace game
