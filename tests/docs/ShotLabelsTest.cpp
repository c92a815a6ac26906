// The standing overflow check over the screenshot scenarios: each scenario runs headless (the
// same script as `make shots`, without drawing) and no label on screen in its captured frame may
// hold text that does not fit its rectangle. The online screens' scenarios are left out: they
// run a backend on a port of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/ShotContext.h"
#include "engine/app/ShotRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"

namespace {

std::vector<std::string> ScenarioNames() {
    std::vector<std::string> names;
    for (const auto& s : eng::ShotRegistry::All())
        if (s.name.rfind("online-", 0) != 0) names.push_back(s.name);
    return names;
}

class ShotLabels : public ::testing::TestWithParam<std::string> {};

TEST_P(ShotLabels, EveryLabelOnScreenFitsItsRectangle) {
    const eng::ShotScenario* scenario = eng::ShotRegistry::Find(GetParam());
    ASSERT_NE(scenario, nullptr);
    const std::string out =
        (std::filesystem::temp_directory_path() / ("label-fit-" + GetParam() + ".png")).string();
    std::vector<std::string> overflowing;
    {
        eng::EngineConfig config;
        config.frameDt = 1.0 / 60.0;
        config.seed = 1;
        config.headless = true;
        eng::Engine engine(config);
        eng::ShotContext context(engine, scenario->name, out);
        scenario->run(context);
        if (!context.captured()) context.Capture();
        overflowing = context.overflowingLabels();
    }
    eng::Time::timeScale = 1.0f;
    eng::Screen::SetSize(1080, 1920);
    for (const std::string& label : overflowing) ADD_FAILURE() << label;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ShotLabels, ::testing::ValuesIn(ScenarioNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string n = info.param;
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

}  // namespace
