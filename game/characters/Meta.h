#pragma once
// One costume piece: the scene parts (objects on the character model) that make it up.
#include <vector>

#include "engine/core/GameObject.h"

namespace game {

struct Meta {
    std::vector<eng::Ref<eng::GameObject>> relatedParts;  // shown and hidden together

    // True when the piece has at least one part.
    bool HasParts() const { return !relatedParts.empty(); }
    // Shows or hides every part (parts destroyed meanwhile are skipped).
    void SetPartsActive(bool value) const {
        for (const auto& part : relatedParts)
            if (part) part->SetActive(value);
    }
};

}  // namespace game
