// Screenshots of the in-game HUD over the real Rozeri Zirod scene, each at 9:16, 9:19.5 ("-tall")
// and 3:4 ("-3x4"): "hud-objective" (the objective text), "hud-countdown" (the count-down with the
// name boards up), "hud-play" (the player at the top of a jump after repeated taps, against the
// roof), "hud-goal" (the opponent, with a long name, scores) and "hud-roundover" (an instant win).
#include <string>

#include "engine/app/ShotContext.h"
#include "tools/scenes/RozeriZirodRound.h"

namespace game {
namespace {

using rz::Shape;

constexpr const char* kLongName = "Pistachio Pudding";

void Objective(eng::ShotContext& shot, Shape shape) {
    rz::Load(shot, {shape});
    shot.StepSeconds(0.8);
}

void Countdown(eng::ShotContext& shot, Shape shape) {
    rz::Load(shot, {shape, kLongName});
    shot.StepSeconds(3.35);  // "2" has popped in
}

void Play(eng::ShotContext& shot, Shape shape) {
    rz::Load(shot, {shape});
    rz::StepToPlay(shot);
    shot.StepSeconds(6.0);
    rz::ScoreGoal(shot, true);
    shot.StepSeconds(2.5);
    rz::JumpToApex(shot, 4, -1);
}

void Goal(eng::ShotContext& shot, Shape shape) {
    rz::Load(shot, {shape, kLongName});
    rz::StepToPlay(shot);
    shot.StepSeconds(5.0);
    rz::ScoreGoal(shot, false);
    shot.StepSeconds(0.3);
}

void RoundOver(eng::ShotContext& shot, Shape shape) {
    rz::Load(shot, {shape});
    rz::StepToPlay(shot);
    shot.StepSeconds(3.0);
    for (int goal = 0; goal < 3; ++goal) {
        rz::ScoreGoal(shot, true);
        if (goal < 2) shot.StepSeconds(2.5);
    }
    shot.StepSeconds(0.8);
}


[[maybe_unused]] const bool registered = [] {
    rz::RegisterShot("hud-objective", Objective);
    rz::RegisterShot("hud-countdown", Countdown);
    rz::RegisterShot("hud-play", Play);
    rz::RegisterShot("hud-goal", Goal);
    rz::RegisterShot("hud-roundover", RoundOver);
    return true;
}();

}  // namespace
}  // namespace game
