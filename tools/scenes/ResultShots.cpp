// Screenshots of the screens that end a round of the real Rozeri Zirod scene, each at 9:16,
// 9:19.5 ("-tall") and 3:4 ("-3x4"): "results-won" (the player takes the round with a second
// star), "results-lost" (the opponent, with a long name, wins), "results-collected" (the coins on
// their way after Collect), "tournament-won" (the gold trophy opened after the video, cash and
// diamonds inside) and "tournament-lost" (the silver trophy, the player's place, the video and
// decline buttons).
#include <string>

#include "engine/app/ShotContext.h"
#include "game/core/ResultScreenUI.h"
#include "game/core/ResultScreensScene.h"
#include "game/core/TournamentStatusMenu.h"
#include "tools/scenes/RozeriZirodRound.h"

namespace game {
namespace {

using rz::Shape;

constexpr const char* kLongName = "Pistachio Pudding";

// Plays a round to an instant win of `player` (3 goals to 1) with earlier wins as given.
void PlayRound(eng::ShotContext& shot, Shape shape, bool playerWins, int earlierPlayer, int earlierOpponent) {
    rz::Load(shot, {shape, kLongName, earlierPlayer, earlierOpponent, true});
    rz::StepToPlay(shot);
    shot.StepSeconds(2.0);
    rz::ScoreGoal(shot, !playerWins);
    for (int goal = 0; goal < 3; ++goal) {
        shot.StepSeconds(2.2);
        rz::ScoreGoal(shot, playerWins);
    }
    rz::StepToResults(shot);
}

void ResultsWon(eng::ShotContext& shot, Shape shape) {
    PlayRound(shot, shape, true, 1, 0);
    shot.StepSeconds(1.45);  // the announcement has grown, both stars popped, confetti flying
}

void ResultsLost(eng::ShotContext& shot, Shape shape) {
    PlayRound(shot, shape, false, 0, 0);
    shot.StepSeconds(1.3);
}

void ResultsCollected(eng::ShotContext& shot, Shape shape) {
    PlayRound(shot, shape, true, 0, 0);
    shot.StepSeconds(1.3);
    if (ResultScreenUI* results = ResultScreensScene::Results()) results->CollectRewardBtnCallBack();
    shot.StepSeconds(0.6);
}

void TournamentWon(eng::ShotContext& shot, Shape shape) {
    PlayRound(shot, shape, true, 1, 1);
    shot.StepSeconds(1.0);
    rz::StepToTournament(shot);
    TournamentStatusMenu* screen = ResultScreensScene::Tournament();
    if (!screen) return;
    shot.StepSeconds(1.0);
    screen->LookInside();
    for (int f = 0; f < 600 && !screen->IsTrophyOpen(); ++f) shot.Step(1);
    shot.StepSeconds(0.8);
}

void TournamentLost(eng::ShotContext& shot, Shape shape) {
    PlayRound(shot, shape, false, 1, 1);
    shot.StepSeconds(1.0);
    rz::StepToTournament(shot);
    shot.StepSeconds(2.2);  // the buttons have popped in
}


[[maybe_unused]] const bool registered = [] {
    rz::RegisterShot("results-won", ResultsWon);
    rz::RegisterShot("results-lost", ResultsLost);
    rz::RegisterShot("results-collected", ResultsCollected);
    rz::RegisterShot("tournament-won", TournamentWon);
    rz::RegisterShot("tournament-lost", TournamentLost);
    return true;
}();

}  // namespace
}  // namespace game
