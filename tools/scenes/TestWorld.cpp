/*
 * Owns an engine with a fixed frame time and advances it by frames, by seconds or until a
 * condition holds.
 */
#include "tools/scenes/TestWorld.h"

#include <cmath>

namespace eng::test {

TestWorld::TestWorld(double frameDt, uint64_t seed)
    : frameDt_(frameDt), engine_(EngineConfig{frameDt, seed, true}) {}

TestWorld::~TestWorld() = default;

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Frame();
}

void TestWorld::StepSeconds(double seconds) {
    // Taking off 1e-9 before rounding up keeps floating-point noise from adding a frame: at 1/60,
    // 0.5 s gives 30 frames and 0.51 s (30.6) gives 31.
    const int frames = static_cast<int>(std::ceil(seconds / frameDt_ - 1e-9));
    Step(frames);
}

bool TestWorld::StepUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        engine_.Frame();
    }
    // Checked once more, so a condition met by the last frame still counts.
    return condition();
}

bool TestWorld::LoadScene(int buildIndex, LoadSceneMode mode) { return engine_.scenes().LoadNow(buildIndex, mode); }

bool TestWorld::LoadScene(const std::string& name, LoadSceneMode mode) {
    return engine_.scenes().LoadNow(name, mode);
}

}  // namespace eng::test
