// The tracker in scenes: created by a round scene's controller, kept across round reloads,
// gone after the way back to the main menu; names, levels and costumes drawn at creation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PrefStore.h"
#include "engine/resources/Resources.h"
#include "game/characters/CharacterHandler.h"
#include "game/core/RoundContestants.h"
#include "game/core/TournamentEconomy.h"
#include "game/core/TournamentTracker.h"
#include "game/profile/SavingManager.h"
#include "tools/scenes/TestWorld.h"

using game::CharacterHandler;
using game::SavingManager;
using game::TournamentTracker;

namespace {

constexpr int kRoundScene = 3;
constexpr const char* kMainScene = "MainScene";

// Stands in for the round controller: creates the tracker when none survives, then dresses the
// scene's opponents, as the round controller does when it is enabled.
class StandInRoundController : public eng::Component, public game::RoundContestants {
public:
    // Replaced when a newly loaded scene's controller awakes, so it leads to the opponents of the
    // current round.
    static inline eng::Ref<StandInRoundController> instance;
    // Counts the player too: 4 gives the opponents AI 1 to AI 3. It is static because the scene
    // builder needs the number before the controller exists.
    static inline int contestants = 4;
    static inline const eng::Prefab* trackerTemplate = nullptr;

    std::vector<CharacterHandler*> ai;

    void Awake() override { instance = this; }
    void OnEnable() override {
        // After a reload the tracker is still there and this is skipped, which keeps its draws and
        // earnings. Otherwise Instantiate must have set the instance by the time it returns, as
        // the next line uses it.
        if (!TournamentTracker::instance) eng::Instantiate(*trackerTemplate);
        TournamentTracker::instance->SetAICostumes();
    }
    int GetContestantsCount() const override { return contestants; }
    std::vector<CharacterHandler*> GetAICharacters() const override { return ai; }
};

class TournamentLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Prefs::UseMemory();
        SavingManager::Name("Me");
        SavingManager::Rank(3);
        StandInRoundController::contestants = 4;
        StandInRoundController::trackerTemplate = &trackerTemplate;
        // The controller is looked up at the moment of the call, so after a reload the new scene's
        // controller is found and not the one from the previous round.
        game::RoundContestants::SetLiveSource([] { return StandInRoundController::instance.get(); });
        eng::SceneManager::Register(0, kMainScene, [](eng::Scene&) { eng::GameObject::Create("Menu"); });
        eng::SceneManager::Register(kRoundScene, "Round", [](eng::Scene&) {
            std::vector<CharacterHandler*> ai;
            // Starts at 1 because contestant 0 is the player, who gets no object here. The object
            // names matter: an opponent left without a drawn name is called after its object.
            for (int i = 1; i < StandInRoundController::contestants; ++i) {
                auto& handler =
                    eng::GameObject::Create("AI " + std::to_string(i)).AddComponent<CharacterHandler>();
                handler.playerType = game::PlayerType::aI;
                handler.metas = {{"a"}, {"b"}, {"c"}, {"d"}};
                ai.push_back(&handler);
            }
            eng::GameObject::Create("RoundController").AddComponent<StandInRoundController>().ai = ai;
        });
    }
    void TearDown() override {
        // The live source and the content root outlive the fixture, so both are reset for the next
        // test. The root is turned away from the names folder before that folder is deleted.
        game::RoundContestants::SetLiveSource({});
        eng::Resources::SetContentRoot({});
        if (!namesDir.empty()) std::filesystem::remove_all(namesDir);
    }

    // Points the names resource at a folder of this test's own (the economy is read first, from
    // the game's content).
    void UseNames(const std::string& csv) {
        (void)game::TournamentEconomy::Get();
        // The process id and the test name keep test processes running side by side from
        // overwriting or deleting each other's file.
        namesDir = std::filesystem::temp_directory_path() /
                   ("tournament_names_" + std::to_string(getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(namesDir);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the content root points at its folder.
        std::ofstream(namesDir / "AINames.csv") << csv;
        eng::Resources::SetContentRoot(namesDir);
    }

    // A new tournament's first round; returns the tracker it made.
    TournamentTracker& StartTournament() {
        // EXPECT rather than ASSERT, since a failed ASSERT returns without a value and this method
        // has to return a reference.
        EXPECT_TRUE(world.LoadScene(kRoundScene));
        EXPECT_TRUE(TournamentTracker::instance);
        return *TournamentTracker::instance;
    }
    void LeaveForMainMenu() {
        // Needs a live tracker. A scene load alone leaves the tracker in place, so it is told to
        // go first; the step then gives the engine a frame to complete the change to the menu.
        TournamentTracker::instance->DestroyInstance();
        eng::SceneManager::LoadScene(kMainScene);
        world.Step(1);
    }
    std::vector<CharacterHandler*> SceneOpponents() const { return StandInRoundController::instance->ai; }

    // Constructed with the fixture, so the world already exists when SetUp registers the scenes.
    eng::test::TestWorld world;
    eng::Prefab trackerTemplate{"TournamentTracker", [](eng::Transform* parent) -> eng::GameObject& {
                                    auto& object = eng::GameObject::Create("TournamentTracker", parent);
                                    auto& tracker = object.AddComponent<TournamentTracker>();
                                    game::TournamentEconomy::Get().ApplyTo(tracker);
                                    return object;
                                }};
    std::filesystem::path namesDir;
};

// The tracker's opponent lists leave out the player and are one shorter than the contestant list:
// contestant 2 has the name and the level at index 1.
TEST_F(TournamentLifecycleTest, CreationBuildsThePlayerAndTheOpponents) {
    TournamentTracker& tracker = StartTournament();
    EXPECT_EQ(tracker.totalContestants, 4);
    const auto& list = tracker.GetContestantsList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_TRUE(list[0]->isUser);
    EXPECT_EQ(list[0]->name, "Me");
    EXPECT_EQ(list[0]->level, 3);
    ASSERT_EQ(tracker.GetAiNames().size(), 3u);
    ASSERT_EQ(tracker.GetAiLevels().size(), 3u);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(list[i]->id, int(i));
        EXPECT_FALSE(list[i]->isUser);
        EXPECT_EQ(list[i]->name, tracker.GetAiNames()[i - 1]);
        EXPECT_EQ(list[i]->level, tracker.GetAiLevels()[i - 1]);
        EXPECT_EQ(list[i]->roundWins, 0);
        EXPECT_EQ(list[i]->roundScore, 0);
    }
    EXPECT_FALSE(tracker.IsTournamentFinished());
    EXPECT_GE(tracker.allAINames.size(), 40u);  // the game's own names resource

    // One costume per opponent, already on the scene's characters when the round starts.
    ASSERT_EQ(tracker.GetOutFitAndCharacterIDs().size(), 3u);
    // Costumes and characters are matched by position, so costume 0 is the one worn by AI 1.
    for (size_t j = 0; j < 3; ++j) {
        const game::OutFitAndCharacterIDs ids = tracker.GetOutFitAndCharacterIDs()[j];
        EXPECT_LE(ids.characterID, 2);
        EXPECT_EQ(SceneOpponents()[j]->currentHead, ids.head);
        EXPECT_EQ(SceneOpponents()[j]->currentBody, ids.body);
        EXPECT_EQ(SceneOpponents()[j]->currentLegs, ids.legs);
        EXPECT_EQ(SceneOpponents()[j]->currentCharacter, ids.characterID);
    }
}

