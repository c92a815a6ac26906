#pragma once
// The paint pictures, drawn in code: the round brush, the splat blobs of a bucket splash (a bigger
// one for the player), the wall icons' filled pictures, and a texture made from any of them.
#include <glm/vec4.hpp>

#include "engine/render/Texture.h"
#include "game/minigames/paint/PaintSurface.h"

namespace game::paint_pictures {

// A round brush of this radius in canvas pixels (solid inside, a soft rim below the stamp cut).
StampPicture Brush(int radius = 11);
// A splat: a round core with drops and runs around it; `seed` picks the drops' pattern.
StampPicture Splash(int radius, unsigned seed);
// A wall icon in its own colours: 0 star, 1 heart, 2 flower, 3 lightning bolt.
StampPicture Icon(int kind, int size, glm::vec4 color);
// A texture showing the picture (for sprites), tinted white where a tint is applied later.
eng::TexturePtr ToTexture(const StampPicture& picture, bool whiteTint);

}  // namespace game::paint_pictures
