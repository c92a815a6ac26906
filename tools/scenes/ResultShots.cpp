// Screenshots of the screens that end a round, over the round test scene: "results-won" (four
// contestants, the player takes the round with a second star), "results-lost" (two contestants,
// the opponent wins), "tournament-won" (the gold trophy opened after the video, cash and diamonds
// inside) and "tournament-lost" (the silver trophy, the player's place, the video and decline buttons).
#include <memory>

#include "engine/app/ShotRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Screen.h"
#include "game/core/GameResult.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/ResultScreenUI.h"
#include "game/core/ResultScreensScene.h"
#include "tools/scenes/ResultScreensTestScene.h"
#include "tools/scenes/ScriptedMiniGame.h"
#include "game/core/TournamentStatusMenu.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/SavingManager.h"
#include "game/services/AdsManager.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/HouseAdMediation.h"

namespace game {
namespace {

// A ready ads manager over the house kit, kept across scene loads, whose videos end quickly.
void MakeAds() {
    platform::HouseAdMediation& kit = platform::AdKit::House();
    kit.settings().loadSeconds = 0.1f;
    kit.settings().rewardedSeconds = 0.2f;
    kit.settings().endCardSeconds = 0.1f;
    kit.SetNetworkCheck([] { return true; });
    eng::GameObject& object = eng::GameObject::Create("AdsManager");
    eng::DontDestroyOnLoad(object);
    object.AddComponent<AdsManager>();
}

// Plays one short round: earlier round wins as given, then the round scores; returns once the
// results screen has opened and announced its winner.
void PlayRound(eng::ShotContext& shot, MiniGame miniGame, const std::vector<int>& earlierWins, const std::vector<int>& scores) {
    eng::Screen::SetSize(1080, 1920);
    eng::Prefs::UseMemory();
    SavingManager::Name("Joe");
    SavingManager::Rank(4);
    SavingManager::Currency(1250);
    SavingManager::Diamonds(36);
    SavingManager::TournamentsPlayed(0);
    ResultScreenUI::drawChance = [] { return 0.5f; };  // a 2x screen
    MakeAds();
    ResultScreensTestScene::Register({miniGame, 4.0f, 0, true});
    eng::SceneManager::LoadScene(ResultScreensTestScene::kBuildIndex);
    shot.Step(1);
    if (TournamentTracker* tracker = TournamentTracker::instance.get()) {
        const auto& list = tracker->GetContestantsList();
        for (size_t i = 0; i < list.size() && i < earlierWins.size(); ++i) list[i]->roundWins = earlierWins[i];
    }
    auto* controller = MiniGameCommonController::instance.get();
    for (int f = 0; f < 900 && controller->state != GameplayState::GameplayInProgress; ++f) shot.Step(1);
    for (size_t i = 0; i < scores.size(); ++i) RoundTestScene::MiniGame()->SetScore(static_cast<int>(i), scores[i]);
    for (int f = 0; f < 900 && !(ResultScreensScene::Results() && ResultScreensScene::Results()->gameObject().activeSelf()); ++f)
        shot.Step(1);
}

PG_SHOT("results-won", [](eng::ShotContext& shot) {
    PlayRound(shot, MiniGame::DudurEdeZadir, {1, 1, 0, 0}, {34, 21, 12, 27});
    shot.StepSeconds(1.45);  // the announcement has grown, both stars popped, confetti flying
});

PG_SHOT("results-lost", [](eng::ShotContext& shot) {
    PlayRound(shot, MiniGame::RozeriZirod, {1, 0}, {1, 2});
    shot.StepSeconds(1.3);
});

PG_SHOT("tournament-won", [](eng::ShotContext& shot) {
    PlayRound(shot, MiniGame::RozeriZirod, {1, 1}, {2, 1});
    shot.StepSeconds(1.0);
    ResultScreensScene::Results()->CollectRewardBtnCallBack();
    TournamentStatusMenu* screen = ResultScreensScene::Tournament();
    for (int f = 0; f < 900 && !screen->gameObject().activeSelf(); ++f) shot.Step(1);
    shot.StepSeconds(1.0);
    screen->LookInside();
    for (int f = 0; f < 600 && !screen->IsTrophyOpen(); ++f) shot.Step(1);
    shot.StepSeconds(0.8);
});

PG_SHOT("tournament-lost", [](eng::ShotContext& shot) {
    PlayRound(shot, MiniGame::DudurEdeZadir, {1, 1, 1, 0}, {10, 30, 12, 5});
    shot.StepSeconds(1.0);
    ResultScreensScene::Results()->CollectRewardBtnCallBack();
    TournamentStatusMenu* screen = ResultScreensScene::Tournament();
    for (int f = 0; f < 900 && !screen->gameObject().activeSelf(); ++f) shot.Step(1);
    shot.StepSeconds(2.2);  // the buttons have popped in
});

}  // namespace
}  // namespace game
