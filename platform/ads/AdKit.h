#pragma once
// Which mediation kit the game talks to: the one place a real kit would be plugged in.
#include "platform/ads/AdMediation.h"

namespace platform {

class HouseAdMediation;

class AdKit {
public:
    // The kit of the current engine (made on first use, lives as long as the engine).
    static AdMediation& Current();
    // The house kit behind Current(): its settings, presenter and close button.
    static HouseAdMediation& House();
};

}  // namespace platform
