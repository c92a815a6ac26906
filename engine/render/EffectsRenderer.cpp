/*
 * Keeps lists of the registered effect components and draws them for each view through a pass
 * added to the Renderer. Draw makes sure the GL objects exist for the current context, batches all
 * visible shadows, then collects the other effects as sortable items and draws them one by one.
 * All geometry passes through a single reused EffectBatch, which is cleared, filled and then
 * submitted. The lists hold plain pointers and own nothing, so a component has to be removed
 * before it dies.
 */
#include "engine/render/EffectsRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/EffectBatch.h"
#include "engine/render/EffectShaders.h"
#include "engine/render/EffectTextures.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

// GL objects tied to the context epoch in which they were made.
struct EffectsRenderer::Gpu {
    uint64_t epoch = 0;
    std::unique_ptr<ShaderProgram> program;
    GLuint vao = 0, vbo = 0, ibo = 0;
    // Remembers a shader failure, so it is not retried and logged again on every draw within the
    // same epoch.
    bool failed = false;
    // Reused between draws, so its vectors keep their capacity.
    EffectBatch batch;
    ~Gpu() {
        // Names from an older context may belong to other objects in the new one, so they are
        // dropped instead of deleted.
        if (vao && GraphicsDevice::IsCurrent(epoch)) {
            glDeleteVertexArrays(1, &vao);
            glDeleteBuffers(1, &vbo);
            glDeleteBuffers(1, &ibo);
        }
    }
};

EffectsRenderer::EffectsRenderer(Engine& engine) : engine_(engine) {
    // Room for a scene's effects all switched on, so switching one on in play allocates nothing.
    particles_.reserve(256);
    sprites_.reserve(256);
    lines_.reserve(64);
    // The callback captures this, so the destructor has to take the pass out again.
    passToken_ = engine_.Service<Renderer>().AddPass([this](const RenderView& v) { Draw(v); });
}

EffectsRenderer::~EffectsRenderer() {
    // The Renderer may already be gone during shutdown, so it is looked up and checked.
    if (auto* r = engine_.FindService<Renderer>()) r->RemovePass(passToken_);
}

// A second Add of the same object changes nothing; a duplicate entry would draw it twice.
template <typename T>
static void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

void EffectsRenderer::Add(ParticleSystem& p) {
    AddOnce(particles_, p);
}
void EffectsRenderer::Remove(ParticleSystem& p) {
    // Removing an object that is not listed does nothing. The others keep their order, which
    // decides ties when Draw sorts.
    std::erase(particles_, &p);
}
void EffectsRenderer::Add(SpriteRenderer& s) {
    AddOnce(sprites_, s);
}
void EffectsRenderer::Remove(SpriteRenderer& s) {
    std::erase(sprites_, &s);
}
void EffectsRenderer::Add(LineRenderer& l) {
    AddOnce(lines_, l);
}
void EffectsRenderer::Remove(LineRenderer& l) {
    std::erase(lines_, &l);
}
void EffectsRenderer::Add(BlobShadow& b) {
    AddOnce(shadows_, b);
}
void EffectsRenderer::Remove(BlobShadow& b) {
    std::erase(shadows_, &b);
}

// Returns true when the GL objects are ready in the current context. It must run before Draw
// touches any of them, and it rebuilds them after the epoch changes.
bool EffectsRenderer::EnsureGpu() {
    if (!GraphicsDevice::available()) return false;
    if (gpu_ && gpu_->epoch == GraphicsDevice::epoch()) return !gpu_->failed;
    // Replacing the old Gpu runs its destructor; its epoch no longer matches, so the old buffer
    // names are left alone.
    gpu_ = std::make_unique<Gpu>();
    gpu_->epoch = GraphicsDevice::epoch();
    gpu_->program = ShaderProgram::Create("effects", shaders::kEffectVertex, shaders::kEffectFragment);
    gpu_->failed = !gpu_->program;
    if (gpu_->failed) {
        Log::Error("EffectsRenderer: shader unavailable, effects will not be drawn");
        return false;
    }
    glGenVertexArrays(1, &gpu_->vao);
    glGenBuffers(1, &gpu_->vbo);
    glGenBuffers(1, &gpu_->ibo);
    // The vertex array records the index buffer binding and, through each attribute pointer call,
    // the vertex buffer, so both are bound while it is active.
    glBindVertexArray(gpu_->vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_->ibo);
    const GLsizei stride = sizeof(EffectVertex);
    glEnableVertexAttribArray(shaders::kPosition);
    glVertexAttribPointer(shaders::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(shaders::kUv);
    glVertexAttribPointer(shaders::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, uv)));
    glEnableVertexAttribArray(shaders::kColor);
    glVertexAttribPointer(shaders::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, color)));
    // The mesh programs' other attributes are unused here; give them constants.
    glDisableVertexAttribArray(shaders::kNormal);
    glDisableVertexAttribArray(shaders::kOutlineNormal);
    glBindVertexArray(0);
    return true;
}

