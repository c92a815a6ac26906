#pragma once
// The game's build list: every scene builder under its build index and scene name.
//   0 start-up, 1 game splash, 2 "MainScene", 3 Rozeri Zirod, 4 Vurizo Doroz, 5 Duvero Vev,
//   6 Dudur ede Zadir (the mini-games in carousel order).

namespace game {

// Registers every scene that exists with the current engine's scene manager.
void RegisterGameScenes();

// --autoplay: the player's side of the mini-games is driven by the opponents' own logic. Read by
// the scene builders each time a scene is built.
void SetAutoplay(bool on);
bool Autoplay();

}  // namespace game
