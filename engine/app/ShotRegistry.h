#pragma once
// Scripted screenshot scenarios ("make shots"): each brings a scene to a named state and captures
// it to docs/screens/NAME.png. Scenarios register from anywhere, usually at static-init time:
//
//   PG_SHOT("demo", [](eng::ShotContext& shot) {
//       BuildDemo();
//       shot.StepSeconds(0.5);
//   });   // the runner captures the frame after the script returns, unless it captured itself
//
// A library holding scenarios adds itself to the CMake global property PG_SHOT_LIBRARIES so the
// shots runner links it whole.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/ShotContext.h"

namespace eng {

struct ShotScenario {
    std::string name;                        // file name without .png, e.g. "results_won"
    std::function<void(ShotContext&)> run;   // builds the scene and steps it to the state
};

class ShotRegistry {
public:
    // Adds a scenario; a second one with the same name is refused with an error. Returns true
    // when added (so it can initialise a static).
    static bool Add(std::string name, std::function<void(ShotContext&)> run);
    // Every scenario, sorted by name.
    static std::vector<ShotScenario> All();
    static const ShotScenario* Find(std::string_view name);
};

}  // namespace eng

#define PG_SHOT_CONCAT2(a, b) a##b
#define PG_SHOT_CONCAT(a, b) PG_SHOT_CONCAT2(a, b)
// Registers a scenario at static-init time.
#define PG_SHOT(name, ...) \
    [[maybe_unused]] static const bool PG_SHOT_CONCAT(pgShotRegistered_, __LINE__) = ::eng::ShotRegistry::Add(name, __VA_ARGS__)
