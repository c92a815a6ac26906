/*
 * Runs the round: fits the wall to the screen, shows buckets at shuffled places, steers the
 * contestants and holds the scores. StartGamePlay puts the shared round controller into play;
 * bucket spawns and steering test that state through InPlay and cease once it changes. Scores
 * arrive through updateScore and are read by LeadingScore. Contestants are addressed by one index,
 * 0 for the player and 1 to 3 for the AIs. The manager and the bucket coordinate through isPicked
 * and isHologram.
 */
#include "game/minigames/paint/PaintTheWorldManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Screen.h"
#include "game/core/GameplayState.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/deadlysea/Player.h"
#include "game/minigames/paint/PaintBucket.h"
#include "game/minigames/paint/Painter.h"

namespace game {
namespace {

MiniGameCommonController* Round() {
    return MiniGameCommonController::instance.get();
}
bool InPlay() {
    return Round() && Round()->state == GameplayState::GameplayInProgress;
}

}  // namespace

void PaintTheWorldManager::Start() {
    FitWall(static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height));
}

void PaintTheWorldManager::FitWall(float screenWidth, float screenHeight) {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f) return;
    aspectRatio = screenWidth / screenHeight;
    multiplier = (1.0f / aspectRatio) * 1.25f;
    // Rounding to two decimals lets near matches such as 0.752 count as 3:4, for which the wall
    // and icons stay as placed.
    if (std::round(aspectRatio * 100.0f) / 100.0f == 0.75f) return;
    if (wall) {
        eng::Transform& w = wall->transform();
        glm::vec3 s = w.localScale();
        // Works on the current scale, so each call narrows the wall further; Start makes the one
        // call here.
        s.x -= multiplier;
        w.SetLocalScale(s);
        if (myCanvas) {
            myCanvas->transform().SetLocalScale(s);
            // The canvas's ray target takes the new size.
            if (auto* collider = myCanvas->GetComponent<eng::Collider>(); collider && collider->enabled()) {
                collider->SetEnabled(false);
                collider->SetEnabled(true);
            }
        }
    }
    const float m = (1.0f / screenWidth) * 100.0f;
    for (size_t i = 0; i < paintableIcons.size() && i < 4; ++i) {
        if (!paintableIcons[i]) continue;
        eng::Transform& t = paintableIcons[i]->transform();
        glm::vec3 p = t.localPosition();
        p.x += (i == 0 || i == 3) ? -m : m;
        p.z = 0.0f;
        t.SetLocalPosition(p);
    }
}

void PaintTheWorldManager::OnDestroy() {
    // The check leaves Instance alone when another manager has already taken it over.
    if (Instance.get() == this) Instance = nullptr;
}

eng::GameObject* PaintTheWorldManager::ContestantObject(int index) const {
    switch (index) {
        case 0:
            return player.get();
        case 1:
            return AI1.get();
        case 2:
            return AI2.get();
        case 3:
            return AI3.get();
        default:
            return nullptr;
    }
}

int PaintTheWorldManager::ScoreOf(int index) const {
    switch (index) {
        case 0:
            return playerScore;
        case 1:
            return AI1Score;
        case 2:
            return AI2Score;
        case 3:
            return AI3Score;
        default:
            return 0;
    }
}

void PaintTheWorldManager::Initialize() {
    Instance = this;
    if (auto* round = Round()) {
        round->DisplayScore(true, playerScore, 1);
        round->DisplayScore(false, AI1Score, 1);
        round->DisplayScore(false, AI2Score, 2);
        round->DisplayScore(false, AI3Score, 3);
    }
    playerTransform.clear();
    for (int i = 0; i < 4; ++i) {
        eng::GameObject* go = ContestantObject(i);
        Player* body = go ? go->GetComponent<Player>() : nullptr;
        // A missing contestant still gets a null slot, so positions in the list keep matching
        // contestant indices.
        playerTransform.emplace_back(body ? body->GetFbxRoot() : nullptr);
    }
}

