/*
 * Keeps a renderer registered with the Renderer service while it is enabled and computes its world
 * box. The private material works through the owner's sharedMaterial: the copy replaces that
 * pointer. What is drawn is thus read from one field, copied or not.
 */
#include "engine/render/MeshRenderer.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace eng {

RendererMaterial& RendererMaterial::operator=(MaterialPtr m) {
    owner_.sharedMaterial = std::move(m);
    instance_.reset();
    return *this;
}

bool RendererMaterial::instantiated() const {
    // Assigning sharedMaterial directly also breaks this match, so the next get() copies the new
    // material.
    return instance_ && owner_.sharedMaterial == instance_;
}

const MaterialPtr& RendererMaterial::get() {
    if (!instantiated()) {
        instance_ = owner_.sharedMaterial ? std::make_shared<Material>(*owner_.sharedMaterial) : std::make_shared<Material>();
        owner_.sharedMaterial = instance_;
    }
    return instance_;
}

Bounds MeshRenderer::worldBounds() const {
    if (!mesh) return Bounds{transform().position(), glm::vec3(0.0f)};
    const glm::mat4& m = transform().localToWorldMatrix();
    const Bounds& b = mesh->bounds();
    // A quarter turn about Y takes extents (2, 1, 0.5) to (0.5, 1, 2); the absolute values keep
    // them positive.
    Bounds out;
    out.center = glm::vec3(m * glm::vec4(b.center, 1.0f));
    // Extents of a transformed box: |M| * extents.
    for (int i = 0; i < 3; ++i)
        out.extents[i] = std::abs(m[0][i]) * b.extents.x + std::abs(m[1][i]) * b.extents.y + std::abs(m[2][i]) * b.extents.z;
    return out;
}

MeshRenderer::~MeshRenderer() {
    // Teardown may come after the engine or its Renderer is gone, so both are looked up leniently.
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<Renderer>()) r->Remove(*this);
}

void MeshRenderer::OnEnable() { Engine::Current().Service<Renderer>().Add(*this); }
void MeshRenderer::OnDisable() {
    if (auto* e = Engine::CurrentOrNull())
        if (auto* r = e->FindService<Renderer>()) r->Remove(*this);
}

}  // namespace eng
