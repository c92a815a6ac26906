/*
 * Runs the leaderboard screen with its weekly and all-time tabs. Opening a tab starts a loading
 * overlay and either asks the LeaderboardController for the board or replays the copy kept by
 * SavingManager. The controller answers through its events; the handlers save a fresh board and
 * start SpawnerAndAssigner, which builds and fills the rows. isDataLoaded joins the two
 * coroutines: a tab clears it, and setting it lets the overlay fade. hasWeeklyCached and
 * hasAllTimeCached mark a filled pinned row and so also decide whether a tab replays the saved
 * board.
 */
#include "game/online/LeaderboardMenu.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/online/LeaderboardController.h"
#include "game/online/ListScroller.h"
#include "game/online/VariousStateMeta.h"
#include "game/online/WeeklyEntry.h"
#include "game/profile/SavingManager.h"
#include "game/ui/AudioManager.h"
#include "game/ui/PersistentServices.h"
#include "game/ui/menus/MenuHost.h"
#include "platform/online/OnlineKit.h"

namespace game {

namespace {

constexpr float kRowGap = 12.0f;
constexpr float kListTop = 10.0f;

int ReadRank(const char* key) {
    if (!eng::Prefs::HasKey(key)) eng::Prefs::SetInt(key, 25);
    return eng::Prefs::GetInt(key);
}

int64_t BoardScore(const PlayerLeaderboardData& row, bool weekly) { return weekly ? row.weeklyScore : row.allTimeScore; }

// SetSelfie takes character, head and body, which sit at 3, 0 and 1 in the costume list. A list
// that is too short gives 0 for the missing ones.
void ShowSelfie(LeaderboardEntry& entry, const std::vector<int32_t>& costume) {
    auto at = [&](size_t i) { return i < costume.size() ? costume[i] : 0; };
    entry.SetSelfie(at(3), at(0), at(1));
}

}  // namespace

// Null when the services do not exist or hold another kind of controller, so callers check the
// result before using it.
LeaderboardController* LeaderboardMenu::Store() const {
    PersistentServices* services = PersistentServices::instance.get();
    return services ? dynamic_cast<LeaderboardController*>(services->leaderboardController) : nullptr;
}

std::string LeaderboardMenu::WeeklyOwnKey() const {
    LeaderboardController* store = Store();
    return store ? store->userId : std::string();
}

// The player's own row is found by the platform's id on the all-time board, but by the
// controller's userId on the weekly one. An empty key matches no row.
std::string LeaderboardMenu::AllTimeOwnKey() const {
    plat::OnlineKit* kit = plat::OnlineKit::Default();
    return kit ? kit->games().localUserId() : std::string();
}

void LeaderboardMenu::Enable() {
    BaseMenu::Enable();
    eng::RectTransform* pinned = selfEntryParent.get();
    // The resting position is read only once, because the notch lift below moves the panel.
    // Reading it again on the next opening would add kNotchLift a second time.
    if (pinned && !parentPositionKnown_) {
        parentPosition_ = pinned->anchoredPosition();
        parentPositionKnown_ = true;
    }
    weeklyRank = ReadRank(SavingManager::Key::WeeklyRank);
    allTimeRank = ReadRank(SavingManager::Key::AllTimeRank);
    hasCalledTutorials = false;
    // With both flags cleared, the first visit to each tab after opening requests a new board and
    // fills the pinned row afresh.
    hasWeeklyCached = hasAllTimeCached = false;
    if (pinned && HasNotch()) pinned->SetAnchoredPosition(parentPosition_ + glm::vec2(0.0f, kNotchLift));
    if (LeaderboardController* store = Store()) {
        // Subscribing has to come before EnableWeekly, whose request is answered through these
        // events; an answer given during that call would otherwise be lost.
        weeklySub_ = store->weeklyLeaderboardUpdate.Subscribe(
            [this](const LeaderboardDictionary* map, LeaderboardReturnState s) { HandleWeeklyLeaderboardDataReceived(map, s); });
        allTimeSub_ = store->allTimeSocialLeaderboardUpdate.Subscribe(
            [this](const LeaderboardDictionary* map, LeaderboardReturnState s) { HandleAllTimeLeaderboardDataReceived(map, s); });
    }
    // Lets EnableWeekly start the overlay even if the previous one never reached its last line,
    // where this is set again.
    loadingReadyToCall = true;
    EnableWeekly();
    StartCoroutine([this]() -> eng::Routine {
        co_await eng::WaitForSeconds(0.3f);
        CheckFirstTime();
    });
}

void LeaderboardMenu::Disable() {
    BaseMenu::Disable();
    // The handlers capture this menu, so they are detached while it is closed; Enable subscribes
    // again.
    weeklySub_.Reset();
    allTimeSub_.Reset();
}

void LeaderboardMenu::CheckFirstTime() {
    // hasCalledTutorials limits the tutorial to one per opening. The lasting first-launch state is
    // only read here.
    if (!SavingManager::IsFirstLaunchLeaderboard() || hasCalledTutorials) return;
    hasCalledTutorials = true;
    if (MenuHost* menus = MenuHost::Current()) menus->AddNewMenu(MenuType::LeaderboardTutorial);
}

void LeaderboardMenu::EnableWeekly() {
    // Must be cleared before the load starts: a load that finishes within this call sets it to
    // true, and clearing it afterwards would leave the overlay waiting.
    isDataLoaded = false;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(ClipType::genericTap);
    currentType = LeaderboardType::weekly;
    if (eng::RectTransform* list = weeklyParent.get())
        if (auto* scroller = list->gameObject().GetComponentInParent<ListScroller>(true)) scroller->ScrollToTop();
    // A second overlay is not started while one is running. One that is still waiting reads the
    // same isDataLoaded, so it covers the new tab's load as well.
    if (loadingReadyToCall) StartCoroutine(LoadingSequence(), "LoadingSequence");
    // Once the pinned row has been filled in this opening, returning to the tab replays the saved
    // board instead of sending another request.
    if (hasWeeklyCached) LoadCache(true);
    else if (LeaderboardController* store = Store()) store->GetWeeklyLeaderboard();
    if (eng::GameObject* c = weeklyContainer.get()) c->SetActive(true);
    if (eng::GameObject* c = allTimeContainer.get()) c->SetActive(false);
    // Until a list row has been made, the podium gets its places here, so it shows them before a
    // board arrives.
    if (weeklyList.empty())
        for (size_t i = 0; i < weeklyUpperEntries.size(); ++i)
            if (WeeklyEntry* podium = weeklyUpperEntries[i].get()) podium->SetRank(static_cast<int>(i));
    if (eng::UiImage* tab = weeklyActivatorButton.get()) tab->sprite = selectedTabSprite;
    if (eng::UiImage* tab = allTimeActivatorButton.get()) tab->sprite = unselectedTabSprite;
    if (LeaderboardEntry* e = selfEntryWeekly.get()) e->gameObject().SetActive(true);
    if (LeaderboardEntry* e = selfEntryAllTime.get()) e->gameObject().SetActive(false);
}

void LeaderboardMenu::EnableAllTime() {
    isDataLoaded = false;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(ClipType::genericTap);
    currentType = LeaderboardType::allTime;
    if (eng::RectTransform* list = allTimeParent.get())
        if (auto* scroller = list->gameObject().GetComponentInParent<ListScroller>(true)) scroller->ScrollToTop();
    if (loadingReadyToCall) StartCoroutine(LoadingSequence(), "LoadingSequence");
    // Same choice as on the weekly tab, but with the all-time flag: each board is requested and
    // replayed independently of the other.
    if (hasAllTimeCached) LoadCache(false);
    else if (LeaderboardController* store = Store()) store->GetAllTimeSocialLeaderboard();
    else eng::Log::Info("leaderboardController NULL");
    if (eng::GameObject* c = allTimeContainer.get()) c->SetActive(true);
    if (eng::GameObject* c = weeklyContainer.get()) c->SetActive(false);
    if (eng::UiImage* tab = allTimeActivatorButton.get()) tab->sprite = selectedTabSprite;
    if (eng::UiImage* tab = weeklyActivatorButton.get()) tab->sprite = unselectedTabSprite;
    if (LeaderboardEntry* e = selfEntryAllTime.get()) e->gameObject().SetActive(true);
    if (LeaderboardEntry* e = selfEntryWeekly.get()) e->gameObject().SetActive(false);
}

void LeaderboardMenu::LoadCache(bool isWeekly) {
    LeaderboardDictionary cached = SavingManager::DeserializedLeaderboardData(isWeekly);
    if (!cached.Empty()) StartCoroutine(SpawnerAndAssigner(isWeekly ? LeaderboardType::weekly : LeaderboardType::allTime, cached));
    else isDataLoaded = true;  // nothing to show: the overlay ends
}

void LeaderboardMenu::OpenPopupLater(MenuType popup, LeaderboardReturnState state) {
    // Stored before the wait, so the state is already in place when the popup opens 0.2 seconds
    // later.
    VariousStateMeta::state = state;
    StartCoroutine([this, popup]() -> eng::Routine {
        co_await eng::WaitForSeconds(0.2f);
        if (MenuHost* menus = MenuHost::Current()) menus->AddNewMenu(popup);
    });
}

// Puts the player's local score into a saved board and moves the row up past lower scores. With
// 90, 70, 50 and an own row of 30 that is now 75, it passes 50 and 70 and stops below 90, giving
// 90, 75, 70, 50. An equal score is not passed.
LeaderboardDictionary LeaderboardMenu::RefreshOwnRow(const LeaderboardDictionary& cached, const std::string& ownKey,
                                                     int64_t localScore, bool weekly) {
    std::vector<LeaderboardDictionary::Entry> rows(cached.begin(), cached.end());
    size_t p = 0;
    while (p < rows.size() && rows[p].first != ownKey) ++p;
    // A board without the player's row, or with that row already first, comes back as it was.
    if (ownKey.empty() || p == 0 || p >= rows.size()) return cached;
    (weekly ? rows[p].second.weeklyScore : rows[p].second.allTimeScore) = localScore;
    while (p > 0 && BoardScore(rows[p - 1].second, weekly) < localScore) {
        std::swap(rows[p - 1], rows[p]);
        --p;
    }
    // Rebuilt in the new order because SpawnerAndAssigner takes each place from the order of
    // iteration.
    LeaderboardDictionary out;
    for (auto& [key, row] : rows) out.Set(key, row);
    return out;
}

void LeaderboardMenu::ShowBoard(LeaderboardType type, const LeaderboardDictionary& map) {
    // An empty board starts no coroutine, so the flag is set here; otherwise the overlay would
    // never end.
    if (map.Count() > 0) StartCoroutine(SpawnerAndAssigner(type, map));
    else isDataLoaded = true;
}

void LeaderboardMenu::HandleWeeklyLeaderboardDataReceived(const LeaderboardDictionary* map, LeaderboardReturnState state) {
    LeaderboardController* store = Store();
    switch (state) {
        case LeaderboardReturnState::unauthenticated:
        case LeaderboardReturnState::unknown:
            OpenPopupLater(MenuType::VariousStatesPopup, state);
            eng::Log::Error(state == LeaderboardReturnState::unknown ? "unknown" : "unauthenticated");
            isDataLoaded = true;  // the popup explains; the overlay does not run on behind it
            break;
        case LeaderboardReturnState::offline: {
            OpenPopupLater(MenuType::NoInternetPopup, state);
            const int64_t local = store ? store->GetUserWeeklyScore() : 0;
            // The local score may be newer than the saved board, so the player's row is refreshed
            // before the board is shown.
            ShowBoard(LeaderboardType::weekly, RefreshOwnRow(SavingManager::DeserializedLeaderboardData(true), WeeklyOwnKey(), local, true));
            break;
        }
        case LeaderboardReturnState::success: {
            // A board that arrived is no error: logged as information, so a clean run's log stays clean.
            eng::Log::Info("success");
            if (!map) break;
            std::string lines;
            for (const auto& [key, row] : *map) lines += key + " " + row.playerName + " " + std::to_string(row.allTimeScore) + "\n";
            eng::Log::Info("RECIEVED:: {}", lines);
            // Saved before it is shown, so that a later tab switch or an offline answer can replay
            // it.
            SavingManager::SerializeLeaderBoardData(*map, true);
            ShowBoard(LeaderboardType::weekly, *map);
            break;
        }
    }
}

// Follows the weekly handler, but with the platform key, the all-time score and the other saved
// board, which the false argument selects.
void LeaderboardMenu::HandleAllTimeLeaderboardDataReceived(const LeaderboardDictionary* map, LeaderboardReturnState state) {
    LeaderboardController* store = Store();
    switch (state) {
        case LeaderboardReturnState::unauthenticated:
        case LeaderboardReturnState::unknown:
            OpenPopupLater(MenuType::VariousStatesPopup, state);
            eng::Log::Error(state == LeaderboardReturnState::unknown ? "unknown" : "unauthenticated");
            isDataLoaded = true;
            break;
        case LeaderboardReturnState::offline: {
            OpenPopupLater(MenuType::NoInternetPopup, state);
            eng::Log::Error("offline");
            const int64_t local = store ? store->GetUserAllTimeScore() : 0;
            ShowBoard(LeaderboardType::allTime, RefreshOwnRow(SavingManager::DeserializedLeaderboardData(false), AllTimeOwnKey(), local, false));
            break;
        }
        case LeaderboardReturnState::success: {
            if (!map) break;
            std::string lines;
            for (const auto& [key, row] : *map) lines += key + " " + row.playerName + " " + std::to_string(row.allTimeScore) + "\n";
            eng::Log::Info("RECIEVED:: {}", lines);
            SavingManager::SerializeLeaderBoardData(*map, false);
            ShowBoard(LeaderboardType::allTime, *map);
            break;
        }
    }
}

// The board is taken by value: the coroutine goes on over several frames, after the caller's map
// may be gone.
eng::Routine LeaderboardMenu::SpawnerAndAssigner(LeaderboardType boardType, LeaderboardDictionary map) {
    const bool weekly = boardType == LeaderboardType::weekly;
    eng::Ref<eng::RectTransform> parent = weekly ? weeklyParent : allTimeParent;
    eng::Ref<LeaderboardEntry> pinned = weekly ? selfEntryWeekly : selfEntryAllTime;
    // A reference to the member list, so rows made for one board are kept and reused by the next.
    std::vector<eng::Ref<LeaderboardEntry>>& list = weekly ? weeklyList : allTimeList;
    auto& maker = weekly ? weeklyRowMaker : allTimeRowMaker;
    // Without a list, a pinned row or a row maker nothing can be built, but the overlay still has
    // to end.
    if (!parent || !pinned || !maker) {
        isDataLoaded = true;
        co_return;
    }
    eng::RectTransform& pinnedRt = eng::RectTransform::Of(pinned->gameObject());
    const float rowWidth = parent->size().x - 50.0f;
    const float rowHeight = pinnedRt.size().y;
    pinnedRt.SetSize({rowWidth, rowHeight});

    int count = 0;
    // Counts only named rows, as the filling loop below also skips the nameless ones; the two
    // tests must agree. The first three weekly rows go to the podium, so 10 names need 7 list rows
    // and 2 names need none.
    for (const auto& [key, row] : map) count += !row.playerName.empty();
    if (weekly) count = std::max(0, count - 3);
    const float header = weekly ? weeklyHeaderHeight : 0.0f;
    // With rows 100 high, 7 of them, a header of 400 and no notch, the height is 400 + 112 * 7 +
    // 20 = 1204.
    parent->SetSize({parent->size().x, header + (rowHeight + kRowGap) * static_cast<float>(count) + (HasNotch() ? 100.0f : 20.0f)});

    int created = 0;
    // Makes only the rows that are lacking, two per frame to spread the cost. New rows stay hidden
    // until filled, and the parent is checked after each wait because it may be destroyed in
    // between.
    while (static_cast<int>(list.size()) < count) {
        LeaderboardEntry& row = maker(*parent);
        eng::RectTransform::Of(row.gameObject()).SetSize({rowWidth, rowHeight});
        row.gameObject().SetActive(false);
        list.emplace_back(row);
        if (++created % 2 == 0) co_await eng::NextFrame();
        if (!parent) co_return;
    }
    ListScroller* scroller = parent->gameObject().GetComponentInParent<ListScroller>(true);
    if (scroller) scroller->rows.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (LeaderboardEntry* row = list[i].get()) {
            eng::RectTransform& rt = eng::RectTransform::Of(row->gameObject());
            // Row 2 under no header, with rows 100 high, lands at -(2 * 112 + 50 + 10) = -284.
            // Rows left over from a longer board are hidden, not destroyed.
            rt.SetAnchoredPosition({0.0f, -(header + static_cast<float>(i) * (rowHeight + kRowGap) + rowHeight * 0.5f + kListTop)});
            if (static_cast<int>(i) >= count) row->gameObject().SetActive(false);
        }
    }

