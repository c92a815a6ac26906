#pragma once
// Small builders for screens made of the game's UI art: positioned elements, art backdrops,
// pictures and labels. Every screen of the game builds its tree through these.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/FontFace.h"

namespace eng {
class Label;
class RectTransform;
class Transform;
class UiImage;
namespace art {
class ArtImage;
}
}  // namespace eng

namespace game::ui {

struct SlicedArt;
enum class IconId;

// A child element anchored at one point of its parent, at an anchored position and size (canvas units).
eng::RectTransform& Node(const std::string& name, eng::Transform& parent, glm::vec2 anchor, glm::vec2 pos,
                         glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}, bool active = true);
// A child element filling its parent.
eng::RectTransform& Stretch(const std::string& name, eng::Transform& parent, bool active = true);
// A sliced art piece behind the host, its visible shape filling the host's rectangle (shadow margins
// outside); it never takes part in layouts or pointer hits.
eng::UiImage& Art(eng::RectTransform& host, const SlicedArt& art);
// A picture on the host itself (no pointer hits).
eng::UiImage& Picture(eng::RectTransform& host, const eng::art::ArtImage& image, float pixelsPerUnit = 1.0f);
// A one-line label on the element; a text too long for it shrinks to fit (best fit, down to half
// the size).
eng::Label& Text(eng::RectTransform& rt, const std::string& text, eng::FontFace face, float size, glm::vec4 color,
                 float outline = 0.0f);
// An icon centred at pos in its parent, size canvas units square (drawn at 1.25 px per unit).
eng::RectTransform& Icon(eng::Transform& parent, IconId id, glm::vec2 pos, float size);
// Soft gold rays on a clear square, turned slowly behind a reward (px pixels wide).
eng::art::ArtImage Rays(int px);

}  // namespace game::ui
