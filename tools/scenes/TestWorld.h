#pragma once
// A headless world for tests: an engine with a fixed frame time and a seed, stepped by frames or
// seconds, with the scenes of the game (or a test's own) registered on demand.
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"

namespace eng::test {

class TestWorld {
public:
    explicit TestWorld(double frameDt = 1.0 / 60.0, uint64_t seed = 1);
    ~TestWorld();

    Engine& engine() { return engine_; }
    // Runs n whole frames.
    void Step(int frames = 1);
    // Runs frames until at least this many seconds of the fixed frame time have passed.
    void StepSeconds(double seconds);
    // Runs frames until the condition holds; false if it did not within maxFrames.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 10000);
    // Builds a registered scene now (as the app does at start-up).
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    double frameDt() const { return frameDt_; }

private:
    double frameDt_;
    Engine engine_;
};

}  // namespace eng::test
