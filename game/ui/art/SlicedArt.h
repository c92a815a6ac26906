#pragma once
// A piece of UI art made to be nine-sliced: the image, the slice border and the transparent
// margin kept around the visible shape for its shadow.
#include <glm/vec4.hpp>

#include "engine/ui/art/ArtImage.h"

namespace game::ui {

struct SlicedArt {
    eng::art::ArtImage image;
    glm::vec4 border{0.0f};   // pixels: left, bottom, right, top (the UI's nine-slice order)
    glm::vec4 margin{0.0f};   // pixels of shadow room outside the shape: left, bottom, right, top
    float pixelsPerUnit = 1.0f;  // image pixels per canvas unit
};

}  // namespace game::ui
