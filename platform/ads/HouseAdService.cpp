/*
 * Turns the engine's real clock into the per-frame seconds that drive the ad kit.
 */
#include "platform/ads/HouseAdService.h"

#include "engine/core/Engine.h"

namespace platform {

HouseAdService::HouseAdService(eng::Engine& engine) : engine_(engine), lastRealTime_(engine.realTime()) {}

void HouseAdService::OnReadInput() {
    double now = engine_.realTime();
    // Subtracted as doubles, because a float holding a long-running clock would lose frame-sized
    // steps.
    mediation_.Tick(static_cast<float>(now - lastRealTime_));
    lastRealTime_ = now;
}

}  // namespace platform
