/*
 * Runs the autoplayed scene headless, times its frames of play, then times an equal number of
 * frames of PinataBareBullet and prints the two side by side. The order follows the data: the
 * engine run yields the number of measured frames and the average candy count, and the bare run is
 * set up from both. Each run has its own block, so the engine is destroyed before the bare world
 * is built.
 */
#include "bench/game/PinataBaseline.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "bench/game/PinataBareBullet.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PrefStore.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/VurizoDorozScene.h"

namespace bench {
namespace {

struct Timing {
    double mean = 0, median = 0;
};

// Takes the samples by value because the median needs them sorted. With an even count it takes the
// upper of the two middle values: four samples give index 2, the third smallest. An empty list
// gives zeros.
Timing Summarise(std::vector<double> us) {
    Timing t;
    if (us.empty()) return t;
    for (double v : us) t.mean += v;
    t.mean /= static_cast<double>(us.size());
    std::sort(us.begin(), us.end());
    t.median = us[us.size() / 2];
    return t;
}

}  // namespace

void RunPinataBaseline(double seconds, const std::string& cores) {
    const int frames = static_cast<int>(seconds * 60.0);
    eng::Prefs::UseMemory();
    game::SetAutoplay(true);
    eng::EngineConfig config;
    config.frameDt = 1.0 / 60.0;
    config.seed = 7;
    config.headless = true;
    std::vector<double> engineUs;
    double candies = 0.0;
    int measured = 0, engineBodies = 0;
    {
        eng::Engine engine(config);
        game::RegisterGameScenes();
        eng::SceneManager::LoadScene(game::VurizoDorozScene::kBuildIndex);
        // Up to "GO !!!", then the frames of play.
        for (int i = 0; i < 60 * 15; ++i) {
            // Waits at most 900 frames, 15 s of game time. If play has not begun by then, the
            // measuring loop below breaks at once and measured stays 0.
            engine.Frame();
            const auto& round = game::MiniGameCommonController::instance;
            if (round && round->GetGameplayState() == game::GameplayState::GameplayInProgress) break;
        }
        engineUs.reserve(static_cast<size_t>(frames));
        for (int i = 0; i < frames; ++i) {
            const auto& round = game::MiniGameCommonController::instance;
            if (!round || round->GetGameplayState() != game::GameplayState::GameplayInProgress) break;
            const auto t0 = std::chrono::steady_clock::now();
            engine.Frame();
            const auto t1 = std::chrono::steady_clock::now();
            engineUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            // Candies are counted after the second clock reading, so the count costs the timed
            // frame nothing.
            if (const auto& manager = game::PinatapanicManager::instance)
                candies += static_cast<double>(manager->GetCollectableToffeeList().size());
            ++measured;
        }
        engineBodies = engine.Service<eng::PhysicsWorld>().bodyCount();
    }
    game::SetAutoplay(false);
    // The bare world holds a fixed number of candies, so it gets the rounded average: 1500 candies
    // summed over 600 frames make 2.5, which lround takes to 3.
    const int meanCandies = measured ? static_cast<int>(std::lround(candies / measured)) : 0;

    std::vector<double> bareUs;
    int bareBodies = 0;
    {
        PinataBareBullet bare(meanCandies);
        bareBodies = bare.bodyCount();
        for (int i = 0; i < 60; ++i) bare.Frame();  // settle the rope and the contestants
        bareUs.reserve(static_cast<size_t>(measured));
        for (int i = 0; i < measured; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            bare.Frame();
            const auto t1 = std::chrono::steady_clock::now();
            bareUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
    }
    const Timing e = Summarise(std::move(engineUs)), b = Summarise(std::move(bareUs));
    std::printf("%-14s %-22s cores=%-6s frames=%5d  mean %8.1f us  median %8.1f us  (%d bodies at the end)\n",
                "VurizoDoroz", "in play, logic+physics", cores.c_str(), measured, e.mean, e.median, engineBodies);
    std::printf("%-14s %-22s cores=%-6s frames=%5d  mean %8.1f us  median %8.1f us  (%d bodies, %d candies)\n",
                "VurizoDoroz", "bare Bullet, same bodies", cores.c_str(), measured, b.mean, b.median, bareBodies,
                meanCandies);
    // A mean or median of zero, as after a run with no measured frames, prints a ratio of 0.00
    // instead of dividing by zero.
    std::printf("%-14s ratio engine/bare: mean %.2f  median %.2f  (goal <= 1.25)\n", "VurizoDoroz",
                b.mean > 0 ? e.mean / b.mean : 0.0, b.median > 0 ? e.median / b.median : 0.0);
    std::fflush(stdout);
}

}  // namespace bench
