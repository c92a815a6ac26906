// Screenshots of the in-game HUD over the round test scene: "hud-objective" (the objective text),
// "hud-countdown" (the count-down with the name boards up), "hud-play" (timer, both scores and a goal pop-up) and "hud-roundover"
// (an instant win).
#include "engine/app/ShotRegistry.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Screen.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "tools/scenes/RoundTestScene.h"
#include "tools/scenes/ScriptedMiniGame.h"
#include "game/profile/SavingManager.h"

namespace game {
namespace {

void StartRound(eng::ShotContext& shot) {
    eng::Screen::SetSize(1080, 1920);
    eng::Prefs::UseMemory();
    SavingManager::Name("Joe");
    SavingManager::Rank(3);
    SavingManager::TournamentsPlayed(5);
    RoundTestScene::Register({MiniGame::RozeriZirod, 60.0f, 0, true});
    eng::SceneManager::LoadScene(RoundTestScene::kBuildIndex);
    shot.Step(1);
}

void StepToPlay(eng::ShotContext& shot) {
    for (int f = 0; f < 600 && RoundTestScene::Controller()->state != GameplayState::GameplayInProgress; ++f) shot.Step(1);
}

PG_SHOT("hud-countdown", [](eng::ShotContext& shot) {
    StartRound(shot);
    shot.StepSeconds(3.35);  // "2" has popped in
});

PG_SHOT("hud-objective", [](eng::ShotContext& shot) {
    StartRound(shot);
    shot.StepSeconds(0.8);
});

PG_SHOT("hud-play", [](eng::ShotContext& shot) {
    StartRound(shot);
    StepToPlay(shot);
    shot.StepSeconds(17.0);
    RoundTestScene::MiniGame()->SetScore(1, 1);
    shot.StepSeconds(4.0);
    RoundTestScene::MiniGame()->SetScore(0, 2);
    RoundTestScene::Controller()->PointScored("GOAL!", false);
    shot.StepSeconds(0.4);
});

PG_SHOT("hud-roundover", [](eng::ShotContext& shot) {
    StartRound(shot);
    StepToPlay(shot);
    shot.StepSeconds(9.0);
    RoundTestScene::MiniGame()->SetScore(0, 2);
    RoundTestScene::MiniGame()->SetScore(1, 1);
    shot.StepSeconds(3.0);
    RoundTestScene::MiniGame()->SetScore(0, 3);
    shot.StepSeconds(0.8);
});

}  // namespace
}  // namespace game
