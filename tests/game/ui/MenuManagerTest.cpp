// The menu manager over a small set of plain menus: the back stack, the camera turn and backdrop
// fade of the character screens, popups, the title bar on the first launch, the back key, and the
// launch-time decisions (outfit offers after a level-up, rate-us, the weekly reward).
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/profile/SavingManager.h"
#include "game/ui/LeaderboardLink.h"
#include "game/ui/MenuManager.h"
#include "game/ui/PersistentServices.h"
#include "game/ui/menus/BackButtonMenu.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// Runs the menu manager over bare menus that count how often they are enabled and disabled, while
// still passing both calls on to the base class. The Menus struct builds the whole setting: menus
// first, then the title bar, then the manager that refers to them, and normally one step to start
// it. Tests ask for a menu, close one or press the back key, let time pass, and read the current
// type, the counts, the camera and the list of requested menus. Some state lives in statics and in
// the preference store, so it is set before the manager that reads it.
class CountingMenu : public BaseMenu {
public:
    int enables = 0, disables = 0;
    void Enable() override {
        ++enables;
        BaseMenu::Enable();
    }
    void Disable() override {
        ++disables;
        BaseMenu::Disable();
    }
};

// The world is the first member, so it is built before the objects and destroyed after the other
// members. The raw pointers own nothing.
struct Menus {
    eng::test::TestWorld world{1.0 / 60.0, 3};
    MenuManager* manager = nullptr;
    CountingMenu* main = nullptr;
    CountingMenu* outfits = nullptr;
    CountingMenu* selection = nullptr;
    CountingMenu* rateus = nullptr;
    CountingMenu* levelUp = nullptr;
    CountingMenu* weekly = nullptr;
    CountingMenu* quit = nullptr;
    BackButtonMenu* bar = nullptr;
    eng::GameObject* camera = nullptr;
    eng::UiImage* backdrop = nullptr;

    CountingMenu& Menu(const char* name, MenuType type, bool popup = false) {
        auto& menu = eng::GameObject::Create(name).AddComponent<CountingMenu>();
        menu.type = type;
        menu.isPopup = popup;
        // The title equals the object's name, so the title bar can be checked against the plain
        // text "Outfits".
        menu.menuTitle = name;
        menu.deactivationTime = 0.4f;
        return menu;
    }

    // firstLaunchDone false leaves the first-launch flag unwritten, which makes the manager behave
    // as on a new install. start false holds back the first step, so that a test can still change
    // objects before the manager starts.
    explicit Menus(bool firstLaunchDone = true, bool start = true) {
        // Before the flag is written, so that the flag lands in the memory store.
        eng::Prefs::UseMemory();
        if (firstLaunchDone) SavingManager::IsFirstLaunch(true);
        // A static, so its value would otherwise carry over from one fixture to the next; the
        // destructor sets it back to true.
        MenuManager::isLaunched = false;
        camera = &eng::GameObject::Create("Camera");
        backdrop = &eng::GameObject::Create("Backdrop").AddComponent<eng::UiImage>();
        main = &Menu("Main", MenuType::MainMenuScreen);
        outfits = &Menu("Outfits", MenuType::Outfits);
        selection = &Menu("Selection", MenuType::CharacterSelection);
        rateus = &Menu("Rateus", MenuType::RateusPopup, true);
        levelUp = &Menu("LevelUp", MenuType::LevelUp, true);
        weekly = &Menu("Weekly", MenuType::WeeklyLeaderboardReset, true);
        quit = &Menu("Quit", MenuType::QuitGameMenu, true);
        // Main stays active because it is the menu the manager starts on; the others wait switched
        // off until they are opened.
        for (CountingMenu* m : {outfits, selection, rateus, levelUp, weekly, quit}) m->gameObject().SetActive(false);
        eng::GameObject& barGo = eng::GameObject::Create("TitleBar");
        bar = &barGo.AddComponent<BackButtonMenu>();
        bar->titleText = &eng::GameObject::Create("Title", &barGo.transform()).AddComponent<eng::Label>();
        barGo.SetActive(false);
        manager = &eng::GameObject::Create("MenuManager").AddComponent<MenuManager>();
        // These references are filled in after the component is added but before the first step,
        // by which time the manager has to have them.
        manager->cameraObject = camera;
        manager->cameraRotationEndValue = {0.0f, 30.0f, 0.0f};
        manager->cameraTransitionTime = 0.5f;
        manager->CharacterSelectionBG = backdrop;
        manager->menus = {main, outfits, selection, rateus, levelUp, weekly, quit, bar};
        if (start) world.Step();
    }
    ~Menus() { MenuManager::isLaunched = true; }