void PaintTheWorldManager::StartGamePlay() {
    if (auto* round = Round()) {
        round->SetGameState(GameplayState::GameplayInProgress);
        round->BeginGameplayTimer();
    }
    StartCoroutine(PreGame(), "PreGame");
    if (painterInstance) painterInstance->StartCounting();
    // The upper bound is exclusive, as PickNumber's indexing relies on, so the interval is 4, 5 or
    // 6 seconds.
    spawnEvery = eng::Random::Range(4, 7);
    InvokeRepeating([this] { spawnBucket(); }, kFirstSpawn, static_cast<float>(spawnEvery), "spawnBucket");
}

eng::Routine PaintTheWorldManager::PreGame() {
    co_await eng::WaitUntil(InPlay);
    for (int n = autopilotPlayer ? 0 : 1; n <= 3; ++n) StartCoroutine(MoveAI(n), "MoveAI");
}

void PaintTheWorldManager::updateScore(int player0, int player1, int player2, int player3) {
    playerScore = player0;
    AI1Score = player1;
    AI2Score = player2;
    AI3Score = player3;
    auto* round = Round();
    if (!round) return;
    if (playerScore > 0) round->DisplayScore(true, playerScore, 1);
    if (AI1Score > 0) round->DisplayScore(false, AI1Score, 1);
    if (AI2Score > 0) round->DisplayScore(false, AI2Score, 2);
    if (AI3Score > 0) round->DisplayScore(false, AI3Score, 3);
}

// Asking has a side effect: a new leader is stored in leadplayer, so with scores 12, 30, 5, 0
// index 1 gets true on the first call and false on repeats until another index is stored. While
// every score is 0, each contestant gets true and leadplayer stays unchanged.
bool PaintTheWorldManager::LeadingScore(int index) {
    const int M = std::max({playerScore, AI1Score, AI2Score, AI3Score});
    if (ScoreOf(index) != M) return false;
    if (M <= 0) return true;
    if (index == leadplayer) return false;
    leadplayer = index;
    return true;
}

void PaintTheWorldManager::moveposition(float depth) {
    auto place = [depth](eng::Transform& t) {
        glm::vec3 p = t.position();
        p.z = depth;
        t.SetPosition(p);
    };
    for (int i = 0; i < 4; ++i)
        if (auto* go = ContestantObject(i)) place(go->transform());
    if (paintBucket) place(paintBucket->transform());
}

void PaintTheWorldManager::Update() {
    if (Round() && Round()->state == GameplayState::GameOver) moveposition(kGameOverDepth);
}

void PaintTheWorldManager::spawnBucket() {
    if (!InPlay() || !paintBucket) return;
    auto* bucket = paintBucket->GetComponent<PaintBucket>();
    // Cleared before the object is activated, because PaintBucket::Update hides a bucket that is
    // still marked picked.
    if (bucket) bucket->isPicked = false;
    paintBucket->SetActive(true);
    if (bucket) bucket->isHologram = true;
    StopCoroutine("flashPaintBucket");
    StartCoroutine(flashPaintBucket(), "flashPaintBucket");
}

int PaintTheWorldManager::PickNumber() {
    // Draws without replacement: each place comes up once before the list refills, though the
    // first of a new list may equal the last of the old. With no spawn places the result is 0, and
    // the caller's range check then leaves the bucket where it is.
    if (randomNumbers.empty())
        for (int i = 0; i < static_cast<int>(spawnPositions.size()); ++i) randomNumbers.push_back(i);
    if (randomNumbers.empty()) return 0;
    const int at = eng::Random::Range(0, static_cast<int>(randomNumbers.size()));
    const int picked = randomNumbers[size_t(at)];
    randomNumbers.erase(randomNumbers.begin() + at);
    return picked;
}

