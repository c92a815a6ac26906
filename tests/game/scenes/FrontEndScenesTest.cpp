// The front end's real scenes: the start-up sequence, the first launch through character selection
// and the consent prompt, the carousel's restore, swipes and taps, the name filter, and leaving a
// tournament through its quit confirmation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/art/ArtCache.h"
#include "game/characters/CharacterSelectionMenu.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/SavingManager.h"
#include "game/scenes/FrontEndScenes.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuPreload.h"
#include "game/scenes/RozeriZirodScene.h"
#include "game/services/AdsManager.h"
#include "game/services/PersonalisedAdsMenu.h"
#include "game/ui/AudioManager.h"
#include "game/ui/AudioSetup.h"
#include "game/ui/CarouselItem.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MenuManager.h"
#include "game/ui/MiniGameCards.h"
#include "game/ui/SplashManagers.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// The object is looked up afresh on each call, so no button pointer is kept across a menu change.
// Null means either that no object has this name or that the one found carries no Button.
eng::Button* ButtonNamed(const std::string& name) {
    eng::GameObject* go = eng::GameObject::Find(name);
    return go ? go->GetComponent<eng::Button>() : nullptr;
}

// Gives null while there is no menu manager, and also when its main-menu entry is missing or of
// another class. That makes it usable as a wait condition from the first step after a scene load.
MainMenu* TheMainMenu() {
    MenuManager* menus = MenuManager::instance.get();
    return menus ? dynamic_cast<MainMenu*>(menus->MenuOf(MenuType::MainMenuScreen)) : nullptr;
}

TEST(FrontEnd, StartUpShowsThePublisherSplashToItsEndThenTheFirstLaunchAsksForANameAndConsent) {
    eng::Prefs::UseMemory();
    eng::LogCapture log;
    eng::test::TestWorld world(1.0 / 60.0, 5);
    RegisterGameScenes();
    ASSERT_TRUE(world.LoadScene(StartupScene::kBuildIndex));
    bool splashEnded = false;
    double menuAt = -1.0;
    // The condition is tested as the world steps, for at most 600 steps of 1/60 s, which is ten
    // simulated seconds. The splash flag is set before the scene lookup, so a splash that
    // completes in the same step the menu appears still counts. The flag is also latched, so the
    // check holds even if the splash manager is gone by then.
    ASSERT_TRUE(world.StepUntil([&] {
        if (TarskSplashManager::instance && TarskSplashManager::instance->SplashCompleted()) splashEnded = true;
        if (eng::SceneManager::GetSceneByName(MainMenuScene::kSceneName)) {
            EXPECT_TRUE(splashEnded) << "the menu never comes before the publisher animation has ended";
            menuAt = eng::Time::time;
            return true;
        }
        return false;
    }, 10 * 60));
    EXPECT_GE(menuAt, StartupScene::kPublisherSplashSeconds);
    EXPECT_EQ(eng::SceneManager::sceneCount(), 1) << "both splash scenes are gone";

    // The first launch: character selection, then the consent prompt over it 0.3 s later.
    world.StepSeconds(1.0);
    // From here on the same manager is used to the end of the test, which works because the menu
    // scene is not left again.
    MenuManager* menus = MenuManager::instance.get();
    ASSERT_TRUE(menus);
    // The prompt lies over character selection and hides it from CurrentType; answering the prompt
    // brings character selection back as the current menu.
    EXPECT_EQ(menus->CurrentType(), MenuType::PersonalisedAds);
    ASSERT_TRUE(ButtonNamed("ConsentYesButton"));
    ButtonNamed("ConsentYesButton")->Press();
    world.StepSeconds(1.0);
    EXPECT_EQ(menus->CurrentType(), MenuType::CharacterSelection);
    ASSERT_TRUE(AdsManager::instance);
    EXPECT_TRUE(AdsManager::instance->adsConsent);
    // That the question was answered is stored apart from the answer itself. This key is what
    // keeps the prompt from being asked on a later start.
    EXPECT_EQ(eng::Prefs::GetInt(SavingManager::Key::AdsPersonalizationResponded), 1);
    ButtonNamed("ConfirmButton")->Press();
    world.StepSeconds(1.5);
    EXPECT_EQ(menus->CurrentType(), MenuType::MainMenuScreen);
    // Read the flag the other way round from its name: true means the first launch is behind the
    // player. Other tests set it to true beforehand so that the menu scene opens on the main
    // screen instead of character selection.
    EXPECT_TRUE(SavingManager::IsFirstLaunch()) << "closing character selection completes the first launch";

    // The menu music started once, at the game splash, and plays on.
    int menuMusic = 0;
    // Counts starts of the clip over the whole run, so a menu scene that restarted the music would
    // give 2.
    for (const auto& e : eng::AudioSystem::Get().recording())
        if (e.kind == eng::AudioEvent::Kind::Play && e.clip == "mainMenuBG") ++menuMusic;
    EXPECT_EQ(menuMusic, 1);
    for (const auto& line : log.lines()) EXPECT_NE(line.level, eng::LogLevel::Error) << line.text;
}

