#pragma once
// Vurizo Doroz's mini-game manager: one against one under a hanging pinata. Hits release one to
// three candies (by how hard they land), a ceiling contact releases three, and with ten seconds
// left the pinata blinks and bursts into a shower of candies. Every candy collected is a point;
// the round controller ends the round at 25 candies or when the time runs out.
//
// Candies and collection effects are pooled scene objects: nothing is created during play.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/GameplayState.h"
#include "game/core/MiniGameController.h"
#include "game/minigames/pinata/PinataStates.h"

namespace game {

class MiniGameCommonController;
class Pinata;
class Toffee;

class PinatapanicManager : public MiniGameController {
public:
    static constexpr const char* kPlayerScoredText = "You Scored!";
    static constexpr const char* kOpponentScoredSuffix = " Scored!";
    static constexpr float kBurstSecondsLeft = 10.0f;  // the burst begins with this much time left

    // The manager of the current scene.
    static inline eng::Ref<PinatapanicManager> instance;

    // ---- Scene ----
    eng::Ref<MiniGameCommonController> miniGameCommonController;
    eng::Ref<Pinata> pinata;
    std::vector<eng::Ref<Toffee>> toffee_Arr;        // candies of hits and ceiling contacts
    std::vector<eng::Ref<Toffee>> burstToffee_Arr;   // all released at the burst
    // Collection effects; each one's parent is moved to where a candy was collected.
    std::vector<eng::Ref<eng::GameObject>> toffeeCollectVFX_Arr;

    // ---- Run time ----
    std::vector<Toffee*> collectableToffees_List;  // candies in play, in release order
    PinataStates state = PinataStates::HitPinata;
    int playerScore = 0;
    int opponentScore = 0;
    int toffeCountFromPinata = 1;  // candies the last accepted hit releases (1 to 3)
    bool enableBurst = false;      // burst mode requested for the next frame
    bool controlBurstmode = false; // the burst check has fired this round

    void Awake() override;
    void OnDestroy() override;
    // Burst check, burst request and the release of a hit's candies, during play only.
    void Update() override;
    // Ends the waits for collection once every candy in play has been collected.
    void LateUpdate() override;

    // ---- MiniGameController ----
    void Initialize() override;
    void StartGamePlay() override;
    int GetPlayerScore() override { return playerScore; }

    GameplayState GetStartSessionStatus() const;
    PinataStates GetPinataState() const { return state; }
    const std::vector<Toffee*>& GetCollectableToffeeList() const { return collectableToffees_List; }

    // One candy collected by the player (true) or the opponent.
    void UpdateScoreOnGamePlayHud(bool isPlayer);
    // Removes the first occurrence of the candy from the candies in play.
    void RemoveCollectableToffeeFromList(Toffee* toffee);
    // Shows one collection effect at the world position.
    void SpawnToffeeCollectVfx(const glm::vec3& position);
    // Releases count candies at the pinata's height (a ceiling contact).
    void SpawnCeilingCollisionToffees(int count);
    // Releases every burst candy (at the pinata's height after a late ceiling contact).
    void SpawnBurstToffees(bool ceilCollision);
    // A random hidden member of the candy pool / of the effect pool; nullptr when all are in use.
    Toffee* GetRandomToffee();
    eng::GameObject* GetRandomToffeeCollectVfxObject();
    void ActivateBurstMode() { enableBurst = true; }
    // Reloads the active scene at time scale 1 (for a restart button).
    void RestartScene();
    // The name the point pop-up gives the opponent: the tournament's first opponent.
    static std::string OpponentName();

    // Waits for collection now running (each ends when the candies in play are all collected).
    int pendingCollectionWaits() const { return collectionWaits_; }

private:
    // Starts one wait for collection (_DelayBeforeHitPinata).
    void DelayBeforeHitPinata() { ++collectionWaits_; }
    MiniGameCommonController* Round() const;

    int collectionWaits_ = 0;
    std::string opponentScoredText_;
    const std::string playerScoredText_ = kPlayerScoredText;  // "<name> Scored!", made when the round is set up
};

}  // namespace game
