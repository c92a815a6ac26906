// Screenshots of the real Rozeri Zirod scene for the name boards, the cheering word and the
// wallet: "hud-name-boards" (the boards over both contestants during the count-down, the wallet
// chips in the header's second row), "hud-name-boards-scaledown" (the boards shrinking away as
// play starts), "hud-encourage" (the player's goal cheered by a rising word) and "wallet-burst"
// (the coins of a collected round flying into the cash chip), each at 9:16 and 9:19.5 ("-tall").
#include <string>

#include "engine/app/ShotContext.h"
#include "game/core/ResultScreenUI.h"
#include "game/core/ResultScreensScene.h"
#include "tools/scenes/RozeriZirodRound.h"

namespace game {
namespace {

using rz::Shape;

void NameBoards(eng::ShotContext& shot, Shape shape) {
    rz::Load(shot, {shape, "Pistachio"});
    shot.StepSeconds(2.4);
}

void NameBoardsScaleDown(eng::ShotContext& shot, Shape shape) {
    rz::Load(shot, {shape, "Pistachio"});
    rz::StepToPlay(shot);
    shot.StepSeconds(0.12);  // "ScaleDown" has just begun: the boards swell before they go
}

void Encourage(eng::ShotContext& shot, Shape shape) {
    rz::Load(shot, {shape});
    rz::StepToPlay(shot);
    shot.StepSeconds(4.0);
    rz::ScoreGoal(shot, true);
    shot.StepSeconds(0.7);
}

void Burst(eng::ShotContext& shot, Shape shape) {
    rz::Load(shot, {shape});
    rz::StepToPlay(shot);
    shot.StepSeconds(2.0);
    for (int goal = 0; goal < 3; ++goal) {
        rz::ScoreGoal(shot, true);
        shot.StepSeconds(2.2);
    }
    rz::StepToResults(shot);
    shot.StepSeconds(1.3);
    if (ResultScreenUI* results = ResultScreensScene::Results()) results->CollectRewardBtnCallBack();
    shot.StepSeconds(0.55);  // the coins have popped out and curve towards the chip
}

void Register(const char* name, void (*run)(eng::ShotContext&, Shape)) {
    rz::RegisterShot(name, run, {Shape::Phone, Shape::Tall});
}

[[maybe_unused]] const bool registered = [] {
    Register("hud-name-boards", NameBoards);
    Register("hud-name-boards-scaledown", NameBoardsScaleDown);
    Register("hud-encourage", Encourage);
    Register("wallet-burst", Burst);
    return true;
}();

}  // namespace
}  // namespace game
