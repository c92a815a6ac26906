/*
 * Runs the pinata round as a small state machine that the contestants read. A hit sets
 * SpawnToffee, Update releases the candies and moves on to CollectToffee, and LateUpdate returns
 * to HitPinata once the list is empty. A burst request overrides this and starts the pinata's
 * blink, after which the pinata calls SpawnBurstToffees. The same class keeps the scores and hands
 * out hidden candies and effects from fixed pools.
 */
#include "game/minigames/pinata/PinatapanicManager.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/TournamentTracker.h"
#include "game/minigames/pinata/Pinata.h"
#include "game/minigames/pinata/Toffee.h"

namespace game {
namespace {

// Draws until it finds a hidden member; nullptr (and no draw) when every member is in use.
template <typename T, typename Active>
T* RandomHidden(const std::vector<eng::Ref<T>>& pool, Active active) {
    // Without this check the drawing loop below would never end when every member is active or
    // null.
    const bool anyHidden = std::any_of(pool.begin(), pool.end(), [&](const eng::Ref<T>& m) { return m && !active(*m); });
    if (!anyHidden) return nullptr;
    for (;;) {
        const auto& m = pool[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(pool.size())))];
        if (m && !active(*m)) return m.get();
    }
}

}  // namespace

void PinatapanicManager::Awake() {
    if (instance && instance.get() != this) return;  // the first manager stays
    instance = this;
    // Room for every candy at once, so the list never grows during play.
    collectableToffees_List.reserve(toffee_Arr.size() + burstToffee_Arr.size());
}

void PinatapanicManager::OnDestroy() {
    // A duplicate that never registered must not clear the first manager's entry when it is
    // destroyed.
    if (instance.get() == this) instance = nullptr;
}

MiniGameCommonController* PinatapanicManager::Round() const {
    // A controller set on this object takes precedence over the global one.
    if (miniGameCommonController) return miniGameCommonController.get();
    return MiniGameCommonController::instance.get();
}

void PinatapanicManager::Initialize() {
    state = PinataStates::HitPinata;
    collectableToffees_List.clear();
    collectableToffees_List.reserve(toffee_Arr.size() + burstToffee_Arr.size());
    opponentScoredText_ = OpponentName() + kOpponentScoredSuffix;
}

void PinatapanicManager::StartGamePlay() {
    if (MiniGameCommonController* round = Round()) {
        round->SetGameState(GameplayState::GameplayInProgress);
        round->BeginGameplayTimer();
    }
}

GameplayState PinatapanicManager::GetStartSessionStatus() const {
    const MiniGameCommonController* round = Round();
    // With no round this reports a state other than play, so contestants that wait for
    // GameplayInProgress stay still.
    return round ? round->GetGameplayState() : GameplayState::InitialCountDown;
}

void PinatapanicManager::Update() {
    MiniGameCommonController* round = Round();
    if (!round || round->GetGameplayState() != GameplayState::GameplayInProgress) return;
    // The time left stays under the limit from here on, so the latch is needed to ask for the
    // burst once.
    if (round->GetTimer() <= kBurstSecondsLeft && !controlBurstmode) {
        enableBurst = true;
        controlBurstmode = true;
    }
    // Tested before SpawnToffee: if both fall in the same frame the state is overwritten and the
    // hit's candies are not released.
    if (enableBurst) {
        enableBurst = false;
        state = PinataStates::BurstMode;
        if (pinata) pinata->BurstPinata();
    } else if (state == PinataStates::SpawnToffee) {
        for (int i = 0; i < toffeCountFromPinata; ++i) {
            Toffee* toffee = GetRandomToffee();
            // When the pool has no hidden candy left, fewer than the asked number appear.
            if (!toffee) continue;
            toffee->SpawnToffee(false);
            collectableToffees_List.push_back(toffee);
        }
        state = PinataStates::CollectToffee;
        DelayBeforeHitPinata();
    }
}

void PinatapanicManager::LateUpdate() {
    // The list is also empty when the pool could supply no candy, so the round does not get stuck
    // in CollectToffee.
    if (collectionWaits_ > 0 && collectableToffees_List.empty()) {
        collectionWaits_ = 0;
        state = PinataStates::HitPinata;
    }
}

// Releases at once from the collision call, without passing through SpawnToffee and Update.
void PinatapanicManager::SpawnCeilingCollisionToffees(int count) {
    for (int i = 0; i < count; ++i) {
        Toffee* toffee = GetRandomToffee();
        if (!toffee) continue;
        toffee->SpawnToffee(true);
        collectableToffees_List.push_back(toffee);
    }
    state = PinataStates::CollectToffee;
    DelayBeforeHitPinata();
}

void PinatapanicManager::SpawnBurstToffees(bool ceilCollision) {
    // Uses the whole burst pool in order, with no random pick and no test for candies already
    // active.
    for (const auto& toffee : burstToffee_Arr) {
        if (!toffee) continue;
        toffee->SpawnToffee(ceilCollision);
        collectableToffees_List.push_back(toffee.get());
    }
    state = PinataStates::CollectToffee;
}

Toffee* PinatapanicManager::GetRandomToffee() {
    return RandomHidden(toffee_Arr, [](const Toffee& t) { return t.gameObject().activeSelf(); });
}

eng::GameObject* PinatapanicManager::GetRandomToffeeCollectVfxObject() {
    return RandomHidden(toffeeCollectVFX_Arr, [](const eng::GameObject& g) { return g.activeSelf(); });
}

void PinatapanicManager::RemoveCollectableToffeeFromList(Toffee* toffee) {
    const auto it = std::find(collectableToffees_List.begin(), collectableToffees_List.end(), toffee);
    // A candy not in the list is ignored. Erasing keeps the order of the rest, which matters
    // because the AI tries candies from the front.
    if (it != collectableToffees_List.end()) collectableToffees_List.erase(it);
}

void PinatapanicManager::SpawnToffeeCollectVfx(const glm::vec3& position) {
    eng::GameObject* vfx = GetRandomToffeeCollectVfxObject();
    // With all effects in use, this one is simply left out.
    if (!vfx) return;
    // Moving the parent keeps the effect's own offset from it.
    if (eng::Transform* parent = vfx->transform().parent()) parent->SetPosition(position);
    else vfx->transform().SetPosition(position);
    vfx->SetActive(true);
}

std::string PinatapanicManager::OpponentName() {
    const auto& tracker = TournamentTracker::instance;
    if (tracker && !tracker->aiNames.empty()) return tracker->aiNames.front();
    return "Opponent";
}

void PinatapanicManager::UpdateScoreOnGamePlayHud(bool isPlayer) {
    MiniGameCommonController* round = Round();
    if (isPlayer) {
        // The point counts even when there is no round to display it.
        ++playerScore;
        if (round) {
            round->DisplayScore(true, playerScore, 1);
            round->PointScored(playerScoredText_, false);
        }
    } else {
        ++opponentScore;
        if (round) {
            round->DisplayScore(false, opponentScore, 1);
            // Covers a point scored before Initialize has built the text.
            if (opponentScoredText_.empty()) opponentScoredText_ = OpponentName() + kOpponentScoredSuffix;
            round->PointScored(opponentScoredText_, true);
        }
    }
}

void PinatapanicManager::RestartScene() {
    // The time scale is global and not part of the scene, so a slowed or stopped clock would carry
    // over into the reloaded one.
    eng::Time::timeScale = 1.0f;
    eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().name());
}

}  // namespace game
