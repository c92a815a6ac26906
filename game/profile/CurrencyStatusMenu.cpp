/*
 * Fills one popup for both currencies from CurrencyMeta::isCash each time it is enabled. A failed
 * spend has to set that flag before it opens the menu, as CurrencyManager does, or the popup names
 * the wrong currency.
 */
#include "game/profile/CurrencyStatusMenu.h"

#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/profile/CurrencyMeta.h"
#include "game/ui/AudioManager.h"
#include "game/ui/menus/MenuHost.h"

namespace game {

void CurrencyStatusMenu::Enable() {
    BaseMenu::Enable();
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayVOClip(VoiceOverType::badGenericCallouts);
    const bool cash = CurrencyMeta::isCash;
    if (eng::UiImage* image = currencyImage.get()) image->sprite = cash ? cashSprite : diamondsSprite;
    if (eng::Label* header = headerText.get()) header->text = cash ? cashString : diamondsString;
    // Without a normalImage the button keeps the picture it already has.
    if (eng::UiImage* image = buttonImage.get())
        if (normalImage) image->sprite = normalImage;
    if (eng::Label* label = buttonText.get()) label->text = normalText;
}

void CurrencyStatusMenu::Disable() { BaseMenu::Disable(); }

void CurrencyStatusMenu::Okay() {
    if (MenuHost* menus = MenuHost::Current()) menus->HideCurrentMenu();
}

}  // namespace game
