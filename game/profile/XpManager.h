#pragma once
// Experience and ranks: shows the player's name, rank and XP bar in the main-menu header, animates
// every XP gain (a floating "+N", then the bar), raises the rank when the XP passes the rank's
// requirement (at most one rank per gain) and then hands the rank's reward to the level-up screen.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Label;
class Transform;
class UiImage;
}  // namespace eng

namespace game {

class XpManager : public eng::Component {
public:
    // The reward for reaching a rank.
    struct RewardPerLevel {
        int32_t cashReward = 0;
        int32_t diamondReward = 0;
    };

    static constexpr float kLabelWaitSeconds = 1.0f;  // the "+N" label waits, then travels 0.5 s
    static constexpr float kAfterBarSeconds = 0.25f;  // wait after the bar animation starts
    static constexpr int kDefaultRanks = 60;          // ranks in the default tables

    // The tables the game ships with: XP needed to leave rank r (index r; 0 unused) and the reward
    // for reaching rank r (index r - 1), for ranks 1..ranks.
    static std::vector<int32_t> DefaultXpRequirementPerRank(int ranks = kDefaultRanks);
    static std::vector<RewardPerLevel> DefaultRewardsPerLevel(int ranks = kDefaultRanks);

    // ---- Scene configuration ----
    int32_t initialXp = 0;                 // XP of a new profile
    eng::Ref<eng::UiImage> xpBar;          // fill = XP / requirement of the current rank
    eng::Ref<eng::Label> rankText, nameText;
    eng::Ref<eng::Label> xpAdditionText;   // the floating "+N"
    eng::Ref<eng::Transform> centerReference;  // where the "+N" starts
    std::vector<int32_t> xpRequirementPerRank = DefaultXpRequirementPerRank();  // by rank (index 0 unused)
    eng::Ref<eng::GameObject> blocker;     // blocks input while a gain is animated
    std::vector<RewardPerLevel> rewardsPerLevel = DefaultRewardsPerLevel();     // by rank - 1

    // ---- State ----
    int32_t currentXp = 0;    // shown XP within the rank
    int32_t currentRank = 1;  // shown rank

    void Start() override;

    // Starts the gain sequence (see the class comment).
    void AddXP(int32_t increment);
    // Writes the stored player name into nameText.
    void UpdateNameOnUI();
    // Sets the bar's fill (0..1).
    void UpdateXpOnUI(float value);

    // XP needed to leave `rank`; ranks past the table's end keep its last requirement.
    int32_t RequirementFor(int32_t rank) const;
    // The reward for reaching `rank`; past the table's end, its last reward.
    RewardPerLevel RewardFor(int32_t rank) const;
    // True while a gain sequence runs.
    bool IsAnimating() const { return animating_; }

private:
    eng::Routine GainSequence(int32_t increment);
    eng::Routine BarAnimation(float from, float to, bool rankUp);
    // Adds the gain to currentXp (held at the 32-bit limit) and ranks up when it passes the
    // requirement, writing the new rank at once; true on a rank up.
    bool Decide(int32_t increment);
    // Hands the new rank's reward to the level-up screen and logs "PlayerLevel".
    void AnnounceRankUp();
    void ShowRank();
    // Writes the defaults of a new profile and reads the stored XP and rank into the shown ones.
    void LoadStored();
    bool animating_ = false;
    bool loaded_ = false;
};

}  // namespace game
