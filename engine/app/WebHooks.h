#pragma once
// The browser build's window onto the running game for the page (and the browser test driving it):
// the page hears of every scene the game enters, and can ask where the UI's buttons and input
// fields are on the screen, so a script taps "the button labelled PLAY" rather than a pixel.
// Browser build only.
#include <string>

namespace eng {

class Engine;

namespace web {

// Called after each frame: tells the page (Module.sceneLoaded) when the active scene changed.
void AfterFrame(Engine& engine);

}  // namespace web
}  // namespace eng
