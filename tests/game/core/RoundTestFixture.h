#pragma once
// A round test scene in a headless world, with a recording analytics back end kept across loads.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Label.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "tools/scenes/RoundTestScene.h"
#include "tools/scenes/ScriptedMiniGame.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/SavingManager.h"
#include "game/services/AnalyticsManager.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "tools/scenes/TestWorld.h"

namespace game::test {

class RoundFixture : public ::testing::Test {
protected:
    RoundFixture() {
        eng::Prefs::UseMemory();
        SavingManager::Name("Me");
        SavingManager::Rank(1);
    }

    // Builds the round scene with this configuration (and an analytics manager kept across loads).
    void Start(RoundTestSceneConfig config) {
        eng::GameObject& analyticsObject = eng::GameObject::CreateInactive("AnalyticsManager");
        auto& analytics = analyticsObject.AddComponent<AnalyticsManager>();
        analytics.engineAnalytics = recorder;
        analytics.analyticsService = recorder;
        analyticsObject.SetActive(true);
        eng::DontDestroyOnLoad(analyticsObject);
        RoundTestScene::Register(config);
        ASSERT_TRUE(world.LoadScene(RoundTestScene::kBuildIndex));
        ASSERT_TRUE(round());
        world.Step(1);  // the round starts (objective text, count-down)
    }
    // Steps until play has begun ("GO !!!").
    void StepToPlay() {
        ASSERT_TRUE(world.StepUntil([this] { return round()->state == GameplayState::GameplayInProgress; }, 600));
    }
    // Steps until the round is over.
    void StepToGameOver(int maxFrames = 6000) {
        ASSERT_TRUE(world.StepUntil([this] { return round()->state == GameplayState::GameOver; }, maxFrames));
    }

    MiniGameCommonController* round() const { return RoundTestScene::Controller(); }
    CommonUIController* hud() const { return RoundTestScene::Hud(); }
    ScriptedMiniGame* game() const { return RoundTestScene::MiniGame(); }
    TournamentTracker* tracker() const { return TournamentTracker::instance.get(); }
    std::string roundOverText() const { return hud()->roundOverText->text; }

    // The "MinigameRoundDuration" events logged so far.
    std::vector<platform::RecordingAnalytics::EngineEvent> RoundDurationEvents() const {
        std::vector<platform::RecordingAnalytics::EngineEvent> out;
        for (const auto& e : recorder->engineEvents())
            if (e.name == MiniGameCommonController::kRoundDurationEvent) out.push_back(e);
        return out;
    }

    eng::LogCapture logs;
    std::shared_ptr<platform::RecordingAnalytics> recorder = std::make_shared<platform::RecordingAnalytics>();
    eng::test::TestWorld world;
};

}  // namespace game::test