    // Opens or closes and lets the transition finish.
    void Open(MenuType type) {
        manager->AddNewMenu(type);
        // Longer than the 0.5 s camera turn and the 0.4 s deactivation put together, so the
        // transition is over when this returns.
        world.StepSeconds(1.5);
    }
    void Close() {
        manager->HideCurrentMenu();
        world.StepSeconds(1.5);
    }
    // Tells whether a menu has been asked for, not whether it is the current one, so a delayed
    // offer can be seen as soon as it is made.
    bool Requested(MenuType type) const {
        for (MenuType t : manager->requestedMenus)
            if (t == type) return true;
        return false;
    }
    // A bar on its way out is still active, so a pending hide has to count as hidden too.
    bool BarShown() const { return bar->gameObject().activeSelf() && !bar->IsHidePending(); }
};

TEST(MenuManager, TheCameraTurnsToTheCharacterScreensOnceAndBackWhenTheyAreAllClosed) {
    Menus m;
    EXPECT_EQ(m.manager->CurrentType(), MenuType::MainMenuScreen);
    m.Open(MenuType::Outfits);
    // Progress is 0 facing the main menu and 1 facing the character. Over this test it goes 1 for
    // Outfits, stays 1 for CharacterSelection and on the way back to Outfits, and returns to 0 at
    // the main menu.
    EXPECT_FLOAT_EQ(m.manager->progress, 1.0f);
    EXPECT_NEAR(m.camera->transform().localEulerAngles().y, 30.0f, 0.01f);
    EXPECT_FLOAT_EQ(m.backdrop->color.a, 1.0f) << "the backdrop fades in while the camera faces the character";
    EXPECT_EQ(m.main->disables, 1);

    m.Open(MenuType::CharacterSelection);  // from one character screen to the other: no second turn
    EXPECT_FALSE(m.manager->rotateCamera);
    EXPECT_FLOAT_EQ(m.manager->progress, 1.0f);
    m.Close();  // back to Outfits: still facing the character
    EXPECT_EQ(m.manager->CurrentType(), MenuType::Outfits);
    EXPECT_FLOAT_EQ(m.manager->progress, 1.0f);
    m.Close();  // back to the main menu: the camera turns back
    EXPECT_EQ(m.manager->CurrentType(), MenuType::MainMenuScreen);
    EXPECT_FLOAT_EQ(m.manager->progress, 0.0f);
    EXPECT_NEAR(m.camera->transform().localEulerAngles().y, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(m.backdrop->color.a, 0.0f);
    // The main menu itself does not sit on the back stack, so closing everything leaves it empty.
    EXPECT_TRUE(m.manager->backStack.empty());
}

TEST(MenuManager, APopupLeavesTheMenuUnderItAloneAndHidesTheTitleBar) {
    Menus m;
    m.Open(MenuType::Outfits);
    EXPECT_TRUE(m.BarShown());
    EXPECT_EQ(m.bar->titleText->text, "Outfits");
    // Taken after Outfits has opened, so that later differences come from the popup alone.
    const int enables = m.outfits->enables, disables = m.outfits->disables;
    m.Open(MenuType::RateusPopup);
    EXPECT_EQ(m.outfits->disables, disables) << "the menu under a popup stays";
    EXPECT_TRUE(m.outfits->gameObject().activeSelf());
    EXPECT_FALSE(m.BarShown());
    m.Close();
    EXPECT_EQ(m.manager->CurrentType(), MenuType::Outfits);
    EXPECT_EQ(m.outfits->enables, enables) << "closing a popup does not enable the menu under it again";
    EXPECT_TRUE(m.BarShown());
    EXPECT_TRUE(m.bar->isEnabled);
}

TEST(MenuManager, OnTheFirstLaunchTheTitleBarStaysHiddenAndTheMainMenuIsNotDisabled) {
    // With the flag unwritten the manager opens character selection by itself; the test requests
    // nothing before checking for it.
    Menus m(false);
    m.world.StepSeconds(1.5);
    EXPECT_EQ(m.manager->CurrentType(), MenuType::CharacterSelection) << "the first launch opens character selection";
    // The first launch also writes starting values, sound on and head item 0, and the -1 default
    // proves that the key was really stored.
    EXPECT_EQ(eng::Prefs::GetInt(SavingManager::Key::Mute, -1), 0);
    EXPECT_EQ(eng::Prefs::GetString("Unlocked_head"), "0");
    EXPECT_EQ(m.main->disables, 0);
    EXPECT_FALSE(m.BarShown());
    m.Open(MenuType::Outfits);
    // Even a menu that is not a popup leaves the one before it enabled during the first launch.
    EXPECT_EQ(m.selection->disables, 0);
    EXPECT_FALSE(m.BarShown());
    m.Close();
    EXPECT_FALSE(m.BarShown());
    EXPECT_FALSE(m.bar->isEnabled);
}

TEST(MenuManager, TheBackKeyClosesMenusExceptTheRewardScreensAndOffersToQuitOnTheMainMenu) {
    for (MenuType kept : {MenuType::LevelUp, MenuType::WeeklyLeaderboardReset}) {
        // Built inside the loop, so the world of one case is gone before the next is made.
        Menus m;
        m.Open(kept);
        m.world.engine().Service<eng::Input>().scripted().PressKey(eng::KeyCode::Escape);
        m.world.StepSeconds(1.5);
        EXPECT_EQ(m.manager->CurrentType(), kept) << static_cast<int>(kept);
    }
    Menus m;
    m.Open(MenuType::Outfits);
    m.world.engine().Service<eng::Input>().scripted().PressKey(eng::KeyCode::Escape);
    m.world.StepSeconds(1.5);
    EXPECT_EQ(m.manager->CurrentType(), MenuType::MainMenuScreen);
    // The same key now meets the main menu, which has nothing to close, and so brings up the quit
    // prompt.
    m.world.engine().Service<eng::Input>().scripted().PressKey(eng::KeyCode::Escape);
    m.world.StepSeconds(1.5);
    EXPECT_EQ(m.manager->CurrentType(), MenuType::QuitGameMenu) << "the back key on the main menu offers to quit";
}

TEST(MenuManager, ARequestDuringATransitionIsDroppedAndTheCurrentMenuIsNotOpenedAgain) {
    Menus m;
    m.manager->AddNewMenu(MenuType::Outfits);
    // Made in the same frame as the request before it. It is dropped and not queued, so it does
    // not turn up after the transition either.
    m.manager->AddNewMenu(MenuType::RateusPopup);  // the transition to Outfits runs
    m.world.StepSeconds(1.5);
    EXPECT_EQ(m.manager->CurrentType(), MenuType::Outfits);
    EXPECT_FALSE(m.Requested(MenuType::RateusPopup));
    const int enables = m.outfits->enables;
    m.Open(MenuType::Outfits);
    EXPECT_EQ(m.outfits->enables, enables);
}

TEST(MenuManager, ClosingTheLevelUpAtRankTwoOffersTheFirstOutfitPromptThatApplies) {
    // A null key stands for an offer that stores no flag of its own.
    struct Case {
        int cash, diamonds;
        MenuType offer;
        const char* key;
    };
    // The offers are tried in a fixed order. 1200 cash gets the super rare one; 900 cash is too
    // little for it, but 25 diamonds get the legendary one; 900 cash and 5 diamonds meet neither
    // and fall through to the new outfit.
    for (const Case& c : {Case{1200, 0, MenuType::SuperRarePopup, "Rare"}, Case{900, 25, MenuType::LegendryPopup, "Legend"},
                          Case{900, 5, MenuType::NewOutfitPopup, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.offer));
        Menus m;
        SavingManager::Rank(2);
        SavingManager::Currency(c.cash);
        SavingManager::Diamonds(c.diamonds);
        m.Open(MenuType::LevelUp);
        // Not the Close helper: its 1.5 s would run past the half-second wait that is measured
        // below.
        m.manager->HideCurrentMenu();
        // The wait is timed from the end of the transition, so the test steps up to that point,
        // giving up after 120 steps.
        m.world.StepUntil([&] { return !m.manager->InTransit(); }, 120);
        m.world.StepSeconds(0.4);
        EXPECT_FALSE(m.Requested(c.offer)) << "the offer waits half a second";
        m.world.StepSeconds(0.2);
        EXPECT_TRUE(m.Requested(c.offer));
        if (c.key) {
            EXPECT_EQ(eng::Prefs::GetInt(c.key), 1);
        }
        // An offer may mark its own key alone. In the third case neither key may exist.
        for (const char* key : {"Rare", "Legend"}) {
            if (!c.key || std::string(key) != c.key) {
                EXPECT_FALSE(eng::Prefs::HasKey(key)) << key;
            }
        }
    }
}

TEST(MenuManager, RateUsIsOfferedASecondLaterAtRanksThatAreMultiplesOfFour) {
    // 8 % 4 is 0, so the popup is requested between 0.9 s and 1.1 s; 6 % 4 is 2, so it is still
    // absent at 1.1 s.
    for (int rank : {8, 6}) {
        Menus m;
        SavingManager::Rank(rank);
        m.manager->CallRateusPopup();
        m.world.StepSeconds(0.9);
        EXPECT_FALSE(m.Requested(MenuType::RateusPopup));
        m.world.StepSeconds(0.2);
        EXPECT_EQ(m.Requested(MenuType::RateusPopup), rank % 4 == 0) << rank;
    }
}

// A leaderboard that always reports a weekly reset and position 12. The costume is optional, so
// that never being told one differs from being told zeros.
class FakeBoard : public LeaderboardLink {
public:
    bool IsWeeklyReset() const override { return true; }
    int64_t LastWeekTierPosition() const override { return 12; }
    void SetUserCostumeIDs(const OutFitAndCharacterIDs& ids) override { costume = ids; }
    std::optional<OutFitAndCharacterIDs> costume;
};

TEST(MenuManager, TheWeeklyRewardOpensAtMostOncePerRunAndTheCostumeReachesTheBoard) {
    // This static is what carries the reward's once-per-run rule across loads. It is cleared
    // before and after the loop but not between the two loads, which is the case being tested.
    RewardMeta::isRewardGiven = false;
    // Declared outside the loop, so it outlives the services object that holds a plain pointer to
    // it.
    FakeBoard board;
    for (int load = 0; load < 2; ++load) {
        // No first step is taken, because this manager is replaced before it is put to use.
        Menus m(true, false);
        auto& services = eng::GameObject::Create("Services").AddComponent<PersistentServices>();
        services.leaderboardController = &board;
        eng::Prefs::SetString(SavingManager::Key::CurrentOutfit, "3-14-7");
        // The manager reads the board at wake-up: make a fresh one now that the services exist.
        eng::Destroy(m.manager->gameObject());
        // Lets the destruction take effect before the replacement is made.
        m.world.Step();
        m.manager = &eng::GameObject::Create("MenuManager2").AddComponent<MenuManager>();
        m.manager->menus = {m.main, m.outfits, m.weekly, m.bar};
        m.manager->SetCharacter();
        ASSERT_TRUE(board.costume);
        // "3-14-7" has three parts, which fill the first three numbers in order; the fourth stays
        // 0.
        EXPECT_EQ(*board.costume, (OutFitAndCharacterIDs{3, 14, 7, 0}));
        m.world.StepSeconds(2.5);
        EXPECT_EQ(m.Requested(MenuType::WeeklyLeaderboardReset), load == 0) << "load " << load;
        EXPECT_EQ(LeaderboardRewardMeta::rankThisWeek, 12);
    }
    RewardMeta::isRewardGiven = false;
}

}  // namespace
}  // namespace game
