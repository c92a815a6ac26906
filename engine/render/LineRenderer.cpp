/*
 * Keeps a polyline's points and has the component listed with the EffectsRenderer service while it
 * is enabled. OnEnable adds it; OnDisable and the destructor both take it out.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/EffectsRenderer.h"

namespace eng {

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    std::vector<glm::vec3> out;
    out.reserve(positions_.size());
    for (const auto& p : positions_) out.push_back(transform().TransformPoint(p));
    return out;
}

LineRenderer::~LineRenderer() {
    // At teardown the engine or the service may already be gone, so a null from either lookup
    // skips the removal.
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<EffectsRenderer>()) r->Remove(*this);
}
void LineRenderer::OnEnable() {
    Engine::Current().Service<EffectsRenderer>().Add(*this);
}
void LineRenderer::OnDisable() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<EffectsRenderer>()) r->Remove(*this);
}

}  // namespace eng
