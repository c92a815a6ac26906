// Animator: keyframe interpolation, states played by name, triggers and exit times, events, speed,
// colour tracks, clips read from content JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/IColorTarget.h"
#include "tools/scenes/TestWorld.h"

namespace eng {
namespace {

TEST(AnimationTrack, InterpolatesLinearSmoothAndStepAndClampsOutside) {
    struct Case {
        Interpolation mode;
        float t;
        float expected;
    };
    // Keys 0 -> 10 over one second, then 10 -> 30 over the next.
    const Case cases[] = {
        {Interpolation::Linear, -1.0f, 0.0f},
        {Interpolation::Linear, 0.25f, 2.5f},
        {Interpolation::Linear, 1.5f, 20.0f},
        {Interpolation::Linear, 5.0f, 30.0f},
        {Interpolation::Step, 0.99f, 0.0f},
        {Interpolation::Step, 1.0f, 10.0f},
        {Interpolation::Step, 1.7f, 10.0f},
        {Interpolation::Smooth, 0.0f, 0.0f},
        {Interpolation::Smooth, 1.0f, 10.0f},
        {Interpolation::Smooth, 2.0f, 30.0f},
        // First segment: flat start, slope (30 - 0) / 2 = 15 per second at the middle key:
        // hermite(0, 10, 0, 15, 0.5) = 5 - 15 / 8.
        {Interpolation::Smooth, 0.5f, 5.0f - 15.0f / 8.0f},
        // Second segment: slope 15 at the middle key, flat at the end:
        // 10 * h00 + 15 * h10 + 30 * h01 at u = 0.5 = 5 + 15 / 8 + 15.
        {Interpolation::Smooth, 1.5f, 20.0f + 15.0f / 8.0f},
    };
    for (const Case& c : cases) {
        AnimationTrack track{"",
                             AnimProperty::LocalPosition,
                             c.mode,
                             {{0, glm::vec4(0)}, {1, glm::vec4(10)}, {2, glm::vec4(30)}}};
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " t " << c.t);
        EXPECT_NEAR(track.Evaluate(c.t).x, c.expected, 1e-4f);
    }
    // Two keys with smooth interpolation ease in and out: a quarter of the way in time is
    // 3u^2 - 2u^3 = 0.15625 of the way in value.
    AnimationTrack ease{
        "", AnimProperty::LocalScale, Interpolation::Smooth, {{0, glm::vec4(0)}, {2, glm::vec4(1)}}};
    EXPECT_NEAR(ease.Evaluate(0.5f).x, 0.15625f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(1.0f).x, 0.5f, 1e-5f);
}

TEST(AnimationClip, KeysAndEventsAreSortedAndLengthIsTheLastOne) {
    AnimationClip clip("pop");
    clip.Scale("", {{0.3f, glm::vec3(1)}, {0.0f, glm::vec3(0)}});
    clip.AddEvent(0.5f, "late");
    clip.AddEvent(0.1f, "early");
    EXPECT_FLOAT_EQ(clip.tracks[0].keys[0].time, 0.0f);
    EXPECT_EQ(clip.events[0].name, "early");
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    clip.SetLength(2.0f);
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
}

// A tintable component standing in for a sprite or UI graphic.
class Tintable : public Component, public IColorTarget {
public:
    glm::vec4 GetColor() const override { return color; }
    void SetColor(const glm::vec4& c) override { color = c; }
    glm::vec4 color{1.0f};
};

// A name board: breathing while idle, "ScaleDown" shrinks it to nothing and it stays so; "enlarge"
// and "shrink" are played by name; a child "Label" fades.
class AnimatorFixture : public ::testing::Test {
protected:
    std::vector<std::string> events;  // declared before the world: components write here
    test::TestWorld world;
    GameObject* board = nullptr;
    GameObject* label = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        auto c = std::make_shared<AnimatorController>();
        auto idle = std::make_shared<AnimationClip>("idle", true);
        idle->Scale("", {{0.0f, glm::vec3(1.0f)}, {1.0f, glm::vec3(1.02f)}, {2.0f, glm::vec3(1.0f)}},
                    Interpolation::Smooth);
        idle->AddEvent(1.0f, "breath");
        auto down = std::make_shared<AnimationClip>("ScaleDown");
        down->Scale("", {{0.0f, glm::vec3(1.0f)}, {0.5f, glm::vec3(0.0f)}});
        down->Tint("Label", {{0.0f, glm::vec4(1.0f)}, {0.5f, glm::vec4(1, 1, 1, 0)}});
        down->AddEvent(0.5f, "hidden", [this] { events.push_back("callback"); });
        auto enlarge = std::make_shared<AnimationClip>("enlarge");
        enlarge->Scale("", {{0.0f, glm::vec3(1.0f)}, {1.0f, glm::vec3(2.0f)}});
        enlarge->Position("", {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(0, 1, 0)}});
        auto shrink = std::make_shared<AnimationClip>("shrink");
        shrink->Scale("", {{0.0f, glm::vec3(2.0f)}, {0.5f, glm::vec3(1.0f)}});
        shrink->Rotation("", {{0.0f, glm::vec3(0.0f)}, {0.5f, glm::vec3(0, 0, 90)}});
        c->AddState("idle", idle);
        c->AddState("ScaleDown", down);
        c->AddState("enlarge", enlarge);
        c->AddState("shrink", shrink, 2.0f);
        c->AddTransition(std::string(AnimatorController::kAnyState), "ScaleDown", "ScaleDown");
        c->AddTransition("shrink", "idle", "", 1.0f);