// The splash readies the main menu while it waits: on a later start (its art on the disk, the
// menu's list recorded) the menu's build reads and draws no art, and its character is made of
// the meshes built during the splash.
TEST(FrontEnd, TheSplashReadiesTheMainMenuSoItsBuildNeitherDrawsNorReadsArt) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on side by side out of each other's art. Whatever is
    // left under that name is removed first, since old files would make the first start behave
    // like a later one.
    const fs::path dir = fs::path(::testing::TempDir()) / ("menu_preload_" + std::to_string(getpid()));
    fs::remove_all(dir);
    // The disk directory is a setting shared by the whole process, so it is put back at the end
    // for the tests that follow.
    const std::string savedDir = eng::art::ArtCache::diskDir();
    eng::art::ArtCache::SetDiskDir(dir.string());
    eng::art::ArtCache::Clear();
    // The first start finds an empty directory, and its run leaves the art and the menu's list for
    // the second. Clearing the cache between them drops what is in memory while the files stay,
    // which the second start's read-ahead check depends on.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        eng::art::ArtCache::Clear();  // each start a new run of the same build
        eng::Prefs::UseMemory();
        eng::test::TestWorld world(1.0 / 60.0, 5);
        RegisterGameScenes();
        ASSERT_TRUE(world.LoadScene(StartupScene::kBuildIndex));
        eng::art::ArtCache::Stats readied{};
        // Meshes are compared by address, not by shape: a character part rebuilt with identical
        // geometry would not be in the set and would fail the check below.
        std::set<const eng::Mesh*> meshes;
        ASSERT_TRUE(world.StepUntil([&] {
            MainMenuPreload* preload = world.engine().FindService<MainMenuPreload>();
            // The service may not exist in the early steps. Its meshes and the cache counters are
            // copied in the very step it reports ready, so the later checks do not need it to be
            // still there.
            if (!preload || !preload->readied()) return false;
            readied = eng::art::ArtCache::stats();
            for (const auto& m : preload->meshes()) meshes.insert(m.get());
            return true;
        }, 10 * 60));
        EXPECT_FALSE(eng::SceneManager::GetSceneByName(MainMenuScene::kSceneName)) << "readied before the menu";
        // The audio manager is switched on with whole tables, though the splash made them over its frames.
        ASSERT_TRUE(world.StepUntil([] { return static_cast<bool>(AudioManager::instance); }, 10 * 60));
        EXPECT_EQ(AudioManager::instance->clips.size(), AudioSetup::DefaultClips().size());
        EXPECT_FALSE(AudioManager::instance->voiceOverElements.empty());
        eng::art::ArtCache::Stats before{};  // after the last frame before the menu's build
        // While the menu scene is absent the counters are overwritten at each step, and the step
        // that finds the scene returns without touching them. The difference between `built` and
        // `before` is therefore the menu's build alone: 40 drawn before and 41 after would mean
        // that the build drew one piece.
        ASSERT_TRUE(world.StepUntil([&] {
            if (eng::SceneManager::GetSceneByName(MainMenuScene::kSceneName)) return true;
            before = eng::art::ArtCache::stats();
            return false;
        }, 10 * 60));
        const auto built = eng::art::ArtCache::stats();
        eng::GameObject* character = eng::GameObject::Find("MainMenuCharacter");
        ASSERT_TRUE(character);
        const auto parts = character->GetComponentsInChildren<eng::MeshRenderer>(true);
        ASSERT_FALSE(parts.empty());
        for (const eng::MeshRenderer* r : parts) EXPECT_TRUE(meshes.count(r->mesh.get())) << r->gameObject().name;
        // Only the second start is held to this, as the first has nothing on the disk and has to
        // draw. The rise in `shared` shows that the build did ask the cache for art; without it,
        // the two equalities would also pass for a menu that asked for none.
        if (start == 1) {
            EXPECT_EQ(built.drawn, before.drawn) << "the menu drew art";
            EXPECT_EQ(built.fromDisk, before.fromDisk) << "the menu read the disk";
            EXPECT_GT(built.shared, before.shared);
            EXPECT_GT(readied.fromDisk, 0) << "nothing was read ahead";
        }
        // The second start needs the recorded list, so the first world has to run past the build
        // before it is destroyed.
        world.Step(2);  // the menu's first frame ends the recording
    }
    eng::art::ArtCache::Clear();
    eng::art::ArtCache::SetDiskDir(savedDir);
    fs::remove_all(dir);
}

