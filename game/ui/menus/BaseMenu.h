#pragma once
// The base of every menu and popup: its title, its type, and the elements that slide, scale and fade
// in when it is enabled and out when it is disabled. Front-end menus are switched by the menu
// manager; mini-game screens (round results, tournament status, popups) by the in-game HUD.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/ui/menus/ColoredElement.h"
#include "game/ui/menus/MenuType.h"
#include "game/ui/menus/MoveableElement.h"

namespace game {

class BaseMenu : public eng::Component {
public:
    // ---- Configuration (set when the scene is built) ----
    std::string menuTitle;                               // title shown in the title bar while current
    MenuType type = MenuType::MainMenuScreen;            // which menu this is
    std::vector<MoveableElement> animatedElements;       // slide in and out
    std::vector<MoveableElement> animatedScaledElements; // scale in and out
    std::vector<ColoredElement> colorableElements;       // fade in and out
    bool isPopup = false;                                // opens over the current menu instead of replacing it
    float deactivationTime = 0.5f;                       // seconds of the out-animation; the object hides after it

    MenuType Type() const { return type; }
    bool IsPopup() const { return isPopup; }
    const std::string& MenuTitle() const { return menuTitle; }
    // Half of deactivationTime: what the menu manager waits in its transitions (seconds).
    float DeactivationTime() const { return deactivationTime * 0.5f; }

    // True when the screen is taller than twice its width.
    static bool HasNotch();

    // ---- Operations (virtual, in this order) ----
    // On a notched screen, lets each notch-affected sliding element move its parent down.
    virtual void Init();
    // Called by each menu every frame; the device's back key pressed this frame calls HandleBackButton.
    virtual void MyUpdate();
    // Starts every element's out-animation and hides the object after deactivationTime seconds.
    virtual void Disable();
    // Cancels a pending hide, shows the object and starts every element's in-animation.
    virtual void Enable();
    // Refreshes shown values; nothing in the base.
    virtual void UpdateValues();
    // Nothing in the base (the menu manager handles the back key).
    virtual void HandleBackButton();

    // True between Disable() and the hide that follows it.
    bool IsHidePending() const;

private:
    void StartElementRoutines(bool in);
};

}  // namespace game
