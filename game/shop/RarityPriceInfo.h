#pragma once
// The price of unlocking on one rarity page: cost + incrementalValue x outfits already unlocked
// on the page, paid in the page's currency.
#include <cstdint>
#include <string>

#include "game/profile/CurrencyType.h"

namespace game {

struct RarityPriceInfo {
    std::string rarityName;  // not used
    CurrencyType currencyType = CurrencyType::cash;
    int32_t cost = 0;
    int32_t incrementalValue = 0;
};

}  // namespace game
