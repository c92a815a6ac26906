/*
 * Runs the round's contestants, spikes and lives around the shared round controller's state.
 * Initialize() starts PreGame(), which sleeps until StartGamePlay() puts the round in progress,
 * then starts the contestants' flapping loops and the puffer fish. Update() raises spikes by the
 * round timer and, once the game is over, moves the pieces to another depth. A hit goes through
 * AssignScore() to AssignPoint(), which takes a life and calls Pop() at zero. Contestants share
 * one numbering throughout: 0 is the player, 1 to 3 the AIs.
 */
#include "game/minigames/deadlysea/DeadlySeaController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "game/core/GameplayState.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/deadlysea/ArenaFollowers.h"
#include "game/minigames/deadlysea/FishController.h"
#include "game/minigames/deadlysea/MoveUp.h"
#include "game/minigames/deadlysea/Player.h"
#include "game/ui/AudioManager.h"

namespace game {
namespace {

MiniGameCommonController* Round() { return MiniGameCommonController::instance.get(); }

// False when there is no round controller, so the loops and the hit handling built on it stop as
// well.
bool InPlay() { return Round() && Round()->state == GameplayState::GameplayInProgress; }

}  // namespace

void DeadlySeaController::Initialize() {
    Instance = this;
    StartCoroutine(PreGame(), "PreGame");
    playersCount = 4;
    if (auto* round = Round()) {
        round->DisplayScore(true, playerScore, 1);
        round->DisplayScore(false, AI1Score, 1);
        round->DisplayScore(false, AI2Score, 2);
        round->DisplayScore(false, AI3Score, 3);
    }
}

void DeadlySeaController::StartGamePlay() {
    if (auto* round = Round()) {
        round->SetGameState(GameplayState::GameplayInProgress);
        round->BeginGameplayTimer();
    }
}

void DeadlySeaController::OnDestroy() {
    // Clears the shared reference only if it still points here, so a controller that has
    // registered since isn't wiped out.
    if (Instance.get() == this) Instance = nullptr;
}

eng::Routine DeadlySeaController::PreGame() {
    co_await eng::WaitUntil(InPlay);
    // Starts at 0 only with the autopilot on; otherwise the player's swimmer gets no flapping
    // loop.
    for (int n = autopilotPlayer ? 0 : 1; n <= 3; ++n) StartCoroutine(MoveAI(n), "MoveAI");
    startFlag = true;
    if (pufferFish) pufferFish->Init();
}

eng::Routine DeadlySeaController::MoveAI(int n) {
    eng::GameObject* contestant = ContestantObject(n);
    Player* body = contestant ? contestant->GetComponent<Player>() : nullptr;
    while (InPlay()) {
        const int draw = eng::Random::Range(0, 6);
        // Contestant 2 flaps right on draws above 1 and the others on draws below 2, so it leans
        // the opposite way.
        const bool right = n == 2 ? draw > 1 : draw < 2;
        co_await eng::WaitForSeconds(n <= 1 ? 0.4f : 0.35f);  // the autopilot flaps like AI 1
        if (body) body->ApplyForce(right, 100.0f, 50.0f);
    }
}

void DeadlySeaController::Update() {
    auto* round = Round();
    if (!round) return;
    if (round->state == GameplayState::GameplayInProgress) {
        const int whole = static_cast<int>(round->GetTimer());  // truncated toward zero
        if (whole % 10 == 0) Invoke([this] { spawnSpikes(); }, kSpikeRiseDelay);
    } else if (round->state == GameplayState::GameOver) {
        moveposition(kGameOverDepth);
    }
}

void DeadlySeaController::spawnSpikes() {
    for (const auto& spike : spikes)
        if (spike) spike->spawnSpikes();
    // The spikes go down 2.5 seconds after this call, which is 3.5 seconds after Update()
    // scheduled it.
    Invoke([this] { despawnSpikes(); }, kSpikeUpSeconds);
}

void DeadlySeaController::despawnSpikes() {
    for (const auto& spike : spikes)
        if (spike) spike->despawnSpikes();
}

// Changes only world z, so every piece keeps its place on screen axes x and y. Unset references
// are skipped.
void DeadlySeaController::moveposition(float depth) {
    auto place = [depth](eng::Transform& t) {
        glm::vec3 p = t.position();
        p.z = depth;
        t.SetPosition(p);
    };
    for (int i = 0; i < 4; ++i)
        if (auto* go = ContestantObject(i)) place(go->transform());
    if (pufferFish) place(pufferFish->transform());
    for (const auto& spike : spikes)
        if (spike) place(spike->transform());
}

eng::GameObject* DeadlySeaController::ContestantObject(int index) const {
    switch (index) {
        case 0: return player.get();
        case 1: return AI1.get();
        case 2: return AI2.get();
        case 3: return AI3.get();
        default: return nullptr;
    }
}

int DeadlySeaController::LivesOf(int index) const {
    switch (index) {
        case 0: return playerScore;
        case 1: return AI1Score;
        case 2: return AI2Score;
        case 3: return AI3Score;
        default: return 0;
    }
}

void DeadlySeaController::AssignScore(eng::GameObject* effectedPlayer) {
    if (!effectedPlayer || !InPlay()) return;
    // The hit glow, stuck to the contestant's root bone for a second.
    if (auto* body = effectedPlayer->GetComponent<Player>(); body && body->GetFbxRoot() && glow.build) {
        eng::Transform* root = body->GetFbxRoot();
        eng::GameObject& g = eng::Instantiate(glow, root->localPosition(), glm::quat(1, 0, 0, 0));
        // GlowScript copies the root's world position in LateUpdate(), so the spawn position above
        // holds only until that first runs.
        if (auto* follow = g.GetComponent<GlowScript>()) follow->playerToFollow = root;
        eng::Destroy(g, 1.0f);
    }
    for (int i = 0; i < 4; ++i) {
        const eng::GameObject* go = ContestantObject(i);
        // Contestants are matched by name, not by pointer, so the four top objects need different
        // names; two that shared one would both lose a life.
        if (go && go->name == effectedPlayer->name) AssignPoint(i);
    }
}

void DeadlySeaController::AssignPoint(int index) {
    auto* round = Round();
    if (index == 0) {
        if (playerScore > 0) --playerScore;
        if (round) {
            round->HandleHapticResponse();
            round->DisplayScore(true, playerScore, 1);
            round->PointScored("You lost a point!", false);
        }
        if (playerScore <= 0) Pop(player.get(), 0);
        StartCoroutine(HitVoiceOver(), "HitVoiceOver");
        if (AudioManager::instance) {
            AudioManager::instance->PlayOneShot(ClipType::collideWithPufferFish);
            AudioManager::instance->PlayOneShot(ClipType::pufferHitOof);
        }
        return;
    }
    if (index < 1 || index > 3) return;
    // A reference, so the decrement below changes the member that LivesOf() reports.
    int& lives = index == 1 ? AI1Score : index == 2 ? AI2Score : AI3Score;
    // Popping inside this test means an AI pops once, on the hit that takes it from 1 to 0. Later
    // hits only show the zero again.
    if (lives > 0) {
        --lives;
        if (lives <= 0) Pop(ContestantObject(index), index);
    }
    if (round) round->DisplayScore(false, lives, index);
}

eng::Routine DeadlySeaController::HitVoiceOver() {
    if (AudioManager::instance) AudioManager::instance->PlayVOClip(VoiceOverType::hitByPufferFish);
    co_await eng::WaitForSeconds(1.0f);
}

void DeadlySeaController::Pop(eng::GameObject* contestant, int index) {
    if (popTemplate.build && playerTransform[size_t(index)]) {
        eng::GameObject& pop = eng::Instantiate(popTemplate, playerTransform[size_t(index)]->position(), glm::quat(1, 0, 0, 0));
        eng::Destroy(pop, 1.0f);
    }
    // The swimmer is switched off, not destroyed, so its references stay usable. The pop is a
    // separate object, placed at playerTransform, and goes away by itself after a second.
    if (contestant) contestant->SetActive(false);
    // Never falls below 1: three pops take it from 4 to 1, and a fourth leaves it there.
    if (playersCount > 1) --playersCount;
    if (AudioManager::instance) AudioManager::instance->PlayOneShot(ClipType::bubblePop);
}

void DeadlySeaController::Restart() {
    // startFlag is static and outlives the scene, so reloading alone wouldn't reset it.
    startFlag = false;
    eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().name());
}

}  // namespace game
