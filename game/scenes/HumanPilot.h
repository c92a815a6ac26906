#pragma once
// The player's side played as a person would (autoplay with --skill): it looks at the round, acts on
// what it saw a reaction time ago, misjudges where things are by its aim noise, taps no faster than
// a thumb does and sometimes looks away. It presses the same keys a player presses, so the round is
// played through the player's own controls. The three levels' numbers are fixed here and written
// down in docs/soak.md; the soak runner measures win rates with them, it never tunes them.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/input/KeyCode.h"

namespace eng {
class GameObject;
}

namespace game {

enum class SkillLevel {
    Autopilot,  // the game's own opponent logic plays the player's side (no person)
    Novice,
    Casual,
    Expert,
};

struct SkillProfile {
    float reactionMin = 0.0f;  // seconds between seeing something and the tap it causes (drawn per tap)
    float reactionMax = 0.0f;
    float aimNoise = 0.0f;  // world units: standard deviation of where the target seems to be
    float tapGap = 0.0f;    // seconds: the shortest time between two taps
    float lapse = 0.0f;     // chance that a chance to tap passes unused (looking away)
};

// The numbers of a level (Autopilot has none: all zero).
SkillProfile ProfileOf(SkillLevel level);
std::optional<SkillLevel> SkillLevelNamed(std::string_view name);
std::string_view NameOf(SkillLevel level);

// What the pilot sees in one frame: whether it wants to tap at all, and the horizontal positions of
// its contestant and of what it steers toward (or away from).
struct PilotSight {
    bool wants = false;
    float me = 0.0f;
    float target = 0.0f;
    bool away = false;  // steer away from the target (a danger) instead of toward it
};

class HumanPilot : public eng::Component {
public:
    SkillProfile skill;
    std::function<PilotSight()> look;  // the scene's view of the round (set by the scene)
    eng::KeyCode leftKey = eng::KeyCode::LeftArrow;
    eng::KeyCode rightKey = eng::KeyCode::RightArrow;
    uint64_t seed = 1;  // the pilot's own stream: its noise never moves the gameplay stream
    // Taps made so far.
    int taps() const { return taps_; }

    void Awake() override;
    void Update() override;

private:
    static constexpr int kSamples = 512;  // over 3 s of frames at 144 per second
    struct Sample {
        double time = -1.0;
        PilotSight sight;
    };
    const Sample* SeenAt(double time) const;

    std::array<Sample, kSamples> seen_{};
    int next_ = 0;
    double nextTapAt_ = 0.0;
    float reaction_ = 0.0f;
    eng::RandomStream random_;
    int taps_ = 0;
};

// With autoplay at a skill level, puts a pilot on the player's contestant that sees the round
// through `look` and presses leftKey/rightKey; returns nullptr (nothing added) when autoplay plays
// the player's side with the game's own opponent logic.
HumanPilot* AddHumanPilot(eng::GameObject& contestant, std::function<PilotSight()> look,
                          eng::KeyCode leftKey = eng::KeyCode::LeftArrow,
                          eng::KeyCode rightKey = eng::KeyCode::RightArrow);

}  // namespace game
