#include "engine/ui/UiSystem.h"

#include <algorithm>

#include <SDL.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiGlRenderer.h"

namespace eng {
namespace {

// Maps a world-space canvas's clip space to screen pixels.
glm::mat4 ScreenFromWorld(const Canvas& canvas) {
    if (canvas.renderMode != RenderMode::WorldSpace) return glm::mat4(1.0f);
    const glm::vec3 half(float(Screen::width) * 0.5f, float(Screen::height) * 0.5f, 1.0f);
    glm::mat4 viewport = glm::translate(glm::mat4(1.0f), glm::vec3(half.x, half.y, 0.0f));
    viewport = glm::scale(viewport, half);
    return viewport * canvas.WorldViewProjection();
}

void SyncTree(GameObject& go) {
    if (!go.activeInHierarchy()) return;
    if (auto* rt = go.GetComponent<RectTransform>()) rt->Sync();
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) SyncTree(t.GetChild(i)->gameObject());
}

struct DrawWalk {
    UiMesh& mesh;
    glm::mat4 screenFromWorld;
    glm::mat4 canvasToWorld;

    void Visit(GameObject& go, glm::mat4 pre, glm::vec4 tint) {
        if (!go.activeInHierarchy()) return;
        if (auto* rt = go.GetComponent<RectTransform>()) rt->Sync();
        // Components are walked in place (no list is made): this runs for every element every frame.
        for (const auto& comp : go.components()) {
            auto* s = dynamic_cast<Selectable*>(comp.get());
            if (!s || !s->enabled()) continue;
            const glm::vec2 offset = s->VisualOffset();
            if (offset != glm::vec2(0.0f))
                pre = pre * canvasToWorld * glm::translate(glm::mat4(1.0f), glm::vec3(offset, 0.0f)) *
                      glm::inverse(canvasToWorld);
            tint *= s->VisualTint();
        }
        UiDrawContext ctx;
        ctx.toScreen = screenFromWorld * pre * go.transform().localToWorldMatrix();
        ctx.tint = tint;
        for (const auto& comp : go.components())
            if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled()) g->Populate(mesh, ctx);
        Transform& t = go.transform();
        for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), pre, tint);
    }
};

void RaycastTree(GameObject& go, glm::vec2 point, const glm::mat4* vp, std::vector<Graphic*>& hits) {
    if (!go.activeInHierarchy()) return;
    for (Graphic* g : go.GetComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget) continue;
        glm::vec2 local;
        if (RectTransformUtility::ScreenPointToLocalPointWithMatrix(g->rectTransform(), point, vp, local) &&
            g->HitTest(local))
            hits.push_back(g);
    }
    Transform& t = go.transform();
    for (int i = 0; i < t.childCount(); ++i) RaycastTree(t.GetChild(i)->gameObject(), point, vp, hits);
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

void UiSystem::Register(Canvas& canvas) {
    for (const auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::Unregister(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
    std::vector<Canvas*> out;
    CollectCanvases(out);
    return out;
}

void UiSystem::CollectCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const auto& c : canvases_)
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
    // A stable insertion sort: a handful of canvases, and no temporary buffer.
    auto before = [](const Canvas* a, const Canvas* b) {
        const bool aw = a->renderMode == RenderMode::WorldSpace, bw = b->renderMode == RenderMode::WorldSpace;
        if (aw != bw) return aw;
        return a->sortingOrder < b->sortingOrder;
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
}

void UiSystem::LayoutAll() {
    for (Canvas* c : canvases()) {
        c->FitToScreen();
        SyncTree(c->gameObject());
    }
}

void UiSystem::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    CollectCanvases(drawOrder_);
    for (Canvas* c : drawOrder_) {
        c->FitToScreen();
        DrawWalk walk{mesh, ScreenFromWorld(*c), c->transform().localToWorldMatrix()};
        walk.Visit(c->gameObject(), glm::mat4(1.0f), glm::vec4(1.0f));
    }
}

std::vector<Graphic*> UiSystem::RaycastAll(glm::vec2 screenPoint) {
    std::vector<Graphic*> hits;
    for (Canvas* c : canvases()) {
        const glm::mat4 m = c->WorldViewProjection();
        const glm::mat4* vp = c->renderMode == RenderMode::WorldSpace ? &m : nullptr;
        RaycastTree(c->gameObject(), screenPoint, vp, hits);
    }
    return hits;
}

const UiMesh& UiSystem::lastMesh() {
    if (meshStale_) {
        BuildMesh(mesh_);
        meshStale_ = false;
    }
    return mesh_;
}

void UiSystem::OnRender() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    drew_ = false;
    if (!SDL_GL_GetCurrentContext()) {
        // Nothing to draw on: only the layout the game reads (element positions) is kept up.
        CollectCanvases(drawOrder_);
        for (Canvas* c : drawOrder_) {
            c->FitToScreen();
            SyncTree(c->gameObject());
        }
        meshStale_ = true;
        return;
    }
    BuildMesh(mesh_);
    meshStale_ = false;
    if (!gl_) gl_ = std::make_unique<UiGlRenderer>();
    int draws = 0;
    drew_ = gl_->Draw(mesh_, Screen::width, Screen::height, &draws);
    // The renderer's frame counts cover every draw of the frame, the UI's included.
    if (auto* renderer = engine_.FindService<Renderer>())
        for (int i = 0; i < draws; ++i) renderer->CountDraw(i == 0 ? int(mesh_.indices.size() / 3) : 0);
}

}  // namespace eng