eng::Routine PaintTheWorldManager::flashPaintBucket() {
    eng::Ref<eng::GameObject> bucketGo = paintBucket;
    if (!bucketGo) co_return;
    const int at = PickNumber();
    if (at < static_cast<int>(spawnPositions.size()) && spawnPositions[size_t(at)])
        bucketGo->transform().SetPosition(spawnPositions[size_t(at)]->position());
    auto picked = [&bucketGo] {
        auto* b = bucketGo ? bucketGo->GetComponent<PaintBucket>() : nullptr;
        return b && b->isPicked;
    };
    // Two blinks of 0.2 seconds hidden and 0.2 shown, 0.8 in total. The player may collect during
    // a shown phase, so a picked bucket is not shown again, and the reference is tested after each
    // wait because the object may be gone by then.
    for (int i = 0; i < 2; ++i) {
        bucketGo->SetActive(false);
        co_await eng::WaitForSeconds(0.2f);
        if (!bucketGo) co_return;
        if (!picked()) bucketGo->SetActive(true);
        co_await eng::WaitForSeconds(0.2f);
        if (!bucketGo) co_return;
    }
    if (auto* b = bucketGo->GetComponent<PaintBucket>()) b->isHologram = false;
    if (auto* box = bucketGo->GetComponent<eng::BoxCollider>()) box->SetEnabled(true);
}

// Below the bucket the push is mostly upward; otherwise AI 3 pushes mostly sideways, and the
// others do so for r of 0 or 1. For example n = 2 at (1, 0) with the bucket at (3, 5) gives up
// 120, side 50, right, then a 0.45 second wait. At equal x just AI 1 pushes, to the left.
PaintTheWorldManager::Steer PaintTheWorldManager::TowardBucket(int n, glm::vec3 me, glm::vec3 bucket, int r) {
    Steer s;
    const bool below = me.y < bucket.y;
    if (below) {
        s.upward = 120.0f;
        s.sideward = 50.0f;
    } else if (n != 3 && !(r < 2)) {
        s.upward = 100.0f;
        s.sideward = 50.0f;
    } else {
        s.upward = 50.0f;
        s.sideward = 100.0f;
    }
    if (me.x < bucket.x) {
        s.push = true;
        s.right = true;
    } else if (me.x > bucket.x || (n == 1 && me.x == bucket.x)) {
        s.push = true;
        s.right = false;
    }
    s.wait = n == 1 ? 0.4f : n == 2 ? 0.45f : (below ? 0.4f : 0.45f);
    return s;
}

eng::Routine PaintTheWorldManager::MoveAI(int n) {
    eng::GameObject* contestant = ContestantObject(n);
    eng::Ref<Player> body(contestant ? contestant->GetComponent<Player>() : nullptr);
    const int as = n == 0 ? 1 : n;  // the autopilot steers like AI 1
    while (InPlay()) {
        const bool bucketShown = paintBucket && paintBucket->activeInHierarchy();
        // AI 3 ignores r in TowardBucket, so no number is drawn for it while the bucket is shown.
        const int r = (as != 3 || !bucketShown) ? eng::Random::Range(0, 6) : 0;
        if (!bucketShown) {
            // AI 2 heads right for r of 2 to 5, the others for 0 or 1.
            const bool right = as == 2 ? r > 1 : r < 2;
            co_await eng::WaitForSeconds(0.3f);
            const int q = eng::Random::Range(0, 4);
            const float up = q < 2 ? (as == 3 ? 120.0f : 100.0f) : 50.0f;
            const float side = q < 2 ? 50.0f : 100.0f;
            // Checked again because the round may have ended during the wait.
            if (body && InPlay()) body->ApplyForce(right, up, side);
            continue;
        }
        eng::Transform* root = body ? body->GetRootBone() : nullptr;
        // Without a root bone the bucket's own position is passed, and the turn applies no force
        // and just waits.
        const Steer steer = TowardBucket(as, root ? root->position() : paintBucket->transform().position(),
                                         paintBucket->transform().position(), r);
        if (root && steer.push) body->ApplyForce(steer.right, steer.upward, steer.sideward);
        co_await eng::WaitForSeconds(steer.wait);
    }
}

}  // namespace game
