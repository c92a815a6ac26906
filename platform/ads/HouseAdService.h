#pragma once
// Owns the house ad kit for one engine and ticks it at the start of every frame on real time
// (ads count down while the game's time scale is 0).
#include "engine/core/EngineService.h"
#include "platform/ads/HouseAdMediation.h"

namespace eng {
class Engine;
}

namespace platform {

class HouseAdService : public eng::EngineService {
public:
    explicit HouseAdService(eng::Engine& engine);
    // After input, so a tap on the close button is seen in the same frame.
    int order() const override { return 50; }
    void OnReadInput() override;
    HouseAdMediation& mediation() { return mediation_; }

private:
    eng::Engine& engine_;
    double lastRealTime_;
    HouseAdMediation mediation_;
};

}  // namespace platform
