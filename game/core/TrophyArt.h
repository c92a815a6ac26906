#pragma once
// The tournament end screen's pictures drawn in code: the turning rays behind the trophy, the
// trophy's cup and its lid (gold for a win, silver for a runner-up), place medals and a plain
// disc for badges.
#include "engine/ui/art/ArtImage.h"

namespace game {

class TrophyArt {
public:
    // A burst of soft rays on a transparent square of sizePx pixels.
    static eng::art::ArtImage Rays(bool gold, int sizePx = 900);
    // The cup with its handles and foot, at `scale` pixels per canvas unit (about 440 x 460 units).
    static eng::art::ArtImage Cup(bool gold, float scale = 1.0f);
    // The domed lid with its knob (about 330 x 150 units).
    static eng::art::ArtImage Lid(bool gold, float scale = 1.0f);
    // A white disc with a navy rim, tinted by the image colour (portrait badges), sizePx across.
    static eng::art::ArtImage Disc(int sizePx = 160);
    // A place medal on its ribbon: gold for place 1, silver for 2, bronze for 3 and later;
    // sizePx square, the disc's centre a little below the middle.
    static eng::art::ArtImage Medal(int place, int sizePx = 240);
};

}  // namespace game
