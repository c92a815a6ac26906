#pragma once
// Draws a mesh with a material at its object's transform.
//
// Materials are shared: renderers built with the same MaterialPtr draw with one material, and
// editing `sharedMaterial` changes them all. `material` is this renderer's own: the first use
// copies the shared material for this renderer alone (so tinting one contestant tints no other),
// and later uses return the same copy.
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshRenderer;

// The `material` property of a MeshRenderer: `->`, `*` and get() hand out the renderer's own copy
// (made on first use); assigning a material makes it the one drawn (copied again on the next use).
class RendererMaterial {
public:
    explicit RendererMaterial(MeshRenderer& owner) : owner_(owner) {}
    RendererMaterial(const RendererMaterial&) = delete;
    RendererMaterial& operator=(const RendererMaterial&) = delete;

    RendererMaterial& operator=(MaterialPtr m);
    // This renderer's own material (copied from the shared one on first use; never null).
    const MaterialPtr& get();
    Material* operator->() { return get().get(); }
    Material& operator*() { return *get(); }
    operator MaterialPtr() { return get(); }
    // Whether this renderer already has its own copy (one that is still the one drawn).
    bool instantiated() const;

private:
    MeshRenderer& owner_;
    MaterialPtr instance_;
};

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), sharedMaterial(std::move(mat)) {}

    MeshPtr mesh;                 // shared geometry (null: nothing drawn)
    MaterialPtr sharedMaterial;   // the material drawn, shared with other renderers (null: a white toon default)
    RendererMaterial material{*this};  // this renderer's own copy of it (see above)
    bool drawOutline = true;  // lets one renderer skip its material's outline
    // World size the material's outline width is a fraction of (e.g. a character's height, so all
    // its parts get the same line); 0: this mesh's own largest side.
    float outlineSize = 0.0f;
    // A coarser stand-in for `mesh`, drawn (outline and all) in a view where the mesh's bounding
    // sphere spans fewer than `lodBelowPixels` pixels of the view's height: small or distant
    // objects then cost a fraction of the triangles and look the same (0: always `mesh`).
    MeshPtr lodMesh;
    float lodBelowPixels = 0.0f;

    // World-space bounds of the mesh under the object's transform.
    Bounds worldBounds() const;

    ~MeshRenderer() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
