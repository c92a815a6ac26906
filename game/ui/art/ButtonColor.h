#pragma once
// The colours a pill button comes in.
namespace game::ui {

enum class ButtonColor {
    Green,     // primary action
    Blue,      // secondary
    Purple,    // watch a video / reward
    GreyPink,  // warning, decline
    Gold,      // cash offers
};

}  // namespace game::ui
