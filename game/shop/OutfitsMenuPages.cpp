// The outfits shop's pages: stepping and dragging the strip, the page dots, and choosing an
// outfit by the row and column of a short press.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/shop/OutfitsMenu.h"
#include "game/shop/PanelScroller.h"
#include "game/ui/AudioManager.h"

namespace game {

// Turns one page: the sign is inverted, so from page 0 a direction of -1 leads to page 1 and +1 is
// refused as out of range. currentPanel has to change before the lines below it, because the
// arrows, dots, locked count and price are worked out from it.
void OutfitsMenu::ScrollPanels(int direction) {
    const int next = currentPanel - direction;
    if (direction == 0 || next < 0 || next >= kPages) return;  // the strip has three pages
    // JustUnlockOutfit compares outfits with currentPanel at each step, so a turn during the
    // roulette would light outfits of another page.
    if (revealing >= 0) return;                                 // the roulette runs on this page
    currentPanel = next;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayOneShot(ClipType::genericTap);
    for (auto& page : panels)
        if (page) page->AnimatePanel(direction);
    if (eng::GameObject* b = previousButton.get()) b->SetActive(currentPanel != 0);
    if (eng::GameObject* b = nextButton.get()) b->SetActive(currentPanel != kPages - 1);
    // The video button is offered on the first two pages only.
    if (eng::GameObject* b = watchVideoButtonObj.get()) b->SetActive(currentPanel != kPages - 1);
    CheckLockedCount();
    EnableDot();
}

void OutfitsMenu::EnableDot() {
    for (int k = 0; k < kPages; ++k)
        if (eng::GameObject* dot = dots[k].get()) dot->SetActive(k == currentPanel);
}

void OutfitsMenu::PressRegister() {
    pressTime = eng::Time::realtimeSinceStartup;
    pressX = pointer.x;
    isPressed = true;
}

void OutfitsMenu::PressRelease() {
    // A release without a registered press is ignored, so a stale pressX is never measured.
    if (!isPressed) return;
    isPressed = false;
    const float d = pointer.x - pressX;
    // A long drag counts as a swipe only if a page exists on that side; on page 0 a drag of +150
    // falls through and the strip goes back to its place.
    if (std::abs(d) > kSwipePixels && ((d > 0 && currentPanel > 0) || (d < 0 && currentPanel < kPages - 1))) {
        eng::Log::Info("Swiped {}", d > 0 ? "right: previous page" : "left: next page");
        ScrollPanels(d > 0 ? 1 : -1);
        return;
    }
    eng::Log::Info("Total = {}", d);
    for (auto& page : panels)
        if (page) page->ResetCurrentPosition();
    if (d < kTapPixels) ChangeOutfitElement(OutfitAt(pointer));
}

// Row and column come from the signs of the point's coordinates relative to two markers: left of
// the left one is column 0, right of the right one is column 2, between them is 1. On page 1, the
// lower row and last column give 6 + 2 + 3 = 11. Returns -1 when a marker is not set.
int OutfitsMenu::OutfitAt(glm::vec2 screenPoint) {
    eng::RectTransform* left = centerRefLeft.get();
    eng::RectTransform* right = centerRefRight.get();
    if (!left || !right) return -1;
    glm::vec2 inLeft{0.0f}, inRight{0.0f};
    eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*left, screenPoint, cam.get(), inLeft);
    eng::RectTransformUtility::ScreenPointToLocalPointInRectangle(*right, screenPoint, cam.get(), inRight);
    pressedRow = inLeft.y < 0.0f ? 1 : 0;
    const int column = inLeft.x < 0.0f ? 0 : (inRight.x > 0.0f ? 2 : 1);
    eng::Log::Info("Row:: {} because:: {} and:: {} center:: {}", pressedRow, inLeft.y, inLeft.x, inRight.x);
    return kPerPage * currentPanel + column + 3 * pressedRow;
}

}  // namespace game
