/*
 * Drives the real Rozeri Zirod scene to chosen moments for screenshots. A shot calls Load first,
 * which sets the screen, the profile and the standings, then StepToPlay, ScoreGoal and the other
 * stepping functions in the order of a round. Each wait steps frame by frame until its condition
 * holds or a frame limit runs out, so a moment that never comes can't hang the run, and the caller
 * isn't told which of the two happened. RegisterShot wraps such a function once per screen shape.
 */
#include "tools/scenes/RozeriZirodRound.h"

#include "engine/app/ShotContext.h"
#include "engine/app/ShotRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Label.h"
#include "engine/render/Animator.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/ResultScreenUI.h"
#include "game/core/ResultScreensScene.h"
#include "game/core/TournamentStatusMenu.h"
#include "game/core/TournamentTracker.h"
#include "game/minigames/soccer/FootBall.h"
#include "game/minigames/soccer/PlayerController.h"
#include "game/minigames/soccer/SoccerManager.h"
#include "game/profile/SavingManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RozeriZirodArena.h"
#include "game/scenes/RozeriZirodScene.h"
#include "game/services/AdsManager.h"
#include "platform/ads/AdKit.h"
#include "platform/ads/HouseAdMediation.h"

namespace game::rz {
namespace {

MiniGameCommonController* Round() { return MiniGameCommonController::instance.get(); }

// A ready ads manager over the house kit, kept across scene loads, whose videos end quickly.
void MakeAds() {
    platform::HouseAdMediation& kit = platform::AdKit::House();
    kit.settings().loadSeconds = 0.1f;
    kit.settings().rewardedSeconds = 0.2f;
    kit.settings().endCardSeconds = 0.1f;
    // Reports a connection at all times, so the shots don't depend on the network of the machine.
    kit.SetNetworkCheck([] { return true; });
    eng::GameObject& object = eng::GameObject::Create("AdsManager");
    // Load calls this before it loads the scene in Single mode, which would otherwise take the
    // object away.
    eng::DontDestroyOnLoad(object);
    object.AddComponent<AdsManager>();
}

// The opponent's name is held in three places: the tracker's list of AI names, the contestant
// entry and the text already on the HUD board. Index 0 among the AI names is index 1 in the other
// two, where 0 is the player. An empty name keeps the scene's own.
void Rename(const std::string& name) {
    TournamentTracker* tracker = TournamentTracker::instance.get();
    if (!tracker || name.empty()) return;
    if (!tracker->aiNames.empty()) tracker->aiNames[0] = name;
    const auto& list = tracker->GetContestantsList();
    if (list.size() > 1) list[1]->name = name;
    if (CommonUIController* hud = Round() ? Round()->commonUIController.get() : nullptr)
        if (hud->NameBoards.size() > 1 && hud->NameBoards[1])
            if (auto* label = hud->NameBoards[1]->GetComponentInChildren<eng::Label>(true)) label->text = name;
}

}  // namespace

const char* Suffix(Shape shape) {
    switch (shape) {
        case Shape::Tall: return "-tall";
        case Shape::Tablet: return "-3x4";
        default: return "";
    }
}

void SetScreen(Shape shape) {
    switch (shape) {
        case Shape::Tall:
            eng::Screen::SetSize(886, 1920);
            // Leaves 1920 - 34 - 100 = 1786 pixels of height, with 34 cut off at one end and 100
            // at the other.
            eng::Screen::safeArea = eng::Rect{0, 34, 886, 1920 - 34 - 100};
            break;
        case Shape::Tablet: eng::Screen::SetSize(1080, 1440); break;
        default: eng::Screen::SetSize(1080, 1920); break;
    }
}

void ResetScreen() { eng::Screen::SetSize(1080, 1920); }

// Adds one entry per shape: "hud-play" with all three becomes "hud-play", "hud-play-tall" and
// "hud-play-3x4".
void RegisterShot(const char* name, void (*run)(eng::ShotContext&, Shape), std::initializer_list<Shape> shapes) {
    for (Shape shape : shapes)
        eng::ShotRegistry::Add(std::string(name) + Suffix(shape), [run, shape](eng::ShotContext& shot) {
            run(shot, shape);
            // Has to come before ResetScreen, while the screen still has the shape of this shot.
            shot.Capture();
            ResetScreen();
        });
}

FootBall* Ball() {
    eng::GameObject* ball = eng::GameObject::Find("Ball");
    return ball ? ball->GetComponent<FootBall>() : nullptr;
}

PlayerController* Player() {
    eng::GameObject* player = eng::GameObject::Find("Player");
    return player ? player->GetComponent<PlayerController>() : nullptr;
}

void Load(eng::ShotContext& shot, const RoundOptions& options) {
    SetScreen(options.shape);
    // Comes before the SavingManager calls, so that the made-up profile goes to the in-memory
    // store.
    eng::Prefs::UseMemory();
    SavingManager::Name("Joe");
    SavingManager::Rank(4);
    SavingManager::Currency(1250);
    SavingManager::Diamonds(36);
    SavingManager::TournamentsPlayed(5);
    // A fixed draw in place of a random one gives the same screen on each run.
    ResultScreenUI::drawChance = [] { return 0.5f; };  // a 2x screen
    if (options.withAds) MakeAds();
    SetAutoplay(false);
    RegisterGameScenes();
    shot.engine().scenes().LoadNow(RozeriZirodScene::kBuildIndex, eng::LoadSceneMode::Single);
    // Rename and the win counts need the live tracker and do nothing without one, so the scene
    // gets a frame to start first.
    shot.Step(1);
    Rename(options.opponentName);
    if (TournamentTracker* tracker = TournamentTracker::instance.get()) {
        const auto& list = tracker->GetContestantsList();
        if (list.size() > 1) {
            // Wins from earlier rounds: with 1 and 0, as in "results-won", winning this round
            // brings the player's second star.
            list[0]->roundWins = options.playerWins;
            list[1]->roundWins = options.opponentWins;
        }
    }
}

void StepToPlay(eng::ShotContext& shot) {
    // Waits at most 720 frames, 12 seconds at 60 frames a second, and stops at once if there is no
    // controller.
    for (int f = 0; f < 60 * 12 && Round() && Round()->state != GameplayState::GameplayInProgress; ++f) shot.Step(1);
}

void ScoreGoal(eng::ShotContext& shot, bool player) {
    FootBall* ball = Ball();
    if (!ball) return;
    for (int f = 0; f < 60 * 3 && ball->isResetting(); ++f) shot.Step(1);
    eng::GameObject* managerGo = eng::GameObject::Find("SoccerManager");
    auto* manager = managerGo ? managerGo->GetComponent<SoccerManager>() : nullptr;
    // Declared before `goal`, so it is destroyed after it: the callback writes to this variable by
    // reference.
    bool scored = false;
    eng::Subscription goal;
    if (manager) goal = manager->GoalScored.Subscribe([&scored](bool) { scored = true; });
    ball->playerBall = player;
    const float mouth = RozeriZirodArena::kGoalMouthX;
    // Goals for both sides go in at this same +x mouth, and `playerBall` tells them apart. The
    // ball starts 0.3 past the mouth line and keeps moving in +x.
    ball->transform().SetPosition({mouth + 0.3f, 1.2f, RozeriZirodArena::kPlayPlaneZ});
    if (ball->rigidBody) ball->rigidBody->SetVelocity({6.0f, -1.0f, 0.0f});
    for (int f = 0; f < 60 * 3 && !scored; ++f) {
        // Set again before each step, so the caller's choice holds even if the last frame changed
        // it.
        ball->playerBall = player;
        shot.Step(1);
    }
}

void JumpToApex(eng::ShotContext& shot, int taps, int direction) {
    PlayerController* player = Player();
    if (!player) return;
    for (int t = 0; t < taps; ++t) {
        player->Jump(direction);
        // Taps are 0.3 seconds apart, so four take 0.95 seconds with the last short wait. That
        // wait lets the final jump begin; the loop below ends as soon as the upward speed is gone.
        shot.StepSeconds(t + 1 < taps ? 0.3 : 0.05);
    }
    for (int f = 0; f < 60 * 2 && player->rigidBody && player->rigidBody->velocity().y > 0.0f; ++f) shot.Step(1);
}

void StepToResults(eng::ShotContext& shot) {
    // The screen may exist before it is shown, so being present isn't enough: it must also be
    // active.
    for (int f = 0; f < 60 * 10 && !(ResultScreensScene::Results() && ResultScreensScene::Results()->gameObject().activeSelf());
         ++f)
        shot.Step(1);
}

void StepToTournament(eng::ShotContext& shot) {
    // The tournament screen follows the collected reward, so the button's callback is called here
    // before waiting up to 900 frames.
    if (ResultScreenUI* results = ResultScreensScene::Results()) results->CollectRewardBtnCallBack();
    TournamentStatusMenu* screen = ResultScreensScene::Tournament();
    for (int f = 0; f < 60 * 15 && screen && !screen->gameObject().activeSelf(); ++f) shot.Step(1);
}

}  // namespace game::rz
