#pragma once
// The Rozeri Zirod scene in a headless test world, built by the game's own scene builder, with
// handles to the pieces the tests drive.
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tools/scenes/TestWorld.h"

namespace game {
class AIController;
class FootBall;
class Human;
class MiniGameCommonController;
class PlayerController;
class SoccerManager;
}  // namespace game

namespace eng {
class Rigidbody;
}

namespace soccer_test {

class SoccerScene {
public:
    // Builds the scene (autoplay: the player is driven by the opponent logic) with this seed.
    explicit SoccerScene(bool autoplay = false, uint64_t seed = 1);
    ~SoccerScene();

    eng::test::TestWorld& world() { return *world_; }
    // Every log line written since the scene was built.
    const eng::LogCapture& logs() const { return logs_; }
    // Steps until the count-down has ended and the round is in play (false if it never did).
    bool StartPlay();
    // Steps until the round is over or maxSeconds have passed.
    bool PlayOut(double maxSeconds = 90.0);
    // The opponent stands still by the left wall (its controller switched off): for tests that
    // place the ball.
    void FreezeOpponent();
    // Places the ball (world position) with a velocity, in play.
    void Throw(const glm::vec3& position, const glm::vec3& velocity);
    // A point just in front of the goal and a velocity that carries the ball into it.
    static glm::vec3 ShotPosition();
    static glm::vec3 ShotVelocity();

    game::PlayerController* player = nullptr;
    game::Human* opponent = nullptr;
    game::AIController* opponentAI = nullptr;
    game::FootBall* ball = nullptr;
    eng::Rigidbody* ballBody = nullptr;
    game::SoccerManager* manager = nullptr;
    game::MiniGameCommonController* round = nullptr;

private:
    eng::LogCapture logs_;  // declared before the world: it outlives what writes to it
    std::unique_ptr<eng::test::TestWorld> world_;
};

}  // namespace soccer_test
