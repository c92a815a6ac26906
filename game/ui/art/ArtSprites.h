#pragma once
// Turns drawn art into UI sprites, and fits a sliced piece's image around an element so the
// visible shape (not its shadow margin) matches the element's rectangle.
#include <memory>

#include "engine/ui/UiSprite.h"
#include "engine/ui/art/ArtImage.h"
#include "game/ui/art/SlicedArt.h"

namespace eng {
class RectTransform;
}

namespace game::ui {

class ArtSprites {
public:
    // The whole image as a sprite (pixelsPerUnit: image pixels per canvas unit).
    static std::shared_ptr<eng::UiSprite> Sprite(const eng::art::ArtImage& image, float pixelsPerUnit = 1.0f);
    // A nine-sliced sprite with the piece's border.
    static std::shared_ptr<eng::UiSprite> Sliced(const SlicedArt& art);
    // Stretches the image element over its parent and grows it by the piece's shadow margin, so
    // the drawn shape fills the parent's rectangle.
    static void FitAroundParent(eng::RectTransform& image, const SlicedArt& art);
};

}  // namespace game::ui
