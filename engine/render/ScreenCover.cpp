/*
 * Takes one screen cover from the renderer on enable and gives it back on disable.
 */
#include "engine/render/ScreenCover.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace eng {

void ScreenCover::OnEnable() {
    if (covering_) return;
    if (auto* renderer = Engine::Current().FindService<Renderer>()) {
        renderer->AddScreenCover();
        covering_ = true;
    }
}

void ScreenCover::OnDisable() {
    // No renderer at enable means no cover was counted.
    if (!covering_) return;
    covering_ = false;
    if (auto* renderer = Engine::Current().FindService<Renderer>()) renderer->RemoveScreenCover();
}

}  // namespace eng
