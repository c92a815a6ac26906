// Who decides the jumps: the opponent's choice of target and direction, its pauses and opening
// phase, the player's controls and cooldown, and the stand-alone count-down label.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/pinata/Pinata.h"
#include "game/minigames/pinata/PinataJumpButton.h"
#include "game/minigames/pinata/PinataPanicAIController.h"
#include "game/minigames/pinata/PinataPanicCountDownTimer.h"
#include "game/minigames/pinata/PinataPanicPlayerController.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/minigames/pinata/Toffee.h"
#include "game/minigames/soccer/Human.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioSetup.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/game/minigames/pinata/PinataScene.h"

namespace pinata_test {
namespace {

using game::GameplayState;
using game::PinataStates;

// A body-less contestant that only counts the jumps asked of it.
class JumpProbe : public game::Human {
public:
    int jumps = 0;
    int lastDirection = 0;
    void Jump(int direction) override {
        ++jumps;
        lastDirection = direction;
    }
};

// Where things stand relative to the pinata for one decision.
struct Situation {
    PinataStates state;
    glm::vec2 probe;                  // opponent, relative to the pinata
    std::vector<glm::vec2> candies;   // candies in play, relative to the pinata, in release order
};

struct DecisionCase {
    const char* name;
    std::vector<Situation> steps;  // each a decision; only the last one's jumps count
    int expectedDirection;     // 0: no jump
};

class OpponentDecision : public ::testing::TestWithParam<DecisionCase> {
protected:
    PinataScene scene;
    JumpProbe* probe = nullptr;
    game::PinataPanicAIController* ai = nullptr;
    std::vector<game::Toffee*> spare;  // hidden candies used as still targets