    LeaderboardController* store = Store();
    const std::string ownWeekly = WeeklyOwnKey(), ownAllTime = AllTimeOwnKey();
    const std::string& ownKey = weekly ? ownWeekly : ownAllTime;
    std::string& storedRank = weekly ? localWeeklyRank : localAllTimeRank;
    int& storedScore = weekly ? localWeeklyScore : localAllTimeScore;
    bool& pinnedFilled = weekly ? hasWeeklyCached : hasAllTimeCached;
    const std::vector<int32_t> ownCostume = store ? store->GetUserCostumeIDs() : std::vector<int32_t>{};
    bool ownFound = false;
    // The 0-based place among named rows; skipped rows do not advance it, so the places shown have
    // no gaps.
    int g = 0;
    for (const auto& [key, row] : map) {
        if (row.playerName.empty()) continue;
        eng::Log::Info("ID vs Key:: {} on {} and {}", ownWeekly, key, ownAllTime);
        std::vector<int32_t> costume;
        // Always four entries, which keeps the fixed indexes 0, 1 and 3 below within range.
        for (size_t i = 0; i < 4; ++i) costume.push_back(row.CostumeID(i));
        const float score = static_cast<float>(BoardScore(row, weekly));
        if (!ownKey.empty() && key == ownKey) {
            ownFound = true;
            eng::Log::Info("IN UPPER:: on {}", weekly ? "weekly" : "allTime");
            // Later boards in the same opening repeat the name, place and score kept from the
            // first one. This also restores the pinned row after LoadingSequence has blanked it.
            if (pinnedFilled) {
                pinned->SetName(localName);
                pinned->SetRank(storedRank);
                pinned->SetScore(static_cast<float>(storedScore));
            } else {
                localName = row.playerName.empty() ? "Me" : row.playerName;
                pinned->SetName(localName);
                pinned->SetRank(static_cast<int64_t>(g));
                pinned->SetScore(score);
                // Kept counting from 1, as the text form of SetRank expects: place 4 is stored as
                // "5" and gives the same picture and number again.
                storedRank = std::to_string(g + 1);
                storedScore = static_cast<int>(score);
                pinnedFilled = true;
            }
            // The pinned portrait uses the costume held by the controller, not the one in the
            // board's row.
            if (weekly) ShowSelfie(*pinned, ownCostume);
        }
        if (weekly && g < 3) {
            if (static_cast<size_t>(g) < weeklyUpperEntries.size())
                if (WeeklyEntry* podium = weeklyUpperEntries[static_cast<size_t>(g)].get()) {
                    podium->SetName(row.playerName);
                    podium->SetRank(g);
                    podium->SetScore(score);
                    podium->SetSelfie(costume[3], costume[0], costume[1]);
                }
        } else {
            // Weekly place 3 is the first one below the podium and fills list row 0; the all-time
            // board has no podium, so place and row are equal.
            const size_t index = static_cast<size_t>(weekly ? g - 3 : g);
            if (index < list.size())
                if (LeaderboardEntry* entry = list[index].get()) {
                    entry->gameObject().SetActive(true);
                    entry->SetRank(static_cast<int64_t>(g));
                    entry->SetName(row.playerName);
                    entry->SetScore(score);
                    if (weekly) entry->SetSelfie(costume[3], costume[0], costume[1]);
                    // Added in board order and only for filled rows, so the scroller's list
                    // matches what is shown.
                    if (scroller) scroller->rows.emplace_back(eng::RectTransform::Of(entry->gameObject()));
                }
        }
        ++g;
    }
    // A player who is not on the fetched board still gets a pinned row: an unknown place, the
    // local score, and "Me" when no name is known.
    if (!ownFound) {
        eng::Log::Info("ID not FOUND:: {}", ownWeekly);
        if (!pinnedFilled) {
            const std::string name = store ? store->GetUserName() : std::string();
            localName = name.empty() ? "Me" : name;
            storedRank = "- -";
            storedScore = static_cast<int>(store ? (weekly ? store->GetUserWeeklyScore() : store->GetUserAllTimeScore()) : 0);
            pinnedFilled = true;
        }
        pinned->SetName(localName);
        pinned->SetRank(storedRank);
        pinned->SetScore(static_cast<float>(storedScore));
        if (weekly) ShowSelfie(*pinned, ownCostume);
    }
    // Set last, so the overlay covers the rows until they are all filled.
    isDataLoaded = true;
}

