#pragma once
// Hand-over record from the tournament and the XP manager to the level-up screen: the reward
// waiting to be paid. Lives for the process.
#include <cstdint>

namespace game {

struct LevelUpMeta {
    static inline bool hasValue = false;      // a level-up screen is pending
    static inline int32_t cashReward = 0;     // cash to pay
    static inline int32_t diamondReward = 0;  // diamonds to pay
};

}  // namespace game
