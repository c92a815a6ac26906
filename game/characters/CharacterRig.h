#pragma once
// The skeleton of a character model and what each base character changes on it: the build of
// the torso (so body pieces always fit the body under them) and the eyes that blink.
#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/characters/CharacterBone.h"

namespace game {

class CharacterRig : public eng::Component {
public:
    // What one base character sets on the shared skeleton.
    struct Fit {
        glm::vec3 torsoScale{1.0f};                  // local scale of the Torso node (1: the standard bean)
        glm::vec3 pelvisScale{1.0f};                 // local scale of the Pelvis node
        std::vector<eng::Ref<eng::Transform>> eyes;  // closed by blinking
    };

    std::array<eng::Ref<eng::Transform>, kCharacterBoneCount> bones;  // by CharacterBone
    eng::Ref<eng::Transform> breath;  // between Spine and Torso: breathing scales it
    std::vector<Fit> fits;            // by base-character index
    float height = 1.9f;              // world units from the feet to the top of the head (no hat)
    int fitted = 0;                   // the base character the skeleton is fitted to now

    eng::Transform* bone(CharacterBone b) const { return bones[static_cast<size_t>(b)].get(); }
    // Fits the torso and hips to base character `index` (ignored when out of range).
    void FitTo(int index);
    // The eyes of the fitted base character.
    const std::vector<eng::Ref<eng::Transform>>& eyes() const;
};

}  // namespace game