eng::Routine LeaderboardMenu::LoadingSequence() {
    loadingReadyToCall = false;
    // Blanks the pinned row so values from an earlier board do not show during loading;
    // SpawnerAndAssigner writes it again.
    if (LeaderboardEntry* pinned = (currentType == LeaderboardType::weekly ? selfEntryWeekly : selfEntryAllTime).get()) {
        pinned->SetName("- -");
        pinned->SetRank(std::string("- -"));
        pinned->SetScore(0.0f);
    }
    if (eng::UiImage* bg = loadingBG.get()) {
        bg->color = targetColor;
        bg->gameObject().SetActive(true);
    }
    if (eng::Label* text = loadingText.get()) text->color = loadingTextTargetColor;
    size_t next = 0;
    // Looks at the flag every 0.2 seconds, so the overlay can outlast the load by about that long.
    // Each pass shows the next loading string and wraps round after the last.
    while (!isDataLoaded) {
        if (eng::Label* text = loadingText.get())
            if (!loadingStrings.empty()) text->text = loadingStrings[next++ % loadingStrings.size()];
        co_await eng::WaitForSeconds(0.2f);
    }
    float progress = 1.0f;
    while (progress > 0.0f) {
        // Falls from 1 to 0 in 0.15 seconds: a frame of 0.03 seconds takes off 0.2. The lower
        // limit of 0 makes the last step land exactly on the starting colours.
        progress = std::max(0.0f, progress - eng::Time::deltaTime / 0.15f);
        if (eng::UiImage* bg = loadingBG.get()) bg->color = glm::mix(startingColor, targetColor, progress);
        if (eng::Label* text = loadingText.get()) text->color = glm::mix(loadingTextStartingColor, loadingTextTargetColor, progress);
        co_await eng::NextFrame();
    }
    if (eng::UiImage* bg = loadingBG.get()) bg->gameObject().SetActive(false);
    // Only now may another tab start its own overlay, so two never fade the same background at
    // once.
    loadingReadyToCall = true;
}

}  // namespace game
