#pragma once
// The leaderboards: a weekly tab (top three on a podium over a list of the rest) and an all-time
// tab (a plain list), a pinned row with the player's own place, a loading overlay while a board
// is fetched, the boards' caches when the device is offline, and the tutorial on the first visit.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/online/LeaderboardEntry.h"
#include "game/online/LeaderboardTypes.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class Button;
class GameObject;
class Label;
class RectTransform;
class UiImage;
struct UiSprite;
}  // namespace eng

namespace game {

class LeaderboardController;
class WeeklyEntry;

enum class LeaderboardType { weekly = 0, allTime = 1 };

class LeaderboardMenu : public BaseMenu {
public:
    static constexpr float kNotchLift = 80.0f;  // tall screens: the pinned row sits this much higher

    // ---- Scene configuration ----
    eng::Ref<LeaderboardEntry> selfEntryWeekly, selfEntryAllTime;
    eng::Ref<eng::RectTransform> selfEntryParent;
    // Row templates (inactive objects cloned for each row) are built by these makers.
    std::function<LeaderboardEntry&(eng::RectTransform& parent)> weeklyRowMaker, allTimeRowMaker;
    eng::Ref<eng::RectTransform> weeklyParent, allTimeParent;
    eng::Ref<eng::GameObject> weeklyContainer, allTimeContainer;
    std::vector<eng::Ref<WeeklyEntry>> weeklyUpperEntries;
    eng::Ref<eng::UiImage> weeklyActivatorButton, allTimeActivatorButton;
    std::shared_ptr<eng::UiSprite> selectedTabSprite, unselectedTabSprite;
    std::vector<std::string> loadingStrings;
    eng::Ref<eng::UiImage> loadingBG;
    eng::Ref<eng::Label> loadingText;
    glm::vec4 startingColor{1, 1, 1, 0}, targetColor{1, 1, 1, 1};
    glm::vec4 loadingTextStartingColor{1, 1, 1, 0}, loadingTextTargetColor{1, 1, 1, 1};
    float weeklyHeaderHeight = 0.0f;  // room the podium takes at the top of the weekly list

    // ---- State ----
    LeaderboardType currentType = LeaderboardType::weekly;
    std::vector<eng::Ref<LeaderboardEntry>> weeklyList, allTimeList;
    bool isDataLoaded = false;
    bool loadingReadyToCall = true;
    bool hasWeeklyCached = false, hasAllTimeCached = false;
    std::string localName, localWeeklyRank, localAllTimeRank;
    int localWeeklyScore = 0, localAllTimeScore = 0;
    bool hasCalledTutorials = false;
    int weeklyRank = 0, allTimeRank = 0;

    LeaderboardMenu() { type = MenuType::Leaderboard; }

    void Enable() override;
    void Disable() override;

    void EnableWeekly();
    void EnableAllTime();
    void CheckFirstTime();
    void HandleWeeklyLeaderboardDataReceived(const LeaderboardDictionary* map, LeaderboardReturnState state);
    void HandleAllTimeLeaderboardDataReceived(const LeaderboardDictionary* map, LeaderboardReturnState state);
    void LoadCache(bool isWeekly);
    eng::Routine SpawnerAndAssigner(LeaderboardType type, LeaderboardDictionary map);
    eng::Routine LoadingSequence();

    // Offline: the player's own row of a cached board takes the local score and moves up past
    // lower scores; a row at the top, or none, leaves the board as it was.
    static LeaderboardDictionary RefreshOwnRow(const LeaderboardDictionary& cached, const std::string& ownKey,
                                               int64_t localScore, bool weekly);

    // The store (none when the online services do not run) and the player's keys on each board.
    LeaderboardController* Store() const;
    std::string WeeklyOwnKey() const;
    std::string AllTimeOwnKey() const;

private:
    void ShowBoard(LeaderboardType type, const LeaderboardDictionary& map);
    void OpenPopupLater(MenuType popup, LeaderboardReturnState state);
    eng::Subscription weeklySub_, allTimeSub_;
    bool parentPositionKnown_ = false;
    glm::vec2 parentPosition_{0.0f};
};

}  // namespace game
