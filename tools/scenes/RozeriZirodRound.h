#pragma once
// Drives the real Rozeri Zirod scene for screenshots and checks: loads it on a screen of a given
// shape with a fresh in-memory profile, renames the opponent, scores goals as the ball would
// (dropped into the net after the right contestant touched it), makes the player jump, and opens
// the round's end screens.
#include <initializer_list>
#include <string>

namespace eng {
class ShotContext;
}

namespace game {

class FootBall;
class PlayerController;

namespace rz {

// A screen shape: 9:16 (1080 x 1920), 9:19.5 with a notch (886 x 1920 pixels, a 1080 x 2340
// canvas) or 3:4 (1080 x 1440).
enum class Shape { Phone, Tall, Tablet };
// The shots' name suffixes: "", "-tall", "-3x4".
const char* Suffix(Shape shape);
void SetScreen(Shape shape);

struct RoundOptions {
    Shape shape = Shape::Phone;
    std::string opponentName;           // empty: the drawn name
    int playerWins = 0, opponentWins = 0;  // round wins before this round
    bool withAds = false;               // a ready ads manager (the end screens' video buttons)
};

// Loads the scene and steps one frame.
void Load(eng::ShotContext& shot, const RoundOptions& options);
// Steps until play starts (after the count-down), at most 12 s.
void StepToPlay(eng::ShotContext& shot);
// The contestant that scores touched the ball last; the ball drops into the net. Steps until the
// goal counted (at most 3 s).
void ScoreGoal(eng::ShotContext& shot, bool player);
// Taps jump `taps` times (0.3 s apart) and steps to the top of the last jump.
void JumpToApex(eng::ShotContext& shot, int taps, int direction);
// Steps until the results screen is open (at most 10 s).
void StepToResults(eng::ShotContext& shot);
// Collects on the results screen and steps until the tournament end screen is open.
void StepToTournament(eng::ShotContext& shot);
// Puts the screen back to 9:16 (so later scenarios start from it).
void ResetScreen();
// Registers the shot `name` + Suffix(shape) for each shape: it runs `run`, captures, and puts the
// screen back.
void RegisterShot(const char* name, void (*run)(eng::ShotContext&, Shape),
                  std::initializer_list<Shape> shapes = {Shape::Phone, Shape::Tall, Shape::Tablet});

FootBall* Ball();
PlayerController* Player();

}  // namespace rz
}  // namespace game
