/*
 * Loads the stored XP and rank, applies gains to them and shows the result in the header. AddXP
 * either starts GainSequence, when its object is active, or settles the gain on the spot; both
 * ways leave the outcome to Decide. Decide stores a new rank itself but not the XP, so its callers
 * must finish by saving currentXp. A rank up also passes its reward through LevelUpMeta before the
 * menus are asked to check for it.
 */
#include "game/profile/XpManager.h"

#include <algorithm>
#include <string>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/profile/LevelUpMeta.h"
#include "game/profile/SavingManager.h"
#include "game/profile/StoredValue.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/menus/MenuHost.h"

namespace game {

// Rank r needs 100 x r XP to leave; a finished tournament gives 120 (ResultsManager), so rank 2
// comes with the first tournament and later ranks take a few more each.
std::vector<int32_t> XpManager::DefaultXpRequirementPerRank(int ranks) {
    // The extra slot lets a rank serve directly as the index. With ranks of 0 or less the table is
    // still two zeros, which RequirementFor raises to 1.
    std::vector<int32_t> table(static_cast<size_t>(std::max(ranks, 1)) + 1, 0);
    for (int r = 1; r <= ranks; ++r) table[static_cast<size_t>(r)] = 100 * r;
    return table;
}

// Reaching rank r pays 250 x r cash and 5 diamonds, 15 at every fifth rank.
std::vector<XpManager::RewardPerLevel> XpManager::DefaultRewardsPerLevel(int ranks) {
    std::vector<RewardPerLevel> table;
    // Rank 5 sits at index 4 and pays 1250 cash and 15 diamonds.
    for (int r = 1; r <= ranks; ++r) table.push_back(RewardPerLevel{250 * r, r % 5 == 0 ? 15 : 5});
    return table;
}

int32_t XpManager::RequirementFor(int32_t rank) const {
    // The result is kept at 1 or more on each path because callers divide by it to get the bar's
    // fill.
    if (xpRequirementPerRank.size() < 2) return 1;
    // With the default table of 61 entries, rank 75 uses index 60 and needs 6000; rank 0 or below
    // is taken as rank 1.
    const size_t index = std::clamp<size_t>(static_cast<size_t>(std::max(rank, 1)), 1, xpRequirementPerRank.size() - 1);
    return std::max(xpRequirementPerRank[index], 1);
}

XpManager::RewardPerLevel XpManager::RewardFor(int32_t rank) const {
    if (rewardsPerLevel.empty()) return {};
    // The rank is raised to 1 before the subtraction, so the cast to size_t cannot wrap a negative
    // number into a huge index.
    const size_t index = std::clamp<size_t>(static_cast<size_t>(std::max(rank, 1) - 1), 0, rewardsPerLevel.size() - 1);
    return rewardsPerLevel[index];
}

void XpManager::LoadStored() {
    loaded_ = true;
    // Each default is written only where nothing is stored, so an existing profile keeps its
    // values; the reads below then work for both cases.
    if (!SavingManager::HasSavedXp()) SavingManager::Xp(initialXp);
    if (!SavingManager::HasSavedRank()) SavingManager::Rank(1);
    if (!SavingManager::HasNameSaved()) SavingManager::Name("Me");
    currentXp = SavingManager::Xp();
    currentRank = SavingManager::Rank();
}

void XpManager::Start() {
    LoadStored();
    UpdateXpOnUI(static_cast<float>(currentXp) / static_cast<float>(RequirementFor(currentRank)));
    ShowRank();
    UpdateNameOnUI();
}

void XpManager::ShowRank() {
    if (eng::Label* label = rankText.get()) label->text = std::to_string(currentRank);
}

void XpManager::UpdateNameOnUI() {
    if (eng::Label* label = nameText.get()) label->text = SavingManager::Name();
}

void XpManager::UpdateXpOnUI(float value) {
    if (eng::UiImage* bar = xpBar.get()) bar->fillAmount = value;
}

// A manager that is not shown (its object inactive) cannot run the sequence: the gain is then
// decided and stored at once, so no XP is lost to a hidden header.
void XpManager::AddXP(int32_t increment) {
    if (gameObject().activeInHierarchy()) {
        // On this path currentXp and currentRank stay as they are until the sequence reaches
        // Decide, about 1.5 s later.
        StartCoroutine(GainSequence(increment), "GainSequence");
        return;
    }
    if (!loaded_) LoadStored();  // never shown yet: start from the profile, as Start would
    const bool rankUp = Decide(increment);
    if (rankUp) ShowRank();
    UpdateXpOnUI(static_cast<float>(currentXp) / static_cast<float>(RequirementFor(currentRank)));
    if (rankUp) AnnounceRankUp();
    SavingManager::Xp(currentXp);
}

bool XpManager::Decide(int32_t increment) {
    const int32_t rank = currentRank;
    currentXp = std::max(StoredValue::SaturatingAdd(currentXp, increment), 0);
    // Strictly greater: at rank 1, 90 + 10 XP only fills the bar, while 90 + 30 gives rank 2 with
    // 20 XP left.
    const bool rankUp = currentXp > RequirementFor(rank);
    if (rankUp) {
        // One requirement is taken off, whatever remains. A gain of 350 from 0 at rank 1 leaves
        // 250 at rank 2, above its requirement of 200, and the next rank waits for another gain.
        currentXp -= RequirementFor(rank);
        SavingManager::Rank(StoredValue::SaturatingAdd(SavingManager::Rank(), 1));
        currentRank = StoredValue::SaturatingAdd(rank, 1);
    } else if (MenuHost* menus = MenuHost::Current()) {
        // Without a rank up the outfit popup gets its check; after one, AnnounceRankUp asks for
        // the level-up check instead.
        menus->CheckOutfitPopup();
    }
    return rankUp;
}

void XpManager::AnnounceRankUp() {
    // Needs the rank already raised by Decide: arriving at rank 2 pays 500 cash and 5 diamonds by
    // default.
    const RewardPerLevel reward = RewardFor(currentRank);
    LevelUpMeta::cashReward = reward.cashReward;
    LevelUpMeta::diamondReward = reward.diamondReward;
    LevelUpMeta::hasValue = true;
    if (MenuHost* menus = MenuHost::Current()) menus->CheckLevelUp();
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get())
        analytics->LogCustomEvent("PlayerLevel", platform::AnalyticsEventData{{"CurrentLevel", currentRank}});
}

