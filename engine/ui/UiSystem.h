#pragma once
// The UI of one engine: its canvases, the layout pass, the draw data, and the drawing itself,
// after the 3D scene (OnRender order 100). World-space canvases draw first, then screen canvases
// by sorting order; within a canvas, elements draw in hierarchy order (later siblings on top).
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineService.h"
#include "engine/core/Object.h"
#include "engine/ui/UiMesh.h"

namespace eng {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class UiGlRenderer;

class UiSystem : public EngineService {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem() override;
    int order() const override { return 100; }
    void OnRender() override;

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Live, enabled root canvases in draw order.
    std::vector<Canvas*> canvases() const;

    // Fits canvases to the screen and writes every element's layout into its Transform.
    void LayoutAll();
    // Lays out and writes this frame's draw data.
    void BuildMesh(UiMesh& mesh);
    // The raycast-target graphics under a screen point, top-most last.
    std::vector<Graphic*> RaycastAll(glm::vec2 screenPoint);
    // The draw data of the last OnRender (without a graphics context it is only built when asked).
    const UiMesh& lastMesh();
    // Whether the last OnRender reached a GL context and drew.
    bool drewLastFrame() const { return drew_; }
    // Times the draw data was built for drawing (OnRender builds it only when something it is
    // made from changed; BuildMesh calls are not counted).
    uint64_t meshBuilds() const { return meshBuilds_; }

private:
    // canvases() into a buffer kept between frames, so a steady frame allocates nothing.
    void CollectCanvases(std::vector<Canvas*>& out) const;
    // Lays out and digests everything the draw data is made from (false: something the digest
    // cannot judge draws, so the mesh must be built).
    bool DigestScene(uint64_t& digest);
    // Builds the draw data again if its digest changed.
    void UpdateMesh();
#ifndef NDEBUG
    static bool SameMesh(const UiMesh& a, const UiMesh& b);
#endif
    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Canvas*> drawOrder_;
    UiMesh mesh_;
    bool meshStale_ = true;  // no draw data yet, or the last OnRender had no context and built none
    uint64_t meshDigest_ = 0;   // what mesh_ was made from
    uint64_t meshVersion_ = 0;  // grows with every new mesh_ (the GL side uploads on a change)
    uint64_t meshBuilds_ = 0;
    std::unique_ptr<UiGlRenderer> gl_;
    bool drew_ = false;
};

}  // namespace eng
