#pragma once
// A mock main menu built from the game's UI art and the UI toolkit: header row with rank badge,
// name, XP bar and currency chips, a ribbon title, a card carousel, a play button, a name field
// and a row of icon buttons, all inside the safe area. Used by the "ui-demo" screenshots.
namespace eng {
class InputField;
}

namespace uidemo {

class UiDemoScene {
public:
    // Builds the menu in the active scene; returns its name field (focused by the shots).
    static eng::InputField& Build();
};

}  // namespace uidemo