eng::Routine XpManager::GainSequence(int32_t increment) {
    animating_ = true;
    if (eng::GameObject* block = blocker.get()) block->SetActive(true);
    eng::Ref<eng::Label> label = xpAdditionText;
    glm::vec3 start(0.0f);
    if (eng::Label* l = label.get()) {
        l->text = "+" + std::to_string(increment);
        l->gameObject().SetActive(true);
        if (eng::Transform* centre = centerReference.get()) l->transform().SetPosition(centre->position());
        // Read after the move to the centre, so it is that point in the parent's space; the label
        // then travels to its local origin.
        start = l->transform().localPosition();
    }
    co_await eng::WaitForSeconds(kLabelWaitSeconds);
    float p = 0.0f;
    while (p < 1.0f) {
        // Grows by 2 per second, so the trip takes half a second; the clamp stops the last step
        // from overshooting.
        p += 2.0f * eng::Time::deltaTime;
        if (eng::Label* l = label.get())
            l->transform().SetLocalPosition(glm::mix(start, glm::vec3(0.0f), std::clamp(p, 0.0f, 1.0f)));
        co_await eng::NextFrame();
    }
    if (eng::Label* l = label.get()) l->gameObject().SetActive(false);

    // Decide overwrites both values, and the bar has to start from the old ones: 90 XP plus 30 at
    // rank 1 runs from 90/100 = 0.9 to 20/200 = 0.1.
    const int32_t old = currentXp;
    const int32_t rank = currentRank;
    const bool rankUp = Decide(increment);
    StartCoroutine(BarAnimation(static_cast<float>(old) / static_cast<float>(RequirementFor(rank)),
                                static_cast<float>(currentXp) / static_cast<float>(RequirementFor(currentRank)), rankUp),
                   "BarAnimation");
    // The bar runs alongside and is not awaited. On a rank up its first half takes this same
    // quarter second, so the new rank number appears about when the bar is full.
    co_await eng::WaitForSeconds(kAfterBarSeconds);

    if (rankUp) {
        ShowRank();
        AnnounceRankUp();
    }
    SavingManager::Xp(currentXp);
    // Input is released while the second half of the bar animation may still be playing.
    if (eng::GameObject* block = blocker.get()) block->SetActive(false);
    animating_ = false;
}

eng::Routine XpManager::BarAnimation(float from, float to, bool rankUp) {
    float p = 0.0f;
    if (!rankUp) {
        while (p < 1.0f) {
            UpdateXpOnUI(glm::mix(from, to, std::clamp(p, 0.0f, 1.0f)));
            p += 2.0f * eng::Time::deltaTime;
            co_await eng::NextFrame();
        }
        co_return;
    }
    // A rank up fills the bar to the end and then refills it from empty, each at double speed, so
    // both cases last about half a second.
    while (p < 1.0f) {
        UpdateXpOnUI(glm::mix(from, 1.0f, std::clamp(p, 0.0f, 1.0f)));
        p += 4.0f * eng::Time::deltaTime;
        co_await eng::NextFrame();
    }
    p = 0.0f;
    while (p < 1.0f) {
        UpdateXpOnUI(glm::mix(0.0f, to, std::clamp(p, 0.0f, 1.0f)));
        p += 4.0f * eng::Time::deltaTime;
        co_await eng::NextFrame();
    }
}

}  // namespace game