// The file yields three names: "Ann" is cut at the comma, the blank line and the line with an
// empty first field are passed over, and "Cy" loses its carriage return. With three opponents
// every name is used, so a draw can differ only in its order.
TEST_F(TournamentLifecycleTest, NamesAreFirstFieldsDrawnWithoutRepetition) {
    UseNames("Ann,first field only\n\nBo\n,skipped\r\nCy\r\n");
    std::set<std::vector<std::string>> orders;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        // Seeded before the start because the names are drawn while the tracker is created.
        eng::Random::InitState(seed);
        TournamentTracker& tracker = StartTournament();
        EXPECT_EQ(tracker.allAINames, (std::vector<std::string>{"Ann", "Bo", "Cy"}));
        const std::vector<std::string>& names = tracker.GetAiNames();
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
                  (std::set<std::string>{"Ann", "Bo", "Cy"}));
        orders.insert(names);
        // Without this the tracker would survive the next load and keep its names, and all 30
        // seeds would give one order.
        LeaveForMainMenu();
    }
    EXPECT_GT(orders.size(), 1u);  // the order is drawn, not the file's
}

// One name for three opponents: the first gets "Solo", the other two fall back on their objects'
// names, and each fallback logs one error.
TEST_F(TournamentLifecycleTest, TooFewNamesNameTheRestAfterTheirObjects) {
    UseNames("Solo\n");
    eng::LogCapture log;
    TournamentTracker& tracker = StartTournament();
    EXPECT_EQ(tracker.GetAiNames(), (std::vector<std::string>{"Solo", "AI 2", "AI 3"}));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

// Both bounds are inclusive. Rank 5 draws from 2 to 7, so opponents may be weaker than the player,
// while rank 4 draws from 4 to 6.
TEST_F(TournamentLifecycleTest, OpponentLevelsFollowTheRank) {
    const struct {
        int rank;
        int lowest;
        int highest;
    } cases[] = {{1, 1, 3}, {4, 4, 6}, {5, 2, 7}, {9, 6, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        SavingManager::Rank(c.rank);
        std::set<int> levels;
        // Three opponents in 150 tournaments give 450 draws per rank, plenty to bring up each
        // level of a range at most six wide.
        for (int t = 0; t < 150; ++t) {
            TournamentTracker& tracker = StartTournament();
            EXPECT_EQ(tracker.GetContestantsList()[0]->level, c.rank);
            levels.insert(tracker.GetAiLevels().begin(), tracker.GetAiLevels().end());
            LeaveForMainMenu();
        }
        EXPECT_EQ(*levels.begin(), c.lowest);
        EXPECT_EQ(*levels.rbegin(), c.highest);
        // Together with the two ends this shows that no level in between is missing: rank 9 must
        // give 11 - 6 + 1 = 6 different levels.
        EXPECT_EQ(levels.size(), size_t(c.highest - c.lowest + 1));
    }
}

TEST_F(TournamentLifecycleTest, TwoContestantsMeanOneOpponent) {
    // Has to precede the load, since the scene builder reads it to decide how many opponents to
    // make. SetUp puts it back to 4 for the next test.
    StandInRoundController::contestants = 2;
    TournamentTracker& tracker = StartTournament();
    EXPECT_EQ(tracker.GetContestantsList().size(), 2u);
    EXPECT_EQ(tracker.GetAiNames().size(), 1u);
    EXPECT_EQ(tracker.GetOutFitAndCharacterIDs().size(), 1u);
}

TEST_F(TournamentLifecycleTest, AReloadedRoundKeepsTheTrackerAndLeavingStartsAfresh) {
    TournamentTracker& first = StartTournament();
    // Copies, not references: the tracker itself stays the same object, so a reference would
    // compare its lists with themselves.
    const std::vector<std::string> names = first.GetAiNames();
    const std::vector<int32_t> levels = first.GetAiLevels();
    const std::vector<game::OutFitAndCharacterIDs> costumes = first.GetOutFitAndCharacterIDs();
    // Contestant 2 scores 5 against zeros and takes the round, which leaves a win and some
    // earnings on the tracker that the reload must not lose.
    first.UpdateContestantRoundScore(2, 5);
    first.ManageTournamentWin();
    first.AddTournamentRewardsEarned(60, 1);
    first.ManageRoundRewardsEarned(60, 1);

    // Next round: the scene is loaded again.
    eng::SceneManager::LoadScene(kRoundScene);
    world.Step(1);
    ASSERT_TRUE(TournamentTracker::instance);
    EXPECT_EQ(TournamentTracker::instance.get(), &first);
    EXPECT_EQ(first.GetAiNames(), names);
    EXPECT_EQ(first.GetAiLevels(), levels);
    EXPECT_EQ(first.GetContestantsList()[2]->roundWins, 1);
    EXPECT_EQ(first.GetTournamentCashEarned(), 60);
    // The new scene's opponents wear the same costumes.
    ASSERT_EQ(SceneOpponents().size(), 3u);
    // These are new character objects built by the second load, so matching costumes mean the
    // tracker dressed them again from its stored draw.
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(SceneOpponents()[j]->currentHead, costumes[j].head);
        EXPECT_EQ(SceneOpponents()[j]->currentCharacter, costumes[j].characterID);
    }

    // Back to the main menu: no tracker; the next tournament gets a new one with zero earnings.
    LeaveForMainMenu();
    EXPECT_FALSE(TournamentTracker::instance);
    // The first tracker has been given up by now, so the checks from here on go through the new
    // one.
    TournamentTracker& second = StartTournament();
    EXPECT_EQ(second.GetTournamentCashEarned(), 0);
    EXPECT_EQ(second.GetTournamentDiamondsEarned(), 0);
    EXPECT_EQ(second.GetRoundCashEarned(), 0);
    for (const auto& contestant : second.GetContestantsList()) EXPECT_EQ(contestant->roundWins, 0);
    EXPECT_FALSE(second.GetRoundWinner());
}

TEST_F(TournamentLifecycleTest, ASecondTrackerGivesWayToTheFirst) {
    TournamentTracker& first = StartTournament();
    eng::Instantiate(trackerTemplate);
    // Lets a frame pass so that the surplus tracker's removal is complete before the count.
    world.Step(1);
    EXPECT_EQ(TournamentTracker::instance.get(), &first);
    int trackers = 0;
    // The instance alone would not reveal a leftover duplicate, so the trackers are counted among
    // the persistent scene's root objects, where the surviving one lives.
    for (eng::GameObject* root : world.engine().scenes().persistent().GetRootGameObjects())
        if (root->GetComponent<TournamentTracker>()) ++trackers;
    EXPECT_EQ(trackers, 1);
}

}  // namespace
