#pragma once
// Erasing the profile restarts the game: the objects that keep themselves across scene loads are
// destroyed and the start-up scene loads again.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class GameObject;
}

namespace game {

class ResetBringer : public eng::Component {
public:
    static inline eng::Ref<ResetBringer> instance;
    std::vector<eng::Ref<eng::GameObject>> destroyableObjects;  // set by the scene

    void Awake() override;
    void OnDestroy() override;
    // Destroys every listed object, then loads build index 0.
    void DestroyObjects();
};

}  // namespace game
