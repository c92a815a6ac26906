/*
 * Plays the player's side by storing what the scene's look function reports each frame and acting
 * on an older report, which is how the reaction delay arises. A tap becomes a scripted key press
 * on the current input, so the round handles it like a key. AddHumanPilot fits the component out
 * from the autoplay plan, and the round's state decides when it runs.
 */
#include "game/scenes/HumanPilot.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/core/MiniGameCommonController.h"
#include "game/scenes/AutoplayScreens.h"
#include "game/scenes/GameScenes.h"

namespace game {

SkillProfile ProfileOf(SkillLevel level) {
    // Fixed before any win rate was measured (docs/soak.md); never tuned to a result.
    switch (level) {
        case SkillLevel::Novice:
            return {0.45f, 0.75f, 1.20f, 0.45f, 0.25f};
        case SkillLevel::Casual:
            return {0.30f, 0.45f, 0.60f, 0.30f, 0.10f};
        case SkillLevel::Expert:
            return {0.18f, 0.26f, 0.20f, 0.20f, 0.02f};
        case SkillLevel::Autopilot:
            break;
    }
    return {};
}

std::optional<SkillLevel> SkillLevelNamed(std::string_view name) {
    if (name == "novice") return SkillLevel::Novice;
    if (name == "casual") return SkillLevel::Casual;
    if (name == "expert") return SkillLevel::Expert;
    return std::nullopt;
}

std::string_view NameOf(SkillLevel level) {
    switch (level) {
        case SkillLevel::Novice:
            return "novice";
        case SkillLevel::Casual:
            return "casual";
        case SkillLevel::Expert:
            return "expert";
        case SkillLevel::Autopilot:
            break;
    }
    return "autopilot";
}

void HumanPilot::Awake() {
    random_.Seed(seed ^ 0x68756D616E70696Cull);
    reaction_ = random_.Range(skill.reactionMin, skill.reactionMax);
}

const HumanPilot::Sample* HumanPilot::SeenAt(double time) const {
    // The newest sample taken at or before `time`.
    for (int i = 1; i <= kSamples; ++i) {
        // Walks back from the newest slot, wrapping below zero: with next_ at 0, the first slot
        // looked at is 511. A negative time marks a slot not yet filled, so the search can stop
        // there.
        const Sample& s = seen_[static_cast<size_t>((next_ - i + kSamples) % kSamples)];
        if (s.time < 0.0) return nullptr;
        if (s.time <= time + 1e-9) return &s;
    }
    return nullptr;
}

void HumanPilot::Update() {
    const auto& round = MiniGameCommonController::instance;
    if (!look || !round || round->GetGameplayState() != GameplayState::GameplayInProgress) return;
    const double now = eng::Time::time;
    // Stored before the tap-gap check, so the history has no holes while the thumb rests.
    seen_[static_cast<size_t>(next_)] = {now, look()};
    next_ = (next_ + 1) % kSamples;
    if (now < nextTapAt_) return;
    const Sample* seen = SeenAt(now - reaction_);
    if (!seen || !seen->sight.wants) return;  // nothing worth a tap was on the screen back then
    // The gap and the new reaction time are spent before the lapse draw, so a missed chance costs
    // as much time as a tap.
    nextTapAt_ = now + skill.tapGap;
    reaction_ = random_.Range(skill.reactionMin, skill.reactionMax);
    if (random_.value() < skill.lapse) return;  // looked away
    // Where the target seems to be: a normal draw (Box-Muller) of the aim noise.
    const float u1 = std::max(random_.value(), 1e-6f), u2 = random_.value();
    const float noise = std::sqrt(-2.0f * std::log(u1)) * std::cos(6.2831853f * u2) * skill.aimNoise;
    // Noise can flip the choice: target 2.0, me 2.5 and noise +0.6 give 2.6, so the pilot taps
    // right although the target is on its left. A tie goes right.
    int side = seen->sight.target + noise >= seen->sight.me ? 1 : -1;
    if (seen->sight.away) side = -side;
    eng::Input::Current().scripted().PressKey(side < 0 ? leftKey : rightKey);
    ++taps_;
}

HumanPilot* AddHumanPilot(eng::GameObject& contestant, std::function<PilotSight()> look, eng::KeyCode leftKey,
                          eng::KeyCode rightKey) {
    const AutoplayPlan& plan = AutoplayScreens::Plan();
    if (!Autoplay() || plan.skill == SkillLevel::Autopilot) return nullptr;
    auto& pilot = contestant.AddComponent<HumanPilot>();
    pilot.skill = ProfileOf(plan.skill);
    pilot.seed = plan.seed;
    pilot.look = std::move(look);
    pilot.leftKey = leftKey;
    pilot.rightKey = rightKey;
    return &pilot;
}

}  // namespace game