// Two separate things hold the prompt back: the stored answer and the menu's own memory of having
// asked. The test removes the stored answer twice. The first time the prompt appears; the second
// time only the menu's memory is left to stop it.
TEST(FrontEnd, TheConsentPromptIsNotAskedWhenAlreadyAnsweredAndNotTwiceByOneMenu) {
    eng::Prefs::UseMemory();
    eng::Prefs::SetInt(SavingManager::Key::AdsPersonalizationResponded, 1);
    eng::test::TestWorld world(1.0 / 60.0, 5);
    RegisterGameScenes();
    ASSERT_TRUE(world.LoadScene(MainMenuScene::kSceneName));
    world.StepSeconds(1.5);
    MenuManager* menus = MenuManager::instance.get();
    ASSERT_TRUE(menus);
    EXPECT_EQ(menus->CurrentType(), MenuType::CharacterSelection);
    auto* selection = dynamic_cast<CharacterSelectionMenu*>(menus->MenuOf(MenuType::CharacterSelection));
    ASSERT_TRUE(selection);
    EXPECT_FALSE(selection->hasCalledPersonalisedAds);
    eng::Prefs::DeleteKey(SavingManager::Key::AdsPersonalizationResponded);
    selection->CheckFirstTime();
    world.StepSeconds(1.0);
    EXPECT_EQ(menus->CurrentType(), MenuType::PersonalisedAds);
    ButtonNamed("ConsentNoButton")->Press();
    world.StepSeconds(1.0);
    // The main menu was loaded without the start-up scene, so the check allows for there being no
    // ads manager at all; in either case no consent may be on record.
    EXPECT_FALSE(AdsManager::instance && AdsManager::instance->adsConsent);
    eng::Prefs::DeleteKey(SavingManager::Key::AdsPersonalizationResponded);
    selection->CheckFirstTime();  // this menu asked already
    world.StepSeconds(1.0);
    EXPECT_EQ(menus->CurrentType(), MenuType::CharacterSelection);
}

