#pragma once
// The picture of a currency on the shop's buttons.
#include <memory>

#include "game/profile/CurrencyType.h"

namespace eng {
struct UiSprite;
}

namespace game {

struct CurrencyImage {
    CurrencyType type = CurrencyType::cash;
    std::shared_ptr<eng::UiSprite> currencySprite;
};

}  // namespace game
