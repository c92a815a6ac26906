#pragma once
// The 3D renderer: an engine service that, in OnRender (order 0), draws every enabled camera's
// view of the enabled mesh renderers: background, opaque toon meshes, their outlines, extra passes,
// then transparent meshes farthest first. Without a graphics context it draws nothing.
// Opaque meshes that share their material settings (all but the tint) draw as one merged batch,
// kept on the GPU while its meshes stay put (scenery, crowds) and made again while they move.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/EngineService.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderView.h"

namespace eng {

class Camera;
class Engine;
class Light;
class MeshRenderer;

class Renderer : public EngineService {
public:
    // Extra drawing per camera (sprites, lines, particles), after opaque meshes and their outlines,
    // before transparent meshes. Passes count their draws with CountDraw.
    using Pass = std::function<void(const RenderView&)>;

    explicit Renderer(Engine& engine);
    ~Renderer() override;

    int order() const override { return 0; }
    void OnRender() override;

    // What the last rendered frame drew (zeros while no graphics context exists).
    const RenderStats& stats() const { return stats_; }
    // Adds to this frame's counts; for other drawing code (UI, sprites).
    void CountDraw(int triangles) {
        ++stats_.drawCalls;
        stats_.triangles += triangles;
    }
    // Registers a pass; returns a token for RemovePass. Passes run in increasing order.
    int AddPass(Pass pass, int passOrder = 0);
    void RemovePass(int token);

    // Draws all cameras now (OnRender does this every frame; the counts start again from zero).
    void RenderFrame();
    // While something opaque covers the whole screen (a full-screen ad, an end screen's backdrop),
    // the cameras drawing to the screen are skipped, since none of it would show; cameras drawing
    // into textures go on. Covers are counted: each AddScreenCover is undone by one removal.
    void AddScreenCover() { ++screenCovers_; }
    void RemoveScreenCover() { screenCovers_ = screenCovers_ > 0 ? screenCovers_ - 1 : 0; }
    // Merged batches kept on the GPU now (for tests and benchmarks).
    int keptBatches() const;
    bool screenCovered() const { return screenCovers_ > 0; }
    // Draws one camera now, into its target texture or the screen (its counts add to stats()).
    void RenderCameraNow(Camera& camera);

    // ---- Registration (the components call these from OnEnable / OnDisable). ----
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(Light& l);
    void Remove(Light& l);
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<Light*>& lights() const { return lights_; }

private:
    struct Gpu;
    void RenderCamera(Camera& camera);
    bool EnsureGpu();

    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<Light*> lights_;
    struct PassEntry {
        int token;
        int order;
        Pass pass;
    };
    std::vector<PassEntry> passes_;
    int nextPassToken_ = 1;
    RenderStats stats_;
    std::unique_ptr<Gpu> gpu_;
    // How long each renderer's transform has stayed the same (settled ones join kept batches).
    struct Motion {
        glm::mat4 model{0.0f};
        int frame = -1;
        int still = 0;
    };
    std::unordered_map<const MeshRenderer*, Motion> motion_;
    int frame_ = 0;
    int screenCovers_ = 0;
    bool wallClock_ = false;  // play on the wall clock: the smoothing is chosen from frame times
    std::optional<std::chrono::steady_clock::time_point> lastFrameStart_;
};

}  // namespace eng
