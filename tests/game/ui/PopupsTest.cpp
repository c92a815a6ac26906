// The main menu's small popups in the real main-menu scene, opened as a player opens them: the
// settings (toggle fills, their stored keys, the audio manager's mute, the haptic flag, the links),
// the rate-us prompt and its store page, the quit prompt's yes and no, the leaderboards' no-internet
// and error popups; and leaving a tournament through the mini-game's quit confirmation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/core/MiniGameCommonController.h"
#include "game/online/VariousStateMeta.h"
#include "game/online/VariousStatesMenu.h"
#include "game/profile/SavingManager.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RozeriZirodScene.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/AudioSetup.h"
#include "game/ui/MenuManager.h"
#include "game/ui/RateusMenu.h"
#include "game/ui/SettingsPopupMenu.h"
#include "game/ui/WebAddresses.h"
#include "platform/analytics/RecordingAnalytics.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// A returning player's run: the run-wide audio and analytics managers (analytics recorded), web
// pages recorded instead of opened, and `scene` loaded.
class PopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Prefs::UseMemory();
        eng::Device::ResetToDefaults();
        // Pages are noted in the order they are opened, and returning true tells the caller that
        // the page opened.
        eng::Device::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        SavingManager::IsFirstLaunch(true);
        eng::Prefs::SetInt(SavingManager::Key::AdsPersonalizationResponded, 1);
    }
    // The URL opener captures this fixture, so it must not stay installed after the fixture is
    // gone.
    void TearDown() override { eng::Device::ResetToDefaults(); }

    // The managers that last for the whole run are made before the scene, whose menus rely on
    // them. The fatal checks in this helper leave the helper and not the test that called it.
    void Load(int scene) {
        eng::GameObject& analyticsObject = eng::GameObject::CreateInactive("AnalyticsManager");
        auto& analytics = analyticsObject.AddComponent<AnalyticsManager>();
        // Both outputs are set while the object is inactive, so events logged from its first
        // moment already reach the recorder.
        analytics.engineAnalytics = recorder;
        analytics.analyticsService = recorder;
        analyticsObject.SetActive(true);
        // Keeps the manager, and the events it logs, going across scene changes such as the one
        // from a mini-game to the main menu.
        eng::DontDestroyOnLoad(analyticsObject);
        AudioSetup::CreateAudioManagerObject().SetActive(true);
        // Scenes are loaded by build index, so they have to be registered first.
        RegisterGameScenes();
        ASSERT_TRUE(world.LoadScene(scene));
        world.StepSeconds(1.2);
    }
    void LoadMainMenu() {
        Load(MainMenuScene::kBuildIndex);
        ASSERT_TRUE(MenuManager::instance);
        ASSERT_EQ(menus().CurrentType(), MenuType::MainMenuScreen);
    }

    MenuManager& menus() const { return *MenuManager::instance; }
    // Presses the button component directly, without a pointer, but insists that the object is
    // visible in the hierarchy, as a player could not press it otherwise. The settle time lets the
    // menu change finish; a test that wants to look midway passes a shorter one.
    void Tap(const std::string& name, double settle = 0.6) {
        eng::GameObject* go = eng::GameObject::Find(name);
        ASSERT_TRUE(go && go->activeInHierarchy()) << name;
        go->GetComponent<eng::Button>()->Press();
        world.StepSeconds(settle);
    }
    void BackKey() {
        // The key is scripted and is picked up during the steps that follow, so the press has no
        // effect until time passes.
        eng::Engine::Current().Service<eng::Input>().scripted().PressKey(eng::KeyCode::Escape);
        world.StepSeconds(0.6);
    }
    // Names in the order they were logged, which lets a test check sequence as well as number.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const auto& e : recorder->engineEvents()) names.push_back(e.name);
        return names;
    }
    int Count(const std::string& event) const {
        const auto names = Events();
        return static_cast<int>(std::count(names.begin(), names.end(), event));
    }
    // Counts over the whole recording, including sounds from loading and earlier taps, so callers
    // compare with a count taken beforehand.
    static int OneShots(const std::string& clip) {
        int n = 0;
        for (const auto& e : eng::AudioSystem::Get().recording())
            n += e.kind == eng::AudioEvent::Kind::PlayOneShot && e.clip == clip;
        return n;
    }
    // Follows the cast's result unchecked, so it is for use with the main menu loaded.
    SettingsPopupMenu& Settings() const {
        return *dynamic_cast<SettingsPopupMenu*>(menus().MenuOf(MenuType::SettingsScreen));
    }

    std::shared_ptr<platform::RecordingAnalytics> recorder = std::make_shared<platform::RecordingAnalytics>();
    std::vector<std::string> opened;
    // Declared last and so destroyed first: the recorder and the list of pages are still there
    // while the world's objects go away.
    eng::test::TestWorld world{1.0 / 60.0, 5};
};