        board = &GameObject::Create("NameBoard");
        label = &GameObject::Create("Label", &board->transform());
        label->AddComponent<Tintable>();
        animator = &board->AddComponent<Animator>(c);
        animator->eventRaised.AddListener([this](const std::string& e) { events.push_back(e); });
    }
    float ScaleX() const { return board->transform().localScale().x; }
};

TEST_F(AnimatorFixture, StartsInTheDefaultStateAndLoopsWithItsEvents) {
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");
    EXPECT_TRUE(animator->IsPlaying());
    world.StepSeconds(4.5);  // two full cycles and a bit: the breath event at 1 s and 3 s
    EXPECT_EQ(events, (std::vector<std::string>{"breath", "breath"}));
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_GT(ScaleX(), 1.0f);
    EXPECT_LT(ScaleX(), 1.02f);
}

TEST_F(AnimatorFixture, TriggerPlaysItsStateWhichHoldsItsLastPose) {
    world.StepSeconds(0.5);
    animator->SetTrigger("ScaleDown");
    EXPECT_EQ(animator->GetCurrentStateName(), "ScaleDown");
    EXPECT_FALSE(animator->IsTriggerSet("ScaleDown"));  // consumed
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);                    // its first pose at once
    world.StepSeconds(0.25);
    EXPECT_NEAR(ScaleX(), 0.5f, 0.02f);
    EXPECT_NEAR(label->GetComponent<Tintable>()->color.a, 0.5f, 0.02f);
    world.StepSeconds(0.5);
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "hidden"}));
    world.StepSeconds(2.0);  // held: the last pose, no event again, still in the state
    EXPECT_FLOAT_EQ(ScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(label->GetComponent<Tintable>()->color.a, 0.0f);
    EXPECT_EQ(animator->GetCurrentStateName(), "ScaleDown");
    EXPECT_EQ(events.size(), 2u);
    // A trigger with no transition from here waits, set, until one can use it.
    animator->SetTrigger("Nothing");
    world.Step();
    EXPECT_TRUE(animator->IsTriggerSet("Nothing"));
    animator->ResetTrigger("Nothing");
    EXPECT_FALSE(animator->IsTriggerSet("Nothing"));
}

TEST_F(AnimatorFixture, PlayByNameSpeedsAndExitTimeTransitions) {
    world.Step();
    ASSERT_TRUE(animator->Play("enlarge"));
    world.StepSeconds(0.5);
    EXPECT_NEAR(ScaleX(), 1.5f, 0.02f);
    EXPECT_NEAR(board->transform().localPosition().y, 0.5f, 0.02f);
    animator->speed = 0.5f;  // half speed: another 0.5 s moves a quarter of the clip
    world.StepSeconds(0.5);
    EXPECT_NEAR(ScaleX(), 1.75f, 0.02f);
    animator->speed = 1.0f;
    world.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    EXPECT_FALSE(animator->IsPlaying());

    // "shrink" plays at twice the rate (0.25 s) and then returns to idle by its exit time.
    ASSERT_TRUE(animator->Play("shrink"));
    world.StepSeconds(0.125);
    EXPECT_NEAR(ScaleX(), 1.5f, 0.05f);
    EXPECT_NEAR(board->transform().localEulerAngles().z, 45.0f, 3.0f);
    world.StepSeconds(0.2);
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");

    // Time scale 0 freezes it; so does disabling it.
    Time::timeScale = 0.0f;
    const float frozen = ScaleX();
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ScaleX(), frozen);
    Time::timeScale = 1.0f;
    animator->SetEnabled(false);
    world.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(ScaleX(), frozen);
}

