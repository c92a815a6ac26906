#pragma once
// The four mini-games. These numbers are the game's own; the main menu's carousel lists the
// mini-games in a different order.

namespace game {

enum class MiniGame { RozeriZirod = 0, DuveroVev = 1, VurizoDoroz = 2, DudurEdeZadir = 3 };

}  // namespace game
