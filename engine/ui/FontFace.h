#pragma once
// The game's two type faces.
namespace eng {

enum class FontFace {
    Display,  // heavy display face: titles, numbers, banners, buttons
    Body,     // rounded body face: everything else
};

}  // namespace eng
