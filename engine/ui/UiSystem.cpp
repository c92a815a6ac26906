#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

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
#include "engine/ui/UiImage.h"
#include "engine/ui/Label.h"
#include "engine/core/Log.h"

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

// Walks a canvas's elements in draw order and hands each enabled graphic to `draw` with the
// press offset (`pre`) and tint of the buttons above it. The mesh builder and the change check
// share it, so both see exactly the same elements.
template <typename Draw>
struct DrawWalk {
    Draw& draw;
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
        for (const auto& comp : go.components())
            if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled()) draw(*g, go.transform(), pre, tint);
        Transform& t = go.transform();
        for (int i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i)->gameObject(), pre, tint);
    }
};

// Appends each graphic's triangles to the mesh.
struct Populate {
    UiMesh& mesh;
    glm::mat4 screenFromWorld;
    void operator()(Graphic& g, const Transform& t, const glm::mat4& pre, const glm::vec4& tint) {
        UiDrawContext ctx;
        ctx.toScreen = screenFromWorld * pre * t.localToWorldMatrix();
        ctx.tint = tint;
        g.Populate(mesh, ctx);
    }
};

// A 64-bit FNV-1a digest of everything the mesh is made from: which graphics draw in which
// order, where, in what tint, and each graphic's own drawing state (colour, sprite, fill, text
// and its style, rectangle). Equal digests: the mesh of last time still stands.
struct Digest {
    uint64_t h = 14695981039346656037ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <typename T>
    void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Bytes(&v, sizeof v);
    }
    void Add(const std::string& s) {
        Add(s.size());
        Bytes(s.data(), s.size());
    }
    void operator()(Graphic& g, const Transform& t, const glm::mat4& pre, const glm::vec4& tint) {
        Add(&g);
        Add(t.localToWorldMatrix());
        Add(pre);
        Add(tint);
        Add(g.color);
        const Rect r = g.rectTransform().rect();
        Add(r);
        if (auto* image = dynamic_cast<const UiImage*>(&g)) {
            const UiSprite* sprite = image->sprite.get();
            Add(sprite);
            if (sprite) {
                Add(sprite->texture.get());
                Add(sprite->rect);
                Add(sprite->border);
                Add(sprite->pixelsPerUnit);
            }
            Add(image->type);
            Add(image->fillMethod);
            Add(image->fillAmount);
            Add(image->fillOrigin);
            Add(image->fillClockwise);
            Add(image->preserveAspect);
            Add(image->fillCenter);
        } else if (auto* label = dynamic_cast<const Label*>(&g)) {
            Add(label->text);
            Add(label->font);
            Add(label->customFont);
            Add(label->resolvedFont());
            Add(label->fontSize);
            Add(label->alignment);
            Add(label->wrap);
            Add(label->truncate);
            Add(label->richText);
            Add(label->bold);
            Add(label->allCaps);
            Add(label->lineSpacing);
            Add(label->bestFit);
            Add(label->fontSizeMin);
            Add(label->outlineWidth);
            Add(label->outlineColor);
            Add(label->shadow);
            Add(label->shadowOffset);
            Add(label->shadowColor);
        } else {
            unknown = true;  // a kind of graphic the digest does not know: always built again
        }
    }
    bool unknown = false;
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

#ifndef NDEBUG
bool UiSystem::SameMesh(const UiMesh& a, const UiMesh& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices || a.batches.size() != b.batches.size())
        return false;
    for (size_t i = 0; i < a.batches.size(); ++i)
        if (a.batches[i].texture != b.batches[i].texture || a.batches[i].font != b.batches[i].font ||
            a.batches[i].firstIndex != b.batches[i].firstIndex || a.batches[i].indexCount != b.batches[i].indexCount)
            return false;
    return a.vertices.empty() || std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(UiVertex)) == 0;
}
#endif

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
        Populate populate{mesh, ScreenFromWorld(*c)};
        DrawWalk<Populate> walk{populate, c->transform().localToWorldMatrix()};
        walk.Visit(c->gameObject(), glm::mat4(1.0f), glm::vec4(1.0f));
    }
}

bool UiSystem::DigestScene(uint64_t& digest) {
    Digest d;
    CollectCanvases(drawOrder_);
    d.Add(Screen::width);
    d.Add(Screen::height);
    for (Canvas* c : drawOrder_) {
        c->FitToScreen();
        d.Add(c);
        d.Add(ScreenFromWorld(*c));
        DrawWalk<Digest> walk{d, c->transform().localToWorldMatrix()};
        walk.Visit(c->gameObject(), glm::mat4(1.0f), glm::vec4(1.0f));
    }
    digest = d.h;
    return !d.unknown;
}

void UiSystem::UpdateMesh() {
    uint64_t digest = 0;
    const bool known = DigestScene(digest);
    if (known && !meshStale_ && digest == meshDigest_) {
#ifndef NDEBUG
        // Debug builds check the skip: a fresh mesh must equal the kept one.
        UiMesh fresh;
        BuildMesh(fresh);
        if (!SameMesh(fresh, mesh_)) {
            Log::Error("UI: the mesh changed while nothing it is made from did; built again");
            mesh_ = std::move(fresh);
            ++meshVersion_;
        }
#endif
        return;
    }
    BuildMesh(mesh_);
    ++meshBuilds_;
    meshDigest_ = digest;
    meshStale_ = false;
    ++meshVersion_;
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
    if (meshStale_) UpdateMesh();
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
    // Built again only when something it is made from changed; drawn every frame.
    UpdateMesh();
    if (!gl_) gl_ = std::make_unique<UiGlRenderer>();
    int draws = 0;
    drew_ = gl_->Draw(mesh_, Screen::width, Screen::height, &draws, meshVersion_);
    // The renderer's frame counts cover every draw of the frame, the UI's included.
    if (auto* renderer = engine_.FindService<Renderer>())
        for (int i = 0; i < draws; ++i) renderer->CountDraw(i == 0 ? int(mesh_.indices.size() / 3) : 0);
}

}  // namespace eng
