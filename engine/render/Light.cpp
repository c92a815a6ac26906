/*
 * Keeps a light registered with the Renderer while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace eng {

Light::~Light() {
    // Engine or Renderer may already be gone at shutdown, hence both checks.
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<Renderer>()) r->Remove(*this);
}

void Light::OnEnable() { Engine::Current().Service<Renderer>().Add(*this); }
void Light::OnDisable() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<Renderer>()) r->Remove(*this);
}

}  // namespace eng