TEST_F(PopupsTest, TheSettingsButtonOpensTheTogglesAndEachToggleFillsStoresAndSwitchesItsOutput) {
    LoadMainMenu();
    // Shows that the 0 found further down was written by opening the settings and was not there
    // before.
    ASSERT_FALSE(eng::Prefs::HasKey(SavingManager::Key::CanVibrate));
    Tap("SettingsButton");
    ASSERT_EQ(menus().CurrentType(), MenuType::SettingsScreen);
    EXPECT_EQ(Count("SettingsButtonClicked"), 1);
    SettingsPopupMenu& settings = Settings();
    // A fresh profile: both toggles on, drawn with no fill, and both keys written as 0.
    EXPECT_FLOAT_EQ(settings.noSound->fillAmount, 0.0f);
    EXPECT_FLOAT_EQ(settings.noVibration->fillAmount, 0.0f);
    EXPECT_EQ(eng::Prefs::GetInt(SavingManager::Key::Mute, -1), 0);
    EXPECT_EQ(eng::Prefs::GetInt(SavingManager::Key::CanVibrate, -1), 0);

    // Sound off: the tap is heard, then the fill runs to 1 over transitionTime.
    const int taps = OneShots("genericTap");
    // Stops halfway through the fill. The wide bounds of 0.2 and 0.8 around the middle leave room
    // for easing and for rounding to whole steps.
    Tap("SoundToggle", settings.transitionTime * 0.5);
    EXPECT_EQ(OneShots("genericTap"), taps + 1);
    EXPECT_GT(settings.noSound->fillAmount, 0.2f);
    EXPECT_LT(settings.noSound->fillAmount, 0.8f);
    // Half the time has already passed, so this runs well beyond the end of the fill.
    world.StepSeconds(settings.transitionTime);
    EXPECT_FLOAT_EQ(settings.noSound->fillAmount, 1.0f);
    EXPECT_EQ(eng::Prefs::GetInt(SavingManager::Key::Mute), 1);
    EXPECT_TRUE(AudioManager::instance->IsMute());
    // Sound on again: silent (the sound was off), the fill empties.
    Tap("SoundToggle");
    // The tap sound is asked for before the toggle takes effect. That is why switching off is
    // heard, switching on is not, and the count stays at one more than before.
    EXPECT_EQ(OneShots("genericTap"), taps + 1);
    EXPECT_FLOAT_EQ(settings.noSound->fillAmount, 0.0f);
    EXPECT_EQ(eng::Prefs::GetInt(SavingManager::Key::Mute), 0);
    EXPECT_FALSE(AudioManager::instance->IsMute());
    EXPECT_EQ(Count("SoundToggled"), 2);

    // Vibration twice: 1 then 0, the flag off then back as it was.
    ASSERT_TRUE(eng::Device::hapticsEnabled());
    Tap("VibrationToggle");
    // The stored number runs opposite to its key: 1 means vibration is off and 0 means it is on.
    EXPECT_EQ(eng::Prefs::GetInt(SavingManager::Key::CanVibrate), 1);
    EXPECT_FLOAT_EQ(settings.noVibration->fillAmount, 1.0f) << "1 draws the toggle's off state";
    EXPECT_FALSE(eng::Device::hapticsEnabled());
    Tap("VibrationToggle");
    EXPECT_EQ(eng::Prefs::GetInt(SavingManager::Key::CanVibrate), 0);
    EXPECT_FLOAT_EQ(settings.noVibration->fillAmount, 0.0f);
    EXPECT_TRUE(eng::Device::hapticsEnabled());
    EXPECT_EQ(Count("VibrationToggled"), 2);

    Tap("SettingsCloseButton");
    EXPECT_EQ(menus().CurrentType(), MenuType::MainMenuScreen);
}

TEST_F(PopupsTest, StoredTogglesAreDrawnOffAndTheHapticFlagFollowsTheStoreFromTheStartOfTheRun) {
    // Both are stored before the scene loads, as an earlier run would have left them.
    SavingManager::Mute(1);
    SavingManager::CanVibrate(1);
    LoadMainMenu();
    // Checked before the settings are opened, so the stored value must have been applied during
    // loading and not by the popup.
    EXPECT_FALSE(eng::Device::hapticsEnabled()) << "vibration switched off in an earlier run stays off";
    EXPECT_TRUE(AudioManager::instance->IsMute());
    Tap("SettingsButton");
    EXPECT_TRUE(Settings().isMute);
    EXPECT_FLOAT_EQ(Settings().noSound->fillAmount, 1.0f);
    EXPECT_FLOAT_EQ(Settings().noVibration->fillAmount, 1.0f);
    // One tap from the stored off state goes to on, which shows that the toggle starts from the
    // store and not from a default.
    Tap("VibrationToggle");
    EXPECT_TRUE(eng::Device::hapticsEnabled());
    EXPECT_EQ(eng::Prefs::GetInt(SavingManager::Key::CanVibrate), 0);
}

