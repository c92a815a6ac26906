#pragma once
// A contestant's portrait on a screen (HUD, round results, leaderboard rows): shows the
// PortraitStudio's picture of a base character wearing a head and a body outfit, on a backdrop
// in the contestant's colour.
#include <cstdint>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiImage.h"
#include "game/characters/PortraitTypes.h"

namespace game {

class PortraitMaker : public eng::Component {
public:
    static constexpr float kLargeHeadScale = 0.8f;  // HUD scale under a large head piece

    eng::Ref<eng::UiImage> characterImage;  // the picture; the UiImage on this object when unset
    PortraitTypes portraitTypes = PortraitTypes::Result;
    glm::vec4 backdropColor{138.0f / 255.0f, 80.0f / 255.0f, 1.0f, 1.0f};  // the contestant's colour (player purple)

    // Shows base character `characterIndex` in head outfit `headIndex` and body outfit
    // `bodyIndex`; HUD portraits first shrink for large head pieces.
    void SetProperties(int32_t characterIndex, int32_t headIndex, int32_t bodyIndex);
    // HUD portraits: head outfit 7 or any from 12 on sets the horizontal and vertical scale to 0.8
    // (depth kept); other heads leave the scale as it is.
    void ReduceScaleAsPerHeadItem(int32_t headIndex);

    void Awake() override;
};

}  // namespace game
