#pragma once
// Dudur ede Zadir's manager: four ragdoll contestants paint the wall; a paint bucket appears at a
// shuffled spawn place every few seconds; the three AI contestants steer toward it; the canvas's
// once-a-second count feeds the scores, and the HUD pulses a portrait only when its contestant
// newly takes the lead.
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/LeadingScoreSource.h"
#include "game/core/MiniGameController.h"
#include "game/core/PlayPiecesDepth.h"
#include "game/minigames/paint/PaintSurface.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace game {

class Painter;
class Player;

class PaintTheWorldManager : public MiniGameController, public LeadingScoreSource, public PlayPiecesDepth {
public:
    static constexpr float kGameOverDepth = 333.0f;
    static constexpr float kFirstSpawn = 5.0f;
    static constexpr int kNobody = 5;

    static inline eng::Ref<PaintTheWorldManager> Instance;

    // ---- Scene configuration ----
    eng::Ref<Painter> painterInstance;
    eng::Ref<eng::GameObject> wall, myCanvas;
    eng::Ref<eng::GameObject> paintBucket;
    eng::Ref<eng::GameObject> player, AI1, AI2, AI3;
    std::vector<eng::Ref<eng::GameObject>> paintableIcons;  // four icons on the wall
    std::vector<StampPicture> filledIcons;                  // the icons' filled pictures
    std::vector<eng::Ref<eng::Transform>> spawnPositions;
    bool autopilotPlayer = false;  // autoplay: the player's contestant steers like AI 1

    // ---- Run-time state ----
    int playerScore = 0, AI1Score = 0, AI2Score = 0, AI3Score = 0;
    std::vector<eng::Ref<eng::Transform>> playerTransform;
    std::vector<int> randomNumbers;
    int leadplayer = kNobody;
    float aspectRatio = 0.0f, multiplier = 0.0f;
    int spawnEvery = 0;  // k: seconds between spawns, drawn once per round

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Initialize() override;
    void StartGamePlay() override;
    int GetPlayerScore() override { return playerScore; }
    void updateScore(int player0, int player1, int player2, int player3);
    bool LeadingScore(int index) override;
    void moveposition(float depth) override;
    void spawnBucket();
    eng::Routine flashPaintBucket();
    int PickNumber();

    // One steering turn of AI contestant n (1..3) toward a shown bucket, from its root bone at me,
    // the bucket at bucket and this turn's draw r (0..5).
    struct Steer {
        bool push = false, right = false;
        float upward = 0.0f, sideward = 0.0f;
        float wait = 0.0f;  // seconds before the next turn
    };
    static Steer TowardBucket(int n, glm::vec3 me, glm::vec3 bucket, int r);

    // Fits the wall to the screen shape (width / height).
    void FitWall(float screenWidth, float screenHeight);
    int ScoreOf(int index) const;
    eng::GameObject* ContestantObject(int index) const;

private:
    eng::Routine PreGame();
    eng::Routine MoveAI(int n);
};

}  // namespace game