    void SetUp() override {
        ASSERT_TRUE(scene.StartPlay());
        scene.Freeze();
        eng::GameObject& go = eng::GameObject::Create("Probe");
        probe = &go.AddComponent<JumpProbe>();
        ai = &go.AddComponent<game::PinataPanicAIController>();
        ai->human = probe;
        scene.world().Step(1);  // Start finds the manager and the pinata
        ASSERT_EQ(ai->pinatapanicManager.get(), scene.manager);
        ASSERT_EQ(ai->pinata.get(), &scene.pinata->transform());
        ai->SetEnabled(false);  // the test takes each decision itself
        for (const auto& t : scene.manager->toffee_Arr)
            if (!t->gameObject().activeSelf() && spare.size() < 4) spare.push_back(t.get());
    }
    void Decide(const Situation& s) {
        const glm::vec3 pinata = scene.pinata->transform().position();
        scene.manager->state = s.state;
        probe->transform().SetPosition(pinata + glm::vec3(s.probe, 0.0f));
        scene.manager->collectableToffees_List.clear();
        for (size_t i = 0; i < s.candies.size(); ++i) {
            spare[i]->transform().SetPosition(pinata + glm::vec3(s.candies[i], 0.0f));
            scene.manager->collectableToffees_List.push_back(spare[i]);
        }
        probe->jumps = 0;
        probe->lastDirection = 0;
        ai->isJump = -1.0f;
        ai->aiReady = true;
        ai->FixedUpdate();
        EXPECT_FALSE(ai->aiReady);  // every decision starts a pause
    }
};

TEST_P(OpponentDecision, JumpsTowardItsTargetOnlyFromBelow) {
    const DecisionCase& c = GetParam();
    for (const Situation& s : c.steps) Decide(s);
    EXPECT_EQ(probe->jumps, c.expectedDirection == 0 ? 0 : 1);
    EXPECT_EQ(probe->lastDirection, c.expectedDirection);
    scene.manager->collectableToffees_List.clear();
}

const glm::vec2 kBelowLeft{-2.0f, -4.0f}, kBelowRight{2.0f, -4.0f};
INSTANTIATE_TEST_SUITE_P(
    Targets, OpponentDecision,
    ::testing::Values(
        DecisionCase{"PinataAboveRight", {{PinataStates::HitPinata, kBelowLeft, {}}}, 1},
        DecisionCase{"PinataAboveLeft", {{PinataStates::HitPinata, kBelowRight, {}}}, -1},
        DecisionCase{"AtThePinatasHeight", {{PinataStates::HitPinata, {-2.0f, 0.0f}, {}}}, 0},
        DecisionCase{"AboveThePinata", {{PinataStates::HitPinata, {-2.0f, 1.0f}, {}}}, 0},
        DecisionCase{"NoCandyAbove", {{PinataStates::CollectToffee, kBelowLeft, {{-4.0f, -5.0f}, {1.0f, -4.0f}}}}, 0},
        DecisionCase{"FirstCandyAboveDecides",
                     {{PinataStates::CollectToffee, kBelowRight, {{3.0f, -6.0f}, {-1.0f, -1.0f}, {4.0f, 0.0f}}}}, -1},
        DecisionCase{"SpawnToffeeKeepsChasingThePinata",
                     {{PinataStates::HitPinata, kBelowRight, {}},
                      {PinataStates::SpawnToffee, kBelowRight, {{4.0f, -1.0f}}}},
                     -1},
        DecisionCase{"BurstModeKeepsChasingCandies",
                     {{PinataStates::CollectToffee, kBelowRight, {{4.0f, -1.0f}}},
                      {PinataStates::BurstMode, kBelowRight, {{4.0f, -1.0f}}}},
                     1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Opponent, NeitherContestantJumpsBeforeTheCountDownEnds) {
    PinataScene scene(/*autoplay=*/true);
    const glm::vec3 player = scene.player->BodyPosition(), opponent = scene.opponent->BodyPosition();
    scene.world().StepUntil([&] { return scene.round->GetGameplayState() == GameplayState::GameplayInProgress; },
                            60 * 15);
    EXPECT_FLOAT_EQ(scene.player->isJump, -1.0f);  // no jump asked for, none allowed for
    EXPECT_NEAR(scene.player->BodyPosition().x, player.x, 0.05f);
    EXPECT_NEAR(scene.opponent->BodyPosition().x, opponent.x, 0.05f);
    // Once play runs, both go for the pinata.
    scene.world().StepSeconds(1.0);
    EXPECT_GT(std::abs(scene.player->BodyPosition().x - player.x) + std::abs(scene.opponent->BodyPosition().x - opponent.x),
              0.5f);
}

TEST(Opponent, DecidesAtMostEveryFifthOfASecondAndJumpsSlowlyInItsFirstThreeSeconds) {
    PinataScene scene;
    ASSERT_TRUE(scene.StartPlay());
    scene.Freeze();  // nobody hits the pinata: the state stays HitPinata
    game::PinataPanicAIController& ai = *scene.opponentAI;
    EXPECT_FALSE(ai.aiSmallJumps);  // the count-down outlasts the opening phase

    // A fresh opponent: the opening phase lasts 3 s from its start, and ends with the cooldown at 0.
    eng::GameObject& go = eng::GameObject::Create("Probe");
    auto& probe = go.AddComponent<JumpProbe>();
    auto& fresh = go.AddComponent<game::PinataPanicAIController>();
    fresh.human = &probe;
    scene.world().Step(1);
    const float start = eng::Time::time;
    probe.transform().SetPosition(scene.pinata->transform().position() + glm::vec3(-2.0f, -4.0f, 0.0f));
    scene.manager->state = PinataStates::HitPinata;
    scene.world().StepSeconds(0.5);
    EXPECT_TRUE(fresh.aiSmallJumps);
    EXPECT_EQ(probe.jumps, 1);                   // the opening cooldown (0.9 s) holds it
    EXPECT_GT(fresh.isJump, 0.2f);
    ASSERT_TRUE(scene.world().StepUntil([&] { return !fresh.aiSmallJumps; }, 4 * 60));
    EXPECT_NEAR(eng::Time::time - start, 3.0f, 1.5f / 60.0f);
    const int before = probe.jumps;
    scene.world().StepSeconds(1.0);
    // 0.4 s cooldowns now, decisions every 0.2 s: two or three jumps in a second.
    EXPECT_GE(probe.jumps - before, 2);
    EXPECT_LE(probe.jumps - before, 3);
}

class PlayerControls : public ::testing::Test {
protected:
    PinataScene scene;
    eng::ScriptedInputSource& script() { return eng::Input::Current().scripted(); }
    float Vx() const { return scene.player->rigidBody->velocity().x; }
    void SetUp() override {
        eng::Prefs::UseMemory();
        eng::GameObject& object = eng::GameObject::CreateInactive("AudioManager");
        auto& audio = object.AddComponent<game::AudioManager>();
        game::AudioSetup::BuildMixer(audio);
        audio.clips = {{game::ClipType::tapToJump, eng::test::ToneClip("tapToJump", 0.1), 1.0f, false}};
        object.SetActive(true);
    }
    int TapSounds() const {
        const auto& rec = eng::AudioSystem::Get().recording();
        return static_cast<int>(std::count_if(rec.begin(), rec.end(), [](const eng::AudioEvent& e) {
            return e.kind == eng::AudioEvent::Kind::PlayOneShot && e.clip == "tapToJump";
        }));
    }
    // Whether a press there goes to the named jump button.
    static bool OnButton(glm::vec2 point, const char* name) {
        eng::GameObject* hit = eng::EventSystem::current().RaycastTopmost(point);
        auto* button = hit ? hit->GetComponentInParent<game::PinataJumpButton>() : nullptr;
        return button && button->gameObject().name == name;
    }
    glm::vec2 ButtonOnScreen(const char* name) const {
        eng::GameObject* go = eng::GameObject::Find(name);
        return go ? glm::vec2(go->transform().position()) : glm::vec2(-1.0f);
    }
};

TEST_F(PlayerControls, NoJumpBeforePlayFromKeysOrButtons) {
    scene.world().StepSeconds(1.0);
    script().PressKey(eng::KeyCode::A);
    scene.world().Step(2);
    const glm::vec2 button = ButtonOnScreen("JumpRight");
    ASSERT_TRUE(OnButton(button, "JumpRight"));
    script().Tap(button.x, button.y);
    scene.world().Step(2);
    EXPECT_FLOAT_EQ(scene.player->isJump, -1.0f);
    EXPECT_NEAR(Vx(), 0.0f, 0.5f);
}

TEST_F(PlayerControls, KeysAndButtonsJumpDuringPlayTwoRequestsInATenthOfASecondMakeOneJump) {
    ASSERT_TRUE(scene.StartPlay());
    scene.world().StepSeconds(0.5);
    script().PressKey(eng::KeyCode::A);
    scene.world().Step(1);
    // Jumped in the physics step, then moved through it (friction on the stage takes a little off).
    EXPECT_LT(Vx(), -3.0f);
    EXPECT_GT(scene.player->rigidBody->velocity().y, 15.0f);

    scene.world().StepSeconds(0.5);
    const int sounds = TapSounds();
    scene.player->Jump(1);
    EXPECT_FLOAT_EQ(Vx(), 10.0f);
    scene.world().StepSeconds(0.1);
    scene.player->Jump(-1);  // within the cooldown: refused, but it still sounds
    EXPECT_GT(Vx(), 0.0f);
    EXPECT_EQ(TapSounds() - sounds, 2);

    scene.world().StepSeconds(0.3);
    const glm::vec2 left = ButtonOnScreen("JumpLeft");
    ASSERT_TRUE(OnButton(left, "JumpLeft"));
    script().Tap(left.x, left.y);
    ASSERT_TRUE(scene.world().StepUntil([&] { return scene.player->isJump > 0.2f; }, 3));  // a new cooldown
    EXPECT_LT(Vx(), 0.0f);  // it was moving right: now it flies left
    EXPECT_GT(scene.player->rigidBody->velocity().y, 15.0f);
}

// Key edges last one frame, physics steps come every 0.02 s: a frame of 1/144 s often has no step
// and one of 1/37 s sometimes has two. Every tap must still jump exactly once, whether the key
// comes up the frame after or within the same frame.
struct KeyTapCase {
    const char* what;
    double frameDt;
    bool upInSameFrame;
};
void PrintTo(const KeyTapCase& c, std::ostream* os) {
    *os << c.what;
}
class KeyTaps : public ::testing::TestWithParam<KeyTapCase> {};

TEST_P(KeyTaps, EveryTapJumpsOnceWhateverTheFrameRate) {
    const KeyTapCase& c = GetParam();
    PinataScene fast(false, 1, c.frameDt);
    fast.Freeze();
    eng::Prefs::UseMemory();
    eng::GameObject& object = eng::GameObject::CreateInactive("AudioManager");
    auto& audio = object.AddComponent<game::AudioManager>();
    game::AudioSetup::BuildMixer(audio);
    audio.clips = {{game::ClipType::tapToJump, eng::test::ToneClip("tapToJump", 0.1), 1.0f, false}};
    object.SetActive(true);
    auto tapSounds = [] {
        const auto& rec = eng::AudioSystem::Get().recording();
        return std::count_if(rec.begin(), rec.end(), [](const eng::AudioEvent& e) {
            return e.kind == eng::AudioEvent::Kind::PlayOneShot && e.clip == "tapToJump";
        });
    };
    eng::ScriptedInputSource& script = eng::Input::Current().scripted();
    ASSERT_TRUE(fast.StartPlay());

    int jumps = 0;
    float cooldown = fast.player->isJump;
    auto run = [&](double seconds) {
        for (int f = 0; f < static_cast<int>(seconds / c.frameDt) + 1; ++f) {
            fast.world().Step(1);
            if (fast.player->isJump > cooldown + 0.1f) ++jumps;  // only a jump raises the cooldown
            cooldown = fast.player->isJump;
        }
    };
    const auto sounds = tapSounds();
    constexpr int kTaps = 8;
    for (int i = 0; i < kTaps; ++i) {
        run(0.35 + 0.0031 * i);  // each tap at another moment between two steps
        if (c.upInSameFrame) {
            script.Push(eng::InputEvent::KeyDown(eng::KeyCode::S));
            script.Push(eng::InputEvent::KeyUp(eng::KeyCode::S));
        } else {
            script.PressKey(i % 2 ? eng::KeyCode::S : eng::KeyCode::A);
        }
    }
    run(0.35);
    EXPECT_EQ(jumps, kTaps);
    EXPECT_EQ(tapSounds() - sounds, kTaps) << "one jump request per tap";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, KeyTaps,
                         ::testing::Values(KeyTapCase{"at144", 1.0 / 144.0, false},
                                           KeyTapCase{"at144DownAndUpInOneFrame", 1.0 / 144.0, true},
                                           KeyTapCase{"at60", 1.0 / 60.0, false},
                                           KeyTapCase{"at37", 1.0 / 37.0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(CountDownLabel, CountsDownAsksForTheBurstOnceBelowTenAndHidesAtZero) {
    PinataScene scene;  // the round stays in its count-down, so the manager leaves the request alone
    eng::GameObject& labelGo = eng::GameObject::Create("CountDown");
    auto& label = labelGo.AddComponent<eng::Label>();
    auto& timer = labelGo.AddComponent<game::PinataPanicCountDownTimer>();
    timer.startingTime = 11.0f;
    timer.cdText = &label;
    timer.pinatapanicManager = scene.manager;
    scene.world().Step(1);
    EXPECT_EQ(label.text, "11");
    scene.world().StepSeconds(0.5);
    EXPECT_EQ(label.text, "10");  // 10.48 rounds to 10
    EXPECT_FALSE(scene.manager->enableBurst);
    scene.world().StepSeconds(0.6);
    EXPECT_TRUE(timer.controlBurstmode);
    EXPECT_TRUE(scene.manager->enableBurst);
    scene.manager->enableBurst = false;
    scene.world().StepSeconds(1.0);
    EXPECT_FALSE(scene.manager->enableBurst);  // asked once only
    scene.world().StepSeconds(9.0);
    EXPECT_FLOAT_EQ(timer.currentTime, 0.0f);
    EXPECT_FALSE(labelGo.activeSelf());
}

}  // namespace
}  // namespace pinata_test
