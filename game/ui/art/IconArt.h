#pragma once
// The game's icons drawn in code: bright fills with a navy sticker outline and a soft drop, on a
// transparent square. Designed on a 100-unit grid, drawn at any pixel size (64-256 usual).
#include "engine/ui/art/ArtImage.h"
#include "game/ui/art/IconId.h"

namespace game::ui {

class IconArt {
public:
    // The icon as a square image of sizePx pixels.
    static eng::art::ArtImage Draw(IconId icon, int sizePx = 128);
};

}  // namespace game::ui
