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
        for (Selectable* s : go.GetComponents<Selectable>()) {
            if (!s->enabled()) continue;
            const glm::vec2 offset = s->VisualOffset();
            if (offset != glm::vec2(0.0f))
                pre = pre * canvasToWorld * glm::translate(glm::mat4(1.0f), glm::vec3(offset, 0.0f)) *
                      glm::inverse(canvasToWorld);
            tint *= s->VisualTint();
        }
        UiDrawContext ctx;
        ctx.toScreen = screenFromWorld * pre * go.transform().localToWorldMatrix();
        ctx.tint = tint;
        for (Graphic* g : go.GetComponents<Graphic>())
            if (g->enabled()) g->Populate(mesh, ctx);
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

UiSystem::UiSystem(Engine& engine) { (void)engine; }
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
    for (const auto& c : canvases_)
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c.get());
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const bool aw = a->renderMode == RenderMode::WorldSpace, bw = b->renderMode == RenderMode::WorldSpace;
        if (aw != bw) return aw;
        return a->sortingOrder < b->sortingOrder;
    });
    return out;
}

void UiSystem::LayoutAll() {
    for (Canvas* c : canvases()) {
        c->FitToScreen();
        SyncTree(c->gameObject());
    }
}

void UiSystem::BuildMesh(UiMesh& mesh) {
    mesh.Clear();
    for (Canvas* c : canvases()) {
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

void UiSystem::OnRender() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    BuildMesh(mesh_);
    drew_ = false;
    if (!SDL_GL_GetCurrentContext()) return;
    if (!gl_) gl_ = std::make_unique<UiGlRenderer>();
    drew_ = gl_->Draw(mesh_, Screen::width, Screen::height);
}

}  // namespace eng