namespace {

enum class Kind { Particles, Sprite, Line };
// The pointer is untyped so that three classes fit in one sorted list; kind tells which cast is
// valid.
struct Item {
    Kind kind;
    const void* what;
    int order;
    float distance;
};

bool Visible(const Component& c, const RenderView& view) {
    if (!c.isActiveAndEnabled()) return false;
    // Without a camera there is no mask to test. The & 31 keeps the shift within 32 bits, so layer
    // 33 tests bit 1.
    return !view.camera || (view.camera->cullingMask & (1u << (c.gameObject().layer & 31)));
}

}  // namespace

void EffectsRenderer::Draw(const RenderView& view) {
    // Reset ahead of the early returns, so a view with nothing to draw reports zero.
    lastDrawCalls_ = 0;
    lastTriangles_ = 0;
    if (particles_.empty() && sprites_.empty() && lines_.empty() && shadows_.empty()) return;
    if (!EnsureGpu()) return;
    Gpu& g = *gpu_;
    Renderer* renderer = engine_.FindService<Renderer>();

    ShaderProgram& prog = *g.program;
    prog.Use();
    prog.Set("uViewProj", view.viewProjection);
    prog.Set("uTexture", 0);
    glBindVertexArray(g.vao);
    // The array buffer binding is not part of the vertex array state, and the uploads in submit go
    // to whatever is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glActiveTexture(GL_TEXTURE0);
    // Winding varies between effects, so both sides are drawn.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Effects are tested against the scene's depth but don't write it, so a nearly transparent
    // quad cannot hide what is drawn after it.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);

    // Uploads and draws whatever the batch holds, so callers clear and fill it first. An empty
    // batch costs no draw call.
    auto submit = [&](const TexturePtr& texture, bool additive) {
        EffectBatch& b = g.batch;
        if (b.indices.empty()) return;
        // A zero name means untextured, and the shader then uses the vertex colour alone.
        const GLuint tex = texture ? texture->Upload() : 0;
        glBindTexture(GL_TEXTURE_2D, tex);
        prog.Set("uUseTexture", tex ? 1 : 0);
        // Additive draws leave the target's alpha as it was. Normal blending builds up coverage:
        // alpha 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        if (additive)
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Respecifying the whole buffer lets the driver hand out fresh storage instead of waiting
        // for the previous draw.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(EffectVertex)),
                     b.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indices.size() * sizeof(uint32_t)),
                     b.indices.data(), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indices.size()), GL_UNSIGNED_INT, nullptr);
        ++lastDrawCalls_;
        lastTriangles_ += b.triangleCount();
        if (renderer) renderer->CountDraw(b.triangleCount());
    };

    // Blob shadows: one batch, flat on the ground, pulled towards the camera against the ground.
    g.batch.Clear();
    for (const BlobShadow* s : shadows_)
        if (Visible(*s, view)) g.batch.AddShadow(*s);
    if (!g.batch.indices.empty()) {
        // Enabled for the shadows alone; the negative offset makes them win the depth test against
        // the ground they lie on.
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        submit(EffectTextures::Get(EffectShape::SoftDot), false);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Sprites, lines and particles: by sorting order, then farthest first.
    std::vector<Item> items;
    auto distance = [&](const glm::vec3& p) { return glm::length(p - view.cameraPosition); };
    for (const ParticleSystem* p : particles_)
        if (Visible(*p, view) && p->particleCount() > 0)
            items.push_back({Kind::Particles, p, p->sortingOrder, distance(p->transform().position())});
    for (const SpriteRenderer* s : sprites_)
        if (Visible(*s, view))
            items.push_back({Kind::Sprite, s, s->sortingOrder, distance(s->transform().position())});
    for (const LineRenderer* l : lines_)
        if (Visible(*l, view) && l->positionCount() > 0) {
            // A line is placed by the average of its points. The positionCount check above guards
            // the division.
            const auto pts = l->WorldPositions();
            glm::vec3 mid(0.0f);
            for (const auto& q : pts) mid += q;
            items.push_back({Kind::Line, l, l->sortingOrder, distance(mid / static_cast<float>(pts.size()))});
        }
    // Sorting order outweighs distance: order 0 at 5 units is drawn before order 1 at 50. Full
    // ties keep the order of collection: particles, sprites, lines.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        return a.distance > b.distance;
    });
    for (const Item& it : items) {
        g.batch.Clear();
        switch (it.kind) {
            case Kind::Particles: {
                const auto& p = *static_cast<const ParticleSystem*>(it.what);
                g.batch.AddParticles(p, view);
                submit(EffectTextures::Get(p.sprite), p.additive);
                break;
            }
            case Kind::Sprite: {
                const auto& s = *static_cast<const SpriteRenderer*>(it.what);
                g.batch.AddSprite(s);
                submit(s.texture, s.additive);
                break;
            }
            case Kind::Line: {
                g.batch.AddLine(*static_cast<const LineRenderer*>(it.what), view);
                // Lines are untextured and alpha blended, so the uv values in their vertices have
                // no effect here.
                submit(nullptr, false);
                break;
            }
        }
    }

    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Puts back the state changed above for the passes that follow. The depth mask also governs
    // depth clears, so leaving it off would stop the next one from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

}  // namespace eng