TEST(FrontEnd, TheNameFilterKeepsLettersOnlyUpToEightAndCapitalisesTheFirst) {
    struct Step {
        std::string typed, shown;
    };
    // The rows build on one another. "E" is lowered to give "Joe", and "7" is refused. Of
    // "sephina", the letters s, e, p, h and i bring the text to the eight of "Joesephi", so its
    // last two letters, and then "n", are dropped.
    const Step steps[] = {{"j", "J"}, {"o", "Jo"}, {"E", "Joe"}, {"7", "Joe"}, {"sephina", "Joesephi"}, {"n", "Joesephi"}};
    std::string prev;
    std::string text;
    for (const Step& s : steps) {
        for (char c : s.typed) {  // one character at a time, as typed
            // The filter takes the proposed text and the text shown before it, so `prev` has to
            // follow after each character and not just after each row.
            text = CharacterSelectionMenu::FilterName(text + c, prev);
            prev = text;
        }
        EXPECT_EQ(text, s.shown) << "after " << s.typed;
    }
    // An empty text is accepted and does not fall back to the previous one, otherwise the player
    // could not clear the field.
    EXPECT_EQ(CharacterSelectionMenu::FilterName("", "Joe"), "");
    // Typed in the middle (the caret moved back): a digit or a non-ASCII letter is refused too.
    EXPECT_EQ(CharacterSelectionMenu::FilterName("J7oe", "Joe"), "Joe");
    // The two escaped bytes are one accented letter in UTF-8. Both have to go, as a single one
    // left behind would be a broken character.
    EXPECT_EQ(CharacterSelectionMenu::FilterName("J\xc3\xa9oe", "Joe"), "Joe");

    // Through the real field: typed text, then an emptied field saves "Me"; a chosen character is
    // saved at once.
    eng::Prefs::UseMemory();
    // With the first launch marked as done the scene opens on the main screen, so the test opens
    // character selection itself.
    SavingManager::IsFirstLaunch(true);
    eng::test::TestWorld world(1.0 / 60.0, 5);
    RegisterGameScenes();
    ASSERT_TRUE(world.LoadScene(MainMenuScene::kSceneName));
    world.StepSeconds(1.0);
    MenuManager::instance->AddNewMenu(MenuType::CharacterSelection);
    world.StepSeconds(1.0);
    auto* selection = dynamic_cast<CharacterSelectionMenu*>(MenuManager::instance->MenuOf(MenuType::CharacterSelection));
    ASSERT_TRUE(selection && selection->nameTextInput);
    eng::InputField& field = *selection->nameTextInput;
    field.ActivateInputField();
    // Cleared first so that a name already in the field does not mix with the typed one. Then "k"
    // becomes "K", "i" stays, "1" is refused and "M" is lowered, which gives "Kim".
    field.SetText("");
    field.AppendTyped("k");
    field.AppendTyped("i");
    field.AppendTyped("1");
    field.AppendTyped("M");
    EXPECT_EQ(field.text(), "Kim");
    // The name is read from the save after the field is deactivated, since leaving the field is
    // what commits it.
    field.DeactivateInputField();
    EXPECT_EQ(SavingManager::Name(), "Kim");
    field.ActivateInputField();
    field.SetText("");
    field.DeactivateInputField();
    EXPECT_EQ(SavingManager::Name(), "Me");
    selection->ChooseCharacter(2);
    EXPECT_EQ(eng::Prefs::GetInt(SavingManager::Key::CurrentCharacter), 2);
}

struct Restore {
    int lastPlayed;  // -1: absent
    int selected;
};

TEST(FrontEnd, TheCarouselRestoresTheLastPlayedGame) {
    for (const Restore& r : {Restore{-1, 3}, Restore{0, 0}, Restore{1, 1}, Restore{2, 2}}) {
        SCOPED_TRACE(r.lastPlayed);
        eng::Prefs::UseMemory();
        SavingManager::IsFirstLaunch(true);
        // For the absent case nothing is written, because a stored -1 would not be the same as a
        // missing key. The menu then picks card 3 and saves that choice, which the check on the
        // saved value relies on.
        if (r.lastPlayed >= 0) SavingManager::LastPlayedGame(r.lastPlayed);
        eng::test::TestWorld world(1.0 / 60.0, 5);
        RegisterGameScenes();
        ASSERT_TRUE(world.LoadScene(MainMenuScene::kSceneName));
        ASSERT_TRUE(world.StepUntil([] { return TheMainMenu() && TheMainMenu()->restored; }, 5 * 60));
        MainMenu& menu = *TheMainMenu();
        EXPECT_EQ(menu.selectedMinigame, r.selected);
        EXPECT_EQ(SavingManager::LastPlayedGame(), r.lastPlayed < 0 ? 3 : r.lastPlayed);
        world.StepSeconds(0.6);
        // EXPECT_FLOAT_EQ leaves practically no room around zero, so the selected card must come
        // to rest exactly on the centre, not merely near it.
        EXPECT_FLOAT_EQ(menu.minigameButtons[static_cast<size_t>(menu.selectedMinigame)]->transform().localPosition().x, 0.0f);
    }
}