TEST_F(PopupsTest, TheSettingsLinksOpenTheirPagesAndTheAdChoicesPromptReturnsToTheSettings) {
    LoadMainMenu();
    Tap("SettingsButton");
    Tap("TermsButton");
    Tap("PrivacyPolicyButton");
    // Fatal, because both entries are indexed next.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], WebAddresses::Publisher() + "/terms-of-service");
    EXPECT_EQ(opened[1], WebAddresses::Publisher() + "/privacy-policy");
    EXPECT_TRUE(eng::Device::IsOpenableUrl(opened[0]));
    EXPECT_EQ(Count("TOSClicked"), 1);
    EXPECT_EQ(Count("PrivacyPolicyButtonClicked"), 1);

    // Reveals the note, from which the test goes on to the ad choices prompt.
    Tap("PrivacyButton");
    EXPECT_EQ(Count("PrivacyButtonClicked"), 1);
    EXPECT_TRUE(eng::GameObject::Find("PrivacyNote")->activeInHierarchy());

    Tap("AdPolicyButton");
    ASSERT_EQ(menus().CurrentType(), MenuType::PersonalisedAds)
        << "opened even though the player answered before";
    // Answering closes the prompt to the menu it was opened from, here the settings and not the
    // main menu.
    Tap("ConsentNoButton");
    EXPECT_EQ(menus().CurrentType(), MenuType::SettingsScreen);
}

TEST_F(PopupsTest, RateUsOpensTheStorePageOfTheAppAndEveryCloseCountsAsDeclinedFirst) {
    // A multiple of four, without which CallRateusPopup would offer nothing.
    SavingManager::Rank(8);
    eng::Device::SetApplicationIdentifier("com.tarsk.party");
    LoadMainMenu();
    menus().CallRateusPopup();
    // Covers the one-second delay before the offer and then the popup's opening.
    world.StepSeconds(1.6);
    ASSERT_EQ(menus().CurrentType(), MenuType::RateusPopup);
    // One press does three things: it closes the popup, which logs the decline, then logs the
    // click and opens the store page.
    Tap("RateUsButton");
    EXPECT_EQ(menus().CurrentType(), MenuType::MainMenuScreen);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], WebAddresses::AppStore() + "?id=com.tarsk.party");
    const auto events = Events();
    const auto declined = std::find(events.begin(), events.end(), "RateUsDeclined");
    ASSERT_NE(declined, events.end());
    // The search begins at the decline, so a click logged before it would not be found and the
    // order is proved along with the presence.
    EXPECT_NE(std::find(declined, events.end(), "RateUsClicked"), events.end())
        << "declined (the close) comes first";

    // Closed with the back key: declined only, nothing opened.
    menus().AddNewMenu(MenuType::RateusPopup);
    world.StepSeconds(0.6);
    BackKey();
    EXPECT_EQ(menus().CurrentType(), MenuType::MainMenuScreen);
    // One decline from the store visit and one from the back key, while the click count stays at
    // 1.
    EXPECT_EQ(Count("RateUsDeclined"), 2);
    EXPECT_EQ(Count("RateUsClicked"), 1);
    EXPECT_EQ(opened.size(), 1u);
}

TEST(StorePage, TheIdentifierIsOneEncodedQueryValue) {
    struct Case {
        const char* store;
        const char* id;
        const char* page;
    };
    // The first address has no query, so the identifier follows a question mark; the second
    // already has one, so it follows an ampersand. In the third, the characters that would end or
    // split the value are encoded: & becomes %26, = becomes %3D, the space %20 and # %23. Dots,
    // underscores and hyphens stay as they are.
    const Case cases[] = {
        {"https://s.example/apps/details", "com.tarsk.party",
         "https://s.example/apps/details?id=com.tarsk.party"},
        {"https://s.example/details?hl=en", "com.a_b-c", "https://s.example/details?hl=en&id=com.a_b-c"},
        {"https://s.example/apps/details", "a&id=evil #x",
         "https://s.example/apps/details?id=a%26id%3Devil%20%23x"},
    };
    for (const Case& c : cases) EXPECT_EQ(WebAddresses::StorePage(c.store, c.id), c.page) << c.id;
}

