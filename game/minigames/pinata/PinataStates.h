#pragma once
// What the pinata round is doing, as the contestants read it: go for the pinata, candies about to
// be released, candies in play to collect, or the blink before the burst.

namespace game {

enum class PinataStates { HitPinata = 0, SpawnToffee = 1, CollectToffee = 2, BurstMode = 3 };

}  // namespace game
