// The outfits shop's purchase: prices by page, the draw of unlock random, the spend, the roulette
// and the reveal; and the tab badges.
#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/profile/CurrencyManager.h"
#include "game/profile/SavingManager.h"
#include "game/profile/UnlockedText.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/OutfitSelector.h"
#include "game/shop/OutfitsMenu.h"
#include "game/ui/AudioManager.h"
#include "game/ui/MenuManager.h"

namespace game {
namespace {

// The saved list of a tab as indices (entries that are no outfit index are skipped).
std::vector<int> SavedUnlocked(TabType tab, size_t* entries = nullptr) {
    // Parsed anew from the save on each call, so an outfit already paid for counts here while its
    // roulette is still running.
    const std::string saved = SavingManager::UnlockedOutfits(tab);
    UnlockedText::List list = UnlockedText::Parse(saved, OutfitsMenu::kOutfits);
    // The count comes from the parser separately from the indices, for callers that need the
    // length of the saved list itself.
    if (entries) *entries = list.entries;
    // The move is needed to avoid a copy: a member of a local object is not moved implicitly on
    // return.
    return std::move(list.indices);
}

// Lists the page's outfits that are missing from the unlocked list, in ascending order. Page 2
// covers 12 to 17, so with 12 and 13 unlocked the result is 14, 15, 16, 17.
std::vector<int> Remaining(int page, const std::vector<int>& unlocked) {
    std::vector<int> remaining;
    for (int i = 0; i < OutfitsMenu::kPerPage; ++i) {
        const int index = OutfitsMenu::kPerPage * page + i;
        // The special costume always counts as remaining on its page, though everyone owns it.
        if (index == OutfitsMenu::kSpecialOutfit || std::find(unlocked.begin(), unlocked.end(), index) == unlocked.end())
            remaining.push_back(index);
    }
    return remaining;
}

}  // namespace

// ---- Prices and what remains ----

int32_t OutfitsMenu::PriceOf(int page, int remaining) const {
    // The clamp keeps the array access in range for a page number outside 0 to 2.
    const RarityPriceInfo& info = rarityPriceInfo[static_cast<size_t>(std::clamp(page, 0, kPages - 1))];
    // The price rises by one increment per outfit no longer remaining: with 4 of 6 left it is cost
    // + 2 * incrementalValue. On the last page the special costume stays in the count, so it never
    // raises the price.
    return info.cost + info.incrementalValue * (kPerPage - remaining);
}

int32_t OutfitsMenu::CurrentPrice() const { return PriceOf(currentPanel, static_cast<int>(RemainingInPanel().size())); }

// Uses the list in memory, which gains a bought outfit only at the reveal, unlike
// RemainingInPanelIndex, which reads the save.
std::vector<int> OutfitsMenu::RemainingInPanel() const { return Remaining(currentPanel, unlockedOutfits); }

std::vector<int> OutfitsMenu::RemainingInPanelIndex(int page, TabType tab) {
    std::vector<int> unlocked;
    // Without an ads manager, or in marketing mode, the whole tab counts as unlocked. The first
    // two pages then come out empty and the last holds just 17, too few for CheckBadges to raise a
    // badge.
    if (!AdsManager::instance || AdsManager::IsMarketing()) {
        for (int i = 0; i < kOutfits; ++i) unlocked.push_back(i);
    } else {
        unlocked = SavedUnlocked(tab);
    }
    return Remaining(page, unlocked);
}

// Works on its own copy, so sorting and erasing leave the caller's list alone. From 3, 4, 5 and 17
// the special costume is dropped and k is 0 or 1, giving outfit 3 or 4; a lone outfit 5 is drawn
// directly. The sort is what puts the highest index last, where the draw can't reach it.
int OutfitsMenu::GenerateRandom(std::vector<int> remaining) {
    std::sort(remaining.begin(), remaining.end());
    remaining.erase(std::remove(remaining.begin(), remaining.end(), kSpecialOutfit), remaining.end());
    if (remaining.empty()) return -1;
    // The highest remaining index is never drawn while two or more remain.
    const int k = remaining.size() == 1 ? 0 : eng::Random::Range(0, static_cast<int>(remaining.size()) - 1);
    return remaining[static_cast<size_t>(k)];
}

// Counts locked outfits on the current page, not the whole tab, and then refreshes the button and
// price. It has to run again whenever currentPanel or unlockedOutfits changes.
void OutfitsMenu::CheckLockedCount() {
    lockedOutfitsInTab = 0;
    for (int i = 0; i < kOutfits; ++i)
        if (i / kPerPage == currentPanel && !IsUnlocked(i)) ++lockedOutfitsInTab;
    UpdatePurchaseInfo();
}

void OutfitsMenu::ShowUnlockButton() {
    // The last page needs at least two locked outfits to keep its button. CheckBadges applies the
    // matching limit with its minimum of 3 remaining, so change both together.
    const bool hide = lockedOutfitsInTab == 0 || (currentPanel == kPages - 1 && lockedOutfitsInTab <= 1);
    if (eng::GameObject* button = unlockRandomButton.get()) button->SetActive(!hide);
}

void OutfitsMenu::UpdatePurchaseInfo() {
    ShowUnlockButton();
    const CurrencyType currency = rarityPriceInfo[static_cast<size_t>(currentPanel)].currencyType;
    std::shared_ptr<eng::UiSprite> sprite;
    // The first entry with the page's currency wins. With no match the sprite stays null, and the
    // images are cleared without being resized.
    for (const auto& image : currencyImages)
        if (image.type == currency) {
            sprite = image.currencySprite;
            break;
        }
    for (eng::UiImage* image : {unlockCurrencyImage.get(), videoCurrencyImage.get()})
        if (image) {
            image->sprite = sprite;
            if (sprite) image->SetNativeSize();
        }
    if (eng::Label* label = priceText.get()) label->text = std::to_string(CurrentPrice());
}

// ---- Unlock random ----

void OutfitsMenu::UnlockRandom() {
    // isPurchasing blocks a second draw from the moment of the tap until JustUnlockOutfit ends. If
    // nothing can be drawn or the payment fails, no routine will clear it, so it is cleared here.
    if (!isPurchasing) {
        isPurchasing = true;
        const int outfit = GenerateRandom(RemainingInPanel());
        if (outfit < 0 || !UnlockOutfit(outfit)) isPurchasing = false;
    }
    CheckBadges();
    CheckBadges();
}

bool OutfitsMenu::UnlockOutfit(int outfitIndex) {
    // Taken before the outfit joins unlockedOutfits, so this is the price shown on the button,
    // without the next increment.
    const int32_t price = CurrentPrice();
    eng::Log::Info("Buying:: outfit {} of {} for {}", outfitIndex, TabTypeName(tabType), price);
    // Stays false when the menu manager or the wallet is absent, so nothing is unlocked without a
    // payment.
    bool paid = false;
    if (MenuManager* menus = MenuManager::instance.get())
        if (CurrencyManager* wallet = menus->GetCurrencyManager())
            paid = rarityPriceInfo[static_cast<size_t>(currentPanel)].currencyType == CurrencyType::diamond
                       ? wallet->DecreaseDiamondsValue(price)
                       : wallet->DecreaseCurrencyValue(price);
    eng::Log::Info("UnockRandom::Bool Value ::{}", paid ? "True" : "False");
    if (!paid) return false;
    // Saved the moment it is paid for: the roulette only shows it.
    SavingManager::UnlockOutfit(tabType, outfitIndex);
    // Holds the page in place through ScrollPanels. It is set before the routine starts because
    // the routine itself resets it to -1.
    revealing = outfitIndex;
    StartCoroutine(JustUnlockOutfit(outfitIndex), "JustUnlockOutfit");
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayVOClip(VoiceOverType::costumePurchase);
    return true;
}

// Lights the other locked outfits of the page one after another, then reveals the one drawn
// beforehand. With 1, 3 and 4 locked and 3 drawn, 1 and 4 are lit for 0.2 s each and the reveal
// follows after about 0.4 s. If the drawn outfit is the only one left, there is no wait before the
// reveal.
eng::Routine OutfitsMenu::JustUnlockOutfit(int outfitIndex) {
    std::array<bool, kOutfits> locked;
    locked.fill(true);
    for (int i : unlockedOutfits)
        if (i >= 0 && i < kOutfits) locked[static_cast<size_t>(i)] = false;
    // This pointer into scrollables is kept across the waits, so the vector must not be resized
    // while the routine runs.
    const Scrollables* tab = tabIndex < static_cast<int>(scrollables.size()) ? &scrollables[tabIndex] : nullptr;
    auto outline = [&](int i) -> eng::GameObject* {
        return i < static_cast<int>(outfitButtons.size()) && outfitButtons[i] ? outfitButtons[i]->Outline() : nullptr;
    };
    for (int i = 0; i < kOutfits; ++i) {
        // Membership of the page is decided by the configured rarity here, not by index /
        // kPerPage, so the rarities must follow the page order.
        const bool onPage = tab && i < static_cast<int>(tab->outfits.size()) &&
                            static_cast<int>(tab->outfits[i].rarity) == currentPanel;
        if (locked[i] && onPage && i != outfitIndex) {
            // Clears the outlines of the other outfits too, so that just one is lit at a time.
            for (int j = 0; j < kOutfits; ++j)
                if (eng::GameObject* o = outline(j)) o->SetActive(false);
            if (eng::GameObject* o = outline(i)) o->SetActive(true);
            if (eng::UiImage* icon = tab->outfits[i].iconPlace.get())
                if (eng::Transform* parent = icon->transform().parent())
                    if (eng::Transform* grand = parent->parent()) StartCoroutine(AnimateItem(eng::Ref<eng::Transform>(*grand)));
            co_await eng::WaitForSeconds(kRouletteStep);
            if (eng::GameObject* o = outline(i)) o->SetActive(false);
        } else if (!(locked[i] && onPage && i == outfitIndex)) {
            if (eng::GameObject* o = outline(i)) o->SetActive(false);
        }
    }
    // The reveal.
    revealing = -1;
    // The list in memory catches up with the save here. It must happen before CheckLockedCount,
    // which derives the new count and the next price from it.
    if (!IsUnlocked(outfitIndex)) unlockedOutfits.push_back(outfitIndex);
    if (tab && outfitIndex < static_cast<int>(tab->outfits.size()))
        if (eng::UiImage* icon = tab->outfits[outfitIndex].iconPlace.get()) {
            icon->sprite = tab->outfits[outfitIndex].icon;
            if (eng::Transform* parent = icon->transform().parent())
                if (eng::Transform* grand = parent->parent()) StartCoroutine(AnimateItem(eng::Ref<eng::Transform>(*grand)));
        }
    if (confettiEffect && confettiPoint) {
        eng::GameObject& confetti = confettiEffect(*confettiPoint);
        confetti.transform().SetLocalScale(glm::vec3(kConfettiScale));
        eng::Destroy(confetti, kConfettiSeconds);
    }
    CheckLockedCount();
    if (AnalyticsManager* analytics = AnalyticsManager::instance.get())
        analytics->LogCustomEvent("OutfitUnlocked", platform::AnalyticsEventData{{"OutfitID_" + std::string(TabTypeName(tabType)), outfitIndex}});
    // Selects the new outfit through the same call that a tap on the page makes.
    ChangeOutfitElement(outfitIndex);
    OutfitRevealed.Invoke(tabType, outfitIndex);
    // Pages can already turn during this pause, since revealing is -1, but isPurchasing still
    // holds back the next unlock.
    co_await eng::WaitForSeconds(kPurchaseSettle);
    isPurchasing = false;
}

// Pops the item to 1.2 times its size and eases it back over about a second. The factor depends on
// frame time: at 0.02 s it is 0.1, so the scale goes 1.2, 1.18, 1.162.
eng::Routine OutfitsMenu::AnimateItem(eng::Ref<eng::Transform> item) {
    if (!item) co_return;
    item->SetLocalScale(glm::vec3(1.2f));
    float t = 0.0f;
    while (t < 1.0f) {
        co_await eng::NextFrame();
        // The item may have been destroyed during the wait, so the reference is tested again after
        // each frame.
        if (!item) co_return;
        const float dt = eng::Time::deltaTime;
        t += dt;
        item->SetLocalScale(glm::mix(item->localScale(), glm::vec3(1.0f), std::min(1.0f, dt * 5.0f)));
    }
    // The easing only approaches 1, so the exact scale is set at the end.
    item->SetLocalScale(glm::vec3(1.0f));
}

// ---- Badges ----

void OutfitsMenu::CheckBadges() {
    // Ordered like the TabType values, because the loop index serves both as the tab and as the
    // position of its flag.
    bool* flags[3] = {&enableNotifbadgeHead, &enableNotifbadgeBody, &enableNotifbadgeLegs};
    for (int t = 0; t < 3; ++t) {
        const TabType tab = static_cast<TabType>(t);
        size_t entries = 0;
        SavedUnlocked(tab, &entries);
        if (entries > kOutfits - 1) continue;
        // Nothing left to buy clears the badge.
        *flags[t] = false;
        for (int p = 0; p < kPages; ++p) {
            const std::vector<int> remaining = RemainingInPanelIndex(p, tab);
            // The epic page sells only while two of its locked outfits are left (the special one
            // counts as remaining), as its unlock button shows.
            const size_t needed = p == kPages - 1 ? 3 : 1;
            if (remaining.size() < needed) continue;
            const int32_t price = PriceOf(p, static_cast<int>(remaining.size()));
            // The balance is chosen by page, while UnlockOutfit goes by currencyType. The two
            // agree as long as the last page, and no other, is priced in diamonds.
            const int32_t balance = p == kPages - 1 ? SavingManager::Diamonds() : SavingManager::Currency();
            if (balance >= price) {
                *flags[t] = true;
                // One affordable page is enough for the tab's badge, so the remaining pages need
                // no check.
                break;
            }
        }
    }
    // The main menu has a single badge, so the three tab flags are merged into one saved value.
    const int32_t badge = (enableNotifbadgeHead || enableNotifbadgeBody || enableNotifbadgeLegs) ? 1 : 0;
    // Written when it changes: the menu checks every frame.
    if (badge != savedBadge_ || SavingManager::NotificationBadge() != badge) {
        SavingManager::NotificationBadge(badge);
        savedBadge_ = badge;
    }
}

}  // namespace game