TEST_F(PopupsTest, TheBoardsPopupsSlideInWithTheirTextAndCloseWithOk) {
    LoadMainMenu();
    auto* states = dynamic_cast<VariousStatesMenu*>(menus().MenuOf(MenuType::VariousStatesPopup));
    ASSERT_TRUE(states);
    struct Case {
        LeaderboardReturnState state;
        const char* text;
    };
    // The texts are compared letter for letter, so they have to match the popup's own spelling.
    // The last two states have no message of their own.
    const Case cases[] = {
        {LeaderboardReturnState::unauthenticated, "USER NOT SIGNED IN!"},
        {LeaderboardReturnState::unknown, "UNKONWN STATE RETURNED"},
        {LeaderboardReturnState::offline, ""},
        {LeaderboardReturnState::success, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without a leftover text, a popup that forgot to clear the label would still pass the
        // cases that expect an empty one.
        states->errorText->text = "stale";
        // A static that the popup reads as it opens, so it is set before the request.
        VariousStateMeta::state = c.state;
        const int slides = OneShots("iconSlideIn");
        menus().AddNewMenu(MenuType::VariousStatesPopup);
        world.StepSeconds(0.6);
        ASSERT_EQ(menus().CurrentType(), MenuType::VariousStatesPopup);
        EXPECT_EQ(states->errorText->text, c.text);
        // Each opening adds two slide sounds, so the difference is taken from a count made just
        // before it.
        EXPECT_EQ(OneShots("iconSlideIn"), slides + 2) << "the menu manager's and the popup's own";
        Tap("VariousStatesOkButton");
        EXPECT_EQ(menus().CurrentType(), MenuType::MainMenuScreen);
    }
    const int slides = OneShots("iconSlideIn");
    menus().AddNewMenu(MenuType::NoInternetPopup);
    world.StepSeconds(0.6);
    ASSERT_EQ(menus().CurrentType(), MenuType::NoInternetPopup);
    // The no-internet popup plays its own slide as well, hence two here too.
    EXPECT_EQ(OneShots("iconSlideIn"), slides + 2);
    Tap("NoInternetOkButton");
    EXPECT_EQ(menus().CurrentType(), MenuType::MainMenuScreen);
}

TEST_F(PopupsTest, TheQuitPromptStaysOnNoAndQuitsOnYes) {
    LoadMainMenu();
    BackKey();
    ASSERT_EQ(menus().CurrentType(), MenuType::QuitGameMenu);
    Tap("QuitNoButton");
    EXPECT_EQ(menus().CurrentType(), MenuType::MainMenuScreen);
    // No must do nothing beyond closing the prompt, so that the second back key can open it again.
    EXPECT_FALSE(eng::Engine::Current().quitRequested());
    BackKey();
    ASSERT_EQ(menus().CurrentType(), MenuType::QuitGameMenu);
    // Pressed directly and not through Tap, so no step runs after the request and the flag is read
    // at once.
    eng::GameObject::Find("QuitYesButton")->GetComponent<eng::Button>()->Press();
    EXPECT_TRUE(eng::Engine::Current().quitRequested());
}

TEST_F(PopupsTest, LeavingATournamentThroughItsConfirmationLogsTournamentQuitOnYesOnly) {
    Load(RozeriZirodScene::kBuildIndex);
    // Play starts some time after loading, so the test steps until it is under way, for at most
    // 600 steps. The instance is tested first because the state is read through it.
    ASSERT_TRUE(world.StepUntil(
        [] {
            return MiniGameCommonController::instance &&
                   MiniGameCommonController::instance->GetGameplayState() ==
                       GameplayState::GameplayInProgress;
        },
        10 * 60));
    Tap("QuitButton", 0.5);
    Tap("NoButton", 0.5);
    // Still zero after opening the confirmation and refusing it, so neither of those logs the
    // event.
    EXPECT_EQ(Count("TournamentQuit"), 0);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name(), RozeriZirodScene::kSceneName);
    Tap("QuitButton", 0.5);
    // With no settling time, the event must come from the press itself and not from the scene
    // change that follows.
    Tap("YesButton", 0.0);
    EXPECT_EQ(Count("TournamentQuit"), 1);
    // The return to the main menu takes a while, so up to 300 steps are allowed for it.
    ASSERT_TRUE(world.StepUntil(
        [] { return eng::SceneManager::GetActiveScene().name() == MainMenuScene::kSceneName; }, 5 * 60));
}

}  // namespace
}  // namespace game