TEST_F(AnimatorFixture, UnknownStatesAreRefusedWithAWarning) {
    LogCapture log;
    EXPECT_FALSE(animator->Play("explode"));
    EXPECT_TRUE(log.Contains("explode", LogLevel::Warning));
    world.Step();
    EXPECT_EQ(animator->GetCurrentStateName(), "idle");
    Animator& bare = GameObject::Create("Bare").AddComponent<Animator>();
    EXPECT_FALSE(bare.Play("idle"));
    world.Step();  // no controller: nothing happens
    EXPECT_EQ(bare.GetCurrentStateName(), "");
    EXPECT_FALSE(bare.IsPlaying());
}

constexpr const char* kTrophyJson = R"({
  "defaultState": "Hidden",
  "clips": {
    "hidden": { "tracks": [ { "property": "scale", "keys": [ { "time": 0, "value": [0, 0, 0] } ] } ] },
    "cash":   { "length": 0.4,
                "tracks": [ { "path": "", "property": "scale", "interpolation": "smooth",
                              "keys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 0.4, "value": [1, 1, 1] } ] },
                            { "path": "Glow", "property": "color",
                              "keys": [ { "time": 0, "value": [1, 0.8, 0.2, 0] }, { "time": 0.4, "value": [1, 0.8, 0.2] } ] } ],
                "events": [ { "time": 0.4, "name": "Shown" } ] }
  },
  "states": [ { "name": "Hidden", "clip": "hidden" }, { "name": "Cash", "clip": "cash" },
              { "name": "FullCash", "clip": "cash", "speed": 2 } ],
  "transitions": [ { "from": "Hidden", "to": "Cash", "trigger": "ShowCash" },
                   { "from": "Any", "to": "FullCash", "trigger": "ShowFullCash" } ]
})";

TEST(AnimatorJson, ClipsStatesAndTransitionsComeFromContent) {
    std::vector<std::string> events;
    test::TestWorld world;
    AnimatorControllerLoad load = AnimatorController::FromJson(kTrophyJson);
    ASSERT_TRUE(load.controller) << load.error;
    GameObject& trophy = GameObject::Create("Trophy");
    auto& glow = GameObject::Create("Glow", &trophy.transform()).AddComponent<Tintable>();
    auto& anim = trophy.AddComponent<Animator>(load.controller);
    anim.eventRaised.AddListener([&](const std::string& e) { events.push_back(e); });
    world.Step();
    EXPECT_EQ(anim.GetCurrentStateName(), "Hidden");
    EXPECT_FLOAT_EQ(trophy.transform().localScale().x, 0.0f);
    anim.SetTrigger("ShowCash");
    world.StepSeconds(0.5);
    EXPECT_EQ(anim.GetCurrentStateName(), "Cash");
    EXPECT_FLOAT_EQ(trophy.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(glow.color.a, 1.0f);  // three numbers: opaque
    EXPECT_FLOAT_EQ(glow.color.g, 0.8f);
    EXPECT_EQ(events, std::vector<std::string>{"Shown"});
    anim.SetTrigger("ShowFullCash");  // from any state, twice the rate
    EXPECT_EQ(anim.GetCurrentStateName(), "FullCash");
    world.StepSeconds(0.1);
    EXPECT_NEAR(trophy.transform().localScale().x, 0.5f, 0.1f);
}

TEST(AnimatorJson, BrokenContentSaysWhatIsWrong) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"{ not json", "parse"},
        {R"({"states": [ {"name": "A", "clip": "missing"} ]})", "unknown clip missing"},
        {R"({"clips": {"c": {"tracks": [ {"property": "wobble", "keys": []} ]}}})",
         "unknown property \"wobble\""},
        {R"({"clips": {"c": {"tracks": [ {"property": "scale", "keys": [ {"time": 0, "value": [1, 2]} ]} ]}}})",
         "needs 3 numbers"},
        {R"({"states": [ {"name": "A"} ], "transitions": [ {"from": "A", "to": "B", "trigger": "T"} ]})",
         "unknown state B"},
        {R"({"states": [ {"name": "A"}, {"name": "B"} ], "transitions": [ {"from": "A", "to": "B"} ]})",
         "needs a trigger or an exitTime"},
        {R"({"states": [ {"name": "A"} ], "defaultState": "Z"})", "default state Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        AnimatorControllerLoad load = AnimatorController::FromJson(c.json);
        EXPECT_FALSE(load.controller);
        EXPECT_NE(load.error.find(c.error), std::string::npos) << load.error;
    }
}

}  // namespace
}  // namespace eng
