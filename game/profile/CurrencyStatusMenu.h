#pragma once
// The not-enough-currency popup: tells the player which currency ran short (CurrencyMeta.isCash).
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/ui/menus/BaseMenu.h"

namespace eng {
class Label;
class UiImage;
struct UiSprite;
}  // namespace eng

namespace game {

class CurrencyStatusMenu : public BaseMenu {
public:
    eng::Ref<eng::Label> headerText;                  // "not enough cash/diamonds" header
    eng::Ref<eng::UiImage> currencyImage;             // the currency's picture
    std::shared_ptr<eng::UiSprite> cashSprite, diamondsSprite;
    std::string cashString = "NOT ENOUGH CASH";
    std::string diamondsString = "NOT ENOUGH DIAMONDS";
    eng::Ref<eng::Label> buttonText;                  // the button's label
    eng::Ref<eng::UiImage> buttonImage;               // the button's picture
    std::shared_ptr<eng::UiSprite> normalImage;       // the button's usual picture
    std::string normalText = "OKAY";                  // the button's usual label

    CurrencyStatusMenu() {
        type = MenuType::NotEnoughCurrency;
        isPopup = true;
    }

    // Shows the currency of the last failed spend, with the voice-over badGenericCallouts.
    void Enable() override;
    void Disable() override;
    // The button: closes the popup through the menu manager.
    void Okay();
};

}  // namespace game
