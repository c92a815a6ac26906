/*
 * Loads the match into a world stepped 60 times a second, finds its objects by name and keeps
 * plain pointers to their components. A name that isn't found leaves its pointer null: the waiting
 * methods then use up their steps and return false, while Throw needs the ball to be there. A test
 * calls StartPlay first, then places the ball or plays the round out.
 */
#include "tests/game/minigames/soccer/SoccerScene.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/soccer/AIController.h"
#include "game/minigames/soccer/FootBall.h"
#include "game/minigames/soccer/Human.h"
#include "game/minigames/soccer/PlayerController.h"
#include "game/minigames/soccer/SoccerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RozeriZirodArena.h"
#include "game/scenes/RozeriZirodScene.h"

namespace soccer_test {

using game::GameplayState;

SoccerScene::SoccerScene(bool autoplay, uint64_t seed)
    : world_(std::make_unique<eng::test::TestWorld>(1.0 / 60.0, seed)) {
    // The switch is global and matters while the scene is built, so it is put back to false right
    // after the load.
    game::SetAutoplay(autoplay);
    game::RegisterGameScenes();
    world_->LoadScene(game::RozeriZirodScene::kBuildIndex);
    game::SetAutoplay(false);
    if (auto* go = eng::GameObject::Find("Player")) player = go->GetComponent<game::PlayerController>();
    if (auto* go = eng::GameObject::Find("AI 1")) {
        opponent = go->GetComponent<game::Human>();
        opponentAI = go->GetComponent<game::AIController>();
    }
    if (auto* go = eng::GameObject::Find("Ball")) {
        ball = go->GetComponent<game::FootBall>();
        ballBody = go->GetComponent<eng::Rigidbody>();
    }
    if (auto* go = eng::GameObject::Find("SoccerManager")) manager = go->GetComponent<game::SoccerManager>();
    round = game::MiniGameCommonController::instance.get();
}

SoccerScene::~SoccerScene() = default;

bool SoccerScene::StartPlay() {
    return world_->StepUntil(
        [this] { return round && round->GetGameplayState() == GameplayState::GameplayInProgress; }, 60 * 15);
}

bool SoccerScene::PlayOut(double maxSeconds) {
    // Seconds become steps: the default 90 gives 5400, and a fraction of a step is cut off.
    return world_->StepUntil([this] { return round && round->GetGameplayState() == GameplayState::GameOver; },
                             static_cast<int>(maxSeconds * 60.0));
}

void SoccerScene::FreezeOpponent() {
    if (opponentAI) opponentAI->SetEnabled(false);
    // Stand it by the left wall, out of the way of the shots at the goal.
    if (!opponent) return;
    const glm::vec3 from = opponent->BodyPosition();
    const glm::vec3 to{-3.7f, 0.95f, from.z};
    // The root moves by the body's distance to the target, because the two need not coincide. A
    // body at x 2.0 shifts everything by -5.7.
    opponent->transform().SetPosition(opponent->transform().position() + (to - from));
    // Speed left from before the move would carry the bodies off the spot.
    for (const auto& body : opponent->rigidBodyObjects)
        if (body) body->SetVelocity(glm::vec3(0.0f));
}

void SoccerScene::Throw(const glm::vec3& position, const glm::vec3& velocity) {
    ball->transform().SetPosition(position);
    ballBody->SetVelocity(velocity);
}

glm::vec3 SoccerScene::ShotPosition() {
    return {game::RozeriZirodArena::kGoalMouthX - 0.5f, 1.4f, game::RozeriZirodArena::kPlayPlaneZ};
}

glm::vec3 SoccerScene::ShotVelocity() {
    // At 9 units a second along x, the half unit to the goal mouth takes under four steps.
    return {9.0f, 1.0f, 0.0f};
}

}  // namespace soccer_test
