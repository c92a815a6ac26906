#pragma once
// Little scenes of the four mini-games drawn for the demo menu's carousel cards.
#include "engine/ui/art/Painter.h"

namespace uidemo {

class MiniGamePictures {
public:
    // Grass, a goal and an orange-and-white ball under a blue sky.
    static void Soccer(eng::art::Painter& p, const eng::art::Box& box);
    // Fiesta bunting and striped candies on a warm backdrop.
    static void Fiesta(eng::art::Painter& p, const eng::art::Box& box);
    // Light shafts, bubbles and a sunny puffer fish under water.
    static void Underwater(eng::art::Painter& p, const eng::art::Box& box);
};

}  // namespace uidemo
