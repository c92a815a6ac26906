#pragma once
// A soft shadow under a contestant on the arena floor: it follows its caster's x and fades out as
// the caster rises (fully transparent at heightForZeroAlpha). Without a caster it is parked far
// away. It lives under the floor object, so its position is in the floor's space and the height
// is the caster's height above the floor.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"

namespace eng {
class Transform;
}

namespace game {

class Shadow : public eng::Component {
public:
    eng::Ref<eng::Transform> myCaster;
    float maxAlpha = 0.4f;
    float heightForZeroAlpha = 5.0f;

    void SetCaster(eng::Transform* caster) { myCaster = caster; }
    // The alpha for a caster this high above the floor.
    float AlphaAt(float height) const;
    void Start() override;
    void Update() override;

private:
    eng::MaterialPtr material_;
};

}  // namespace game
