#pragma once
// Duvero Vev's manager: four ragdoll swimmers with five lives each, rising spikes every ten
// seconds and the puffer fish. A hurt contestant loses a life; with none left it pops and leaves
// the round. The round controller ends the round once one swimmer is left or the player popped.
#include <array>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Routine.h"
#include "game/core/MiniGameController.h"
#include "game/core/PlayPiecesDepth.h"
#include "game/core/SurvivorCount.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class FishController;
class MoveUp;

class DeadlySeaController : public MiniGameController, public SurvivorCount, public PlayPiecesDepth {
public:
    static constexpr int kLives = 5;
    static constexpr float kGameOverDepth = 333.06f;
    static constexpr float kSpikeRiseDelay = 1.0f;
    static constexpr float kSpikeUpSeconds = 2.5f;

    static inline eng::Ref<DeadlySeaController> Instance;
    static inline bool startFlag = false;

    // ---- Scene configuration ----
    eng::Ref<eng::GameObject> player, AI1, AI2, AI3;
    std::array<eng::Ref<eng::Transform>, 4> playerTransform;  // where each contestant's pop appears
    eng::Prefab popTemplate;
    eng::Prefab glow;  // carries a GlowScript
    eng::Ref<FishController> pufferFish;
    std::vector<eng::Ref<MoveUp>> spikes;
    bool autopilotPlayer = false;  // autoplay: the player's swimmer flaps like an AI contestant

    // ---- Run-time state ----
    int playerScore = kLives, AI1Score = kLives, AI2Score = kLives, AI3Score = kLives;
    int playersCount = 4;

    void Initialize() override;
    void StartGamePlay() override;
    int GetPlayerScore() override { return playerScore; }
    int GetPlayersCount() const override { return playersCount; }
    void moveposition(float depth) override;

    void Update() override;
    void OnDestroy() override;

    // A contestant (its top object) was hurt: only during play.
    void AssignScore(eng::GameObject* effectedPlayer);
    void AssignPoint(int index);
    void spawnSpikes();
    void despawnSpikes();
    void Restart();
    // The lives of contestant index (0 the player).
    int LivesOf(int index) const;

private:
    eng::Routine PreGame();
    eng::Routine MoveAI(int n);
    eng::Routine HitVoiceOver();
    void Pop(eng::GameObject* contestant, int index);
    eng::GameObject* ContestantObject(int index) const;
};

}  // namespace game