struct Gesture {
    const char* name;
    float press, release;  // pointer x in pixels
    int selectedAfter;     // from card 0; -1: the game starts
};

TEST(FrontEnd, SwipesAndTapsTurnTheCarouselOrStartTheSelectedGame) {
    // The limit between tap and swipe lies just above 100 pixels: 540 to 640 moves exactly 100 and
    // is a tap on the centre card, while 641 and 439 move 101 and are swipes. A tap is judged by
    // where it lands, so 100 and 1000 turn the carousel towards that side.
    const Gesture gestures[] = {
        {"SwipeOfExactly100IsATap", 540, 640, -1},
        {"SwipeRight", 540, 641, MainMenuScene::kCards - 1},  // turning right from index 0 wraps to the last card
        {"SwipeLeft", 540, 439, 1},
        {"TapLeftOfTheCentreCard", 100, 100, MainMenuScene::kCards - 1},
        {"TapRightOfTheCentreCard", 1000, 1000, 1},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        eng::Prefs::UseMemory();
        SavingManager::IsFirstLaunch(true);
        SavingManager::LastPlayedGame(0);
        eng::test::TestWorld world(1.0 / 60.0, 5);
        RegisterGameScenes();
        ASSERT_TRUE(world.LoadScene(MainMenuScene::kSceneName));
        ASSERT_TRUE(world.StepUntil([] { return TheMainMenu() && TheMainMenu()->restored; }, 5 * 60));
        world.StepSeconds(0.6);
        MainMenu& menu = *TheMainMenu();
        ASSERT_EQ(menu.selectedMinigame, 0);
        menu.PressRegister(g.press);
        menu.PressRelease(g.release);
        // A started game is checked right after the release, with no further step, so `menu` is
        // read before the scene change can take it away.
        if (g.selectedAfter < 0) {
            EXPECT_EQ(menu.startedScene, RozeriZirodScene::kBuildIndex);
            EXPECT_EQ(MenuManager::instance.get(), nullptr) << "the menu manager gives way before the load";
            continue;
        }
        world.StepSeconds(0.6);
        EXPECT_EQ(menu.selectedMinigame, g.selectedAfter);
        EXPECT_EQ(menu.startedScene, -1);
    }
}

TEST(FrontEnd, ACardWhoseSceneIsNotRegisteredShowsComingSoonAndDoesNotStart) {
    eng::Prefs::UseMemory();
    SavingManager::IsFirstLaunch(true);
    // Puts card 3 in the centre, so that the tap below is aimed at the card without a scene.
    SavingManager::LastPlayedGame(3);
    eng::test::TestWorld world(1.0 / 60.0, 5);
    // Only the front end and Rozeri Zirod are in this build list.
    eng::SceneManager::Register(MainMenuScene::kBuildIndex, MainMenuScene::kSceneName, [](eng::Scene&) { MainMenuScene::Build(); });
    // Scenes are registered by hand here, since RegisterGameScenes would bring in more of them.
    // Card 0 is playable because this scene is in the list.
    eng::SceneManager::Register(RozeriZirodScene::kBuildIndex, RozeriZirodScene::kSceneName, [](eng::Scene&) { RozeriZirodScene::Build(); });
    ASSERT_TRUE(world.LoadScene(MainMenuScene::kSceneName));
    ASSERT_TRUE(world.StepUntil([] { return TheMainMenu() && TheMainMenu()->restored; }, 5 * 60));
    MainMenu& menu = *TheMainMenu();
    EXPECT_FALSE(IsPlayable(3));
    EXPECT_TRUE(IsPlayable(0));
    EXPECT_TRUE(menu.comingSoonSigns[3]->activeSelf());
    EXPECT_FALSE(menu.comingSoonSigns[0]->activeSelf());
    menu.TapToPlayButtonCallback();
    EXPECT_EQ(menu.startedScene, -1);
    // A real start gives up the menu manager before loading, so its presence shows that the tap
    // went no further.
    EXPECT_TRUE(MenuManager::instance);
}

