/*
 * Finds the ad kit through the current engine's services; both accessors return the same object.
 */
#include "platform/ads/AdKit.h"

#include "engine/core/Engine.h"
#include "platform/ads/HouseAdService.h"

namespace platform {

AdMediation& AdKit::Current() { return House(); }

HouseAdMediation& AdKit::House() { return eng::Engine::Current().Service<HouseAdService>().mediation(); }

}  // namespace platform
