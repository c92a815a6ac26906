/*
 * Shows a contestant's head and body outfit by giving PortraitStudio's sprite to a UI image, after
 * shrinking HUD portraits where needed.
 */
#include "game/characters/PortraitMaker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/characters/PortraitStudio.h"

namespace game {

void PortraitMaker::Awake() {
    if (!characterImage) characterImage = GetComponent<eng::UiImage>();
}

void PortraitMaker::SetProperties(int32_t characterIndex, int32_t headIndex, int32_t bodyIndex) {
    if (portraitTypes == PortraitTypes::HUD) ReduceScaleAsPerHeadItem(headIndex);
    if (!characterImage) return;
    // The legs index is 0 because the portrait ends at the shoulders.
    characterImage->sprite = PortraitStudio::Get().Portrait({headIndex, bodyIndex, 0, characterIndex}, backdropColor);
    characterImage->color = glm::vec4(1.0f);
}

void PortraitMaker::ReduceScaleAsPerHeadItem(int32_t headIndex) {
    if (headIndex != 7 && headIndex < 12) return;
    const glm::vec3 s = transform().localScale();
    // Sets fixed values, so repeated calls do not shrink it further.
    transform().SetLocalScale({kLargeHeadScale, kLargeHeadScale, s.z});
}

}  // namespace game