TEST(FrontEnd, ACardLeavingTheLeftEndComesBackOnTheRightAndOnlyTheRestingCentreCardPulses) {
    eng::test::TestWorld world(1.0 / 60.0, 5);
    auto& edge = eng::GameObject::Create("Edge").AddComponent<CarouselItem>();
    auto& centre = eng::GameObject::Create("Centre").AddComponent<CarouselItem>();
    auto& side = eng::GameObject::Create("Side").AddComponent<CarouselItem>();
    edge.Place(-1440.0f);
    centre.Place(0.0f);
    side.Place(360.0f);
    world.Step();
    // Taking the side card's 360 as the spacing, one step left of -1440 would be -1800. The card
    // has to turn up at 1080 instead, at the far right of the row and with the scale of a side
    // card.
    edge.Move(-1, true);
    world.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(edge.transform().localPosition().x, 1080.0f);
    EXPECT_FLOAT_EQ(edge.transform().localScale().x, CarouselItem::kSideScale);
    EXPECT_FLOAT_EQ(centre.transform().localScale().x, 1.0f) << "no pulse before the start delay";
    world.StepSeconds(2.5);
    EXPECT_GT(centre.transform().localScale().x, 1.0f) << "the centre card pulses";
    EXPECT_FLOAT_EQ(side.transform().localScale().x, CarouselItem::kSideScale);
    centre.Move(-1, true);  // a moving card does not pulse
    world.StepSeconds(0.1);
    // The card is caught 0.1 s into its move, so its scale is only bounded from above: at most 1
    // shows that the pulse has let go.
    EXPECT_LE(centre.transform().localScale().x, 1.0f);
}

TEST(FrontEnd, QuitYesLeavesTheTournamentForTheMainMenu) {
    eng::Prefs::UseMemory();
    // Without this the scene loaded after quitting would open on character selection, and the last
    // check expects the main screen.
    SavingManager::IsFirstLaunch(true);
    eng::test::TestWorld world(1.0 / 60.0, 5);
    RegisterGameScenes();
    ASSERT_TRUE(world.LoadScene(RozeriZirodScene::kBuildIndex));
    ASSERT_TRUE(world.StepUntil([] {
        return MiniGameCommonController::instance && MiniGameCommonController::instance->GetGameplayState() == GameplayState::GameplayInProgress;
    }, 10 * 60));
    ASSERT_TRUE(ButtonNamed("QuitButton"));
    ButtonNamed("QuitButton")->Press();
    world.StepSeconds(0.5);
    ASSERT_TRUE(ButtonNamed("YesButton"));
    ButtonNamed("YesButton")->Press();
    ASSERT_TRUE(world.StepUntil([] { return eng::SceneManager::GetActiveScene().name() == MainMenuScene::kSceneName; }, 5 * 60));
    EXPECT_FALSE(TournamentTracker::instance);
    // A tournament that is left early still counts as played.
    EXPECT_EQ(SavingManager::TournamentsPlayed(), 1);
    world.StepSeconds(1.0);
    ASSERT_TRUE(MenuManager::instance);
    EXPECT_EQ(MenuManager::instance->CurrentType(), MenuType::MainMenuScreen);
}

}  // namespace
}  // namespace game
