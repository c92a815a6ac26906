/*
 * Loads the mini-game into a seeded world with a fixed frame length and looks up the objects the
 * tests need. Construction stops at the loaded scene; StartPlay then steps to the running round,
 * and Freeze can follow. Faked contacts call the component's own collision handler directly, so
 * its rules run at once without physics, while work left to a frame needs a step. The handles do
 * not own their objects, which belong to the world.
 */
#include "tests/game/minigames/pinata/PinataScene.h"

#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/pinata/Pinata.h"
#include "game/minigames/pinata/PinataPanicAIController.h"
#include "game/minigames/pinata/PinataPanicPlayerController.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/minigames/pinata/Toffee.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/VurizoDorozScene.h"

namespace pinata_test {

using game::GameplayState;

PinataScene::PinataScene(bool autoplay, uint64_t seed, double frameDt)
    : world_(std::make_unique<eng::test::TestWorld>(frameDt, seed)) {
    // The flag is global: it is on while the scene loads and off again right after, so it does not
    // carry over to the next scene.
    game::SetAutoplay(autoplay);
    game::RegisterGameScenes();
    world_->LoadScene(game::VurizoDorozScene::kBuildIndex);
    game::SetAutoplay(false);
    if (auto* go = eng::GameObject::Find("Player")) player = go->GetComponent<game::PinataPanicPlayerController>();
    if (auto* go = eng::GameObject::Find("AI 1")) {
        opponent = go->GetComponent<game::Human>();
        opponentAI = go->GetComponent<game::PinataPanicAIController>();
    }
    manager = game::PinatapanicManager::instance.get();
    if (auto* go = eng::GameObject::Find("Pinata")) pinata = go->GetComponent<game::Pinata>();
    ceiling = eng::GameObject::FindWithTag("goalTop");
    round = game::MiniGameCommonController::instance.get();
}

PinataScene::~PinataScene() = default;

bool PinataScene::StartPlay() {
    // The limit is 15 s of frames whatever their length, about 900 at 60 a second.
    return world_->StepUntil(
        [this] { return round && round->GetGameplayState() == GameplayState::GameplayInProgress; },
        static_cast<int>(15.0 / world_->frameDt()));
}

void PinataScene::Freeze() {
    if (opponentAI) opponentAI->SetEnabled(false);
    // The player need not have this component, so its absence is accepted.
    if (player)
        if (auto* ai = player->GetComponent<game::PinataPanicAIController>()) ai->SetEnabled(false);
}

void PinataScene::SetTimeLeft(float seconds) {
    if (round && round->GetcommonUIControllerObject()) round->GetcommonUIControllerObject()->SetRoundDuration(seconds);
}

void PinataScene::HitPinata(eng::GameObject& other, float force) {
    eng::Collision c;
    c.gameObject = &other;
    // The direction has length 1, so impulse over fixed step gives back the force: with a 0.02 s
    // step, force 100 makes an impulse of length 2, and 2 / 0.02 is 100.
    c.impulse = glm::vec3(0.6f, 0.8f, 0.0f) * (force * eng::Time::fixedDeltaTime);
    pinata->OnCollisionEnter(c);
}

void PinataScene::TouchCeiling() {
    eng::Collision c;
    c.gameObject = ceiling;
    c.impulse = glm::vec3(0.0f, -0.5f, 0.0f);
    pinata->OnCollisionEnter(c);
}

void PinataScene::Touch(game::Toffee& toffee, eng::GameObject& other) {
    eng::Collision c;
    c.gameObject = &other;
    toffee.OnCollisionEnter(c);
}

std::vector<game::Toffee*> PinataScene::Active(const std::vector<eng::Ref<game::Toffee>>& pool) {
    std::vector<game::Toffee*> out;
    for (const auto& t : pool)
        if (t && t->gameObject().activeSelf()) out.push_back(t.get());
    return out;
}

int PinataScene::ActiveHitCandies() const {
    // Counts the pool shared by hits and ceiling contacts, not the burst's.
    return static_cast<int>(Active(manager->toffee_Arr).size());
}

}  // namespace pinata_test
