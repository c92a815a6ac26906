// Drawing never changes what happens: the same seeded, autoplayed tournament played headless and
// played while every frame is rendered gives the same scores in the same frames and the same store.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Presenter.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PrefStore.h"
#include "game/minigames/soccer/SoccerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RozeriZirodScene.h"
#include "game/ui/MenuManager.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// An in-memory store that can list what it holds.
class ListedStore : public eng::PrefStore {
public:
    std::map<std::string, std::string> values;  // "i:<n>" or "s:<text>"
    bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    int32_t GetInt(const std::string& key, int32_t fallback) const override {
        auto it = values.find(key);
        return it != values.end() && it->second.rfind("i:", 0) == 0 ? std::stoi(it->second.substr(2))
                                                                    : fallback;
    }
    void SetInt(const std::string& key, int32_t value) override {
        values[key] = "i:" + std::to_string(value);
    }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        auto it = values.find(key);
        return it != values.end() && it->second.rfind("s:", 0) == 0 ? it->second.substr(2) : fallback;
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = "s:" + value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    void DeleteAll() override { values.clear(); }
};

struct Transcript {
    std::vector<std::string> scores;  // "frame N round R: player-opponent", at every change
    std::map<std::string, std::string> store;
    int rounds = 0;
};

// Plays seed 7 at 1/60 s through the first two rounds of the soccer tournament.
Transcript Play(eng::Window* window) {
    auto owned = std::make_unique<ListedStore>();
    ListedStore* store = owned.get();
    eng::Prefs::Use(std::move(owned));
    SetAutoplay(true);
    MenuManager::isLaunched = true;  // a once-per-run hand-over: each play is a fresh run
    Transcript out;
    {
        eng::test::TestWorld world(1.0 / 60.0, 7);
        if (window) world.engine().Service<eng::Presenter>().SetWindow(window);
        RegisterGameScenes();
        EXPECT_TRUE(world.LoadScene(RozeriZirodScene::kBuildIndex));
        eng::Ref<SoccerManager> manager;
        int player = -1, opponent = -1;
        // Two whole rounds and the kick-off of the third (a round lasts about 40 s of play).
        for (int frame = 1; frame <= 2 * 75 * 60 && out.rounds < 3; ++frame) {
            world.Step();
            if (!manager) {
                if (eng::GameObject* go = eng::GameObject::Find("SoccerManager"))
                    manager = go->GetComponent<SoccerManager>();
                if (manager) {
                    ++out.rounds;
                    player = opponent = -1;
                }
            }
            if (manager && (manager->playerScore != player || manager->opponentScore != opponent)) {
                player = manager->playerScore;
                opponent = manager->opponentScore;
                out.scores.push_back("frame " + std::to_string(frame) + " round " +
                                     std::to_string(out.rounds) + ": " + std::to_string(player) + "-" +
                                     std::to_string(opponent));
            }
        }
        if (window) world.engine().Service<eng::Presenter>().SetWindow(nullptr);
    }
    SetAutoplay(false);
    out.store = store->values;
    eng::Prefs::UseMemory();
    return out;
}

TEST(RenderingKeepsOutcomes, ASeededTournamentPlaysTheSameWithAndWithoutDrawing) {
#if defined(__SANITIZE_ADDRESS__)
    // Three minutes of software drawing under the sanitizers (and the leak checker's end-of-run
    // scan of the GL driver's threads) buys nothing the release pass does not check.
    GTEST_SKIP() << "runs in the release build";
#endif
    const Transcript headless = Play(nullptr);
    eng::WindowOptions o;
    o.headless = true;
    o.width = 216;  // small, so the test stays quick; every frame is still drawn and presented
    o.height = 384;
    o.msaaSamples = 0;
    std::string error;
    auto window = eng::Window::Open(o, &error);
    ASSERT_TRUE(window) << error;
    const Transcript drawn = Play(window.get());
    window.reset();

    EXPECT_GE(headless.rounds, 2);  // a whole tournament, not a round cut short
    EXPECT_GT(headless.scores.size(), 6u);  // goals were scored in both rounds
    EXPECT_EQ(drawn.scores, headless.scores);
    EXPECT_EQ(drawn.store, headless.store);
}

}  // namespace
}  // namespace game
