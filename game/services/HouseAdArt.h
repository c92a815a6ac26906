#pragma once
// The pictures of the house ads, drawn in code: each mini-game's arena in its own palette for the
// interstitial card, a chest of cash and diamonds for the rewarded video, and a small thumbnail
// for the banner. Every picture is a rounded frame (no square corners) with a soft navy rim.
// Sizes are pixels; pictures are cached, so each is painted once per run.
#include <glm/vec2.hpp>

#include "engine/ui/art/ArtImage.h"

namespace game {

class HouseAdArt {
public:
    static constexpr int kCreatives = 4;           // Rozeri Zirod, Vurizo Doroz, Duvero Vev, Dudur ede Zadir
    static constexpr float kCornerRadius = 40.0f;  // of the card pictures (px at their native size)

    // The interstitial's picture: the arena of creative % kCreatives.
    static eng::art::ArtImage Scene(int creative, glm::vec2 size, float cornerRadius = kCornerRadius);
    // The rewarded video's picture: the prize chest on rays, over the creative's colours.
    static eng::art::ArtImage Reward(int creative, glm::vec2 size, float cornerRadius = kCornerRadius);
    // The banner's strip: round top corners, the creative's colours (its foot runs off the screen).
    static eng::art::ArtImage BannerStrip(int creative, glm::vec2 size);
};

}  // namespace game
