/*
 * Runs a menu's opening and closing: Enable and Disable start one routine per element, and Disable
 * also schedules the hide that Enable cancels. The routines and the delayed hide go by fixed
 * names, which is how a later call finds and replaces them.
 */
#include "game/ui/menus/BaseMenu.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace game {

namespace {
constexpr const char* kHide = "BaseMenu.Hide";
}

bool BaseMenu::HasNotch() {
    if (eng::Screen::width <= 0) return false;
    // A 1080 x 2340 screen gives 2.17 and counts as notched; 1080 x 1920 gives 1.78 and does not.
    return static_cast<float>(eng::Screen::height) / static_cast<float>(eng::Screen::width) > 2.0f;
}

void BaseMenu::Init() {
    if (!HasNotch()) return;
    for (MoveableElement& e : animatedElements)
        if (e.IsEffectedByNotch()) e.MakeNotchRoom();
}

void BaseMenu::MyUpdate() {
    if (eng::Input::backKeyDown()) HandleBackButton();
}

// One routine per element and kind, named after it: a new in or out replaces the running one, so the
// two never pull the shared progress against each other.
void BaseMenu::StartElementRoutines(bool in) {
    if (!gameObject().activeInHierarchy()) return;
    for (size_t i = 0; i < animatedElements.size(); ++i) {
        const std::string name = "move" + std::to_string(i);
        StopCoroutine(name);
        // The routine works on this element in place, so the vector must not be resized while one
        // runs.
        MoveableElement& e = animatedElements[i];
        StartCoroutine(in ? e.MoveElementIn() : e.MoveElementOut(), name);
    }
    for (size_t i = 0; i < animatedScaledElements.size(); ++i) {
        const std::string name = "scale" + std::to_string(i);
        StopCoroutine(name);
        MoveableElement& e = animatedScaledElements[i];
        StartCoroutine(in ? e.ScaleElementIn() : e.ScaleElementOut(), name);
    }
    for (size_t i = 0; i < colorableElements.size(); ++i) {
        const std::string name = "color" + std::to_string(i);
        StopCoroutine(name);
        ColoredElement& e = colorableElements[i];
        StartCoroutine(in ? e.ColorElementIn() : e.ColorElementOut(), name);
    }
}

void BaseMenu::Disable() {
    StartElementRoutines(false);
    // Dropping an earlier hide makes a repeated Disable count its full delay again, with one hide
    // pending.
    CancelInvoke(kHide);
    Invoke([this] { gameObject().SetActive(false); }, deactivationTime, kHide);
}

void BaseMenu::Enable() {
    CancelInvoke(kHide);
    // The object must be active first, since StartElementRoutines returns at once on an inactive
    // one.
    gameObject().SetActive(true);
    StartElementRoutines(true);
}

void BaseMenu::UpdateValues() {}

void BaseMenu::HandleBackButton() {}

bool BaseMenu::IsHidePending() const { return IsInvoking(kHide); }

}  // namespace game
