#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBatch.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/PostAntiAliasing.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

struct Renderer::Gpu {
    uint64_t epoch = 0;
    std::unique_ptr<ShaderProgram> toon, outline, gradient;
    GLuint emptyVao = 0;
    bool failed = false;
    // Merged geometry by camera and draw group; dropped when unused for a while.
    std::unordered_map<std::string, std::unique_ptr<MeshBatch>> batches;
    ~Gpu() {
        if (emptyVao && GraphicsDevice::IsCurrent(epoch)) glDeleteVertexArrays(1, &emptyVao);
    }
};

namespace {

struct DrawItem {
    MeshRenderer* renderer;
    Mesh* mesh;
    Material* material;
    glm::mat4 model;
    float distance;  // from the camera, for sorting transparent items
    float size;      // world size the outline width is a fraction of
};

// What a draw group shares: every material setting the toon program reads except the tint (baked
// into the merged vertex colours), and the outline's colour. Raw bytes, compared exactly.
std::string GroupKey(const Material& m, bool outlined, bool settled) {
    std::string key;
    auto put = [&key](const auto& v) { key.append(reinterpret_cast<const char*>(&v), sizeof v); };
    const Texture* tex = m.texture.get();
    put(tex);
    put(m.shading);
    put(m.bands);
    put(m.rampSoftness);
    put(m.shadeColor);
    put(m.rimColor);
    put(m.rimStrength);
    put(m.rimWidth);
    put(m.gloss);
    put(m.emission);
    put(m.doubleSided);
    put(m.renderQueue);
    put(outlined);
    if (outlined) put(m.outlineColor);
    put(settled);
    return key;
}

// Frames a renderer's transform must stay unchanged before it joins the kept (static) batches.
constexpr int kSettleFrames = 3;
// Frames an unused batch keeps its GPU copy.
constexpr int kBatchKeepFrames = 120;

const Material& DefaultMaterial() {
    static const Material m;
    return m;
}

// Uploads the mesh if it changed; false when it has nothing to draw.
bool EnsureUploaded(const Mesh& mesh) {
    Mesh::Gpu& g = mesh.gpu();
    if (mesh.vertices.empty() || mesh.triangles.empty()) return false;
    if (g.vao && g.contextEpoch == GraphicsDevice::epoch() && g.uploadedVersion == mesh.version()) return true;
    std::string why;
    if (!mesh.Validate(&why)) {
        if (g.uploadedVersion != mesh.version()) Log::Error("Mesh {} cannot be drawn: {}", mesh.name, why);
        g.uploadedVersion = mesh.version();
        return false;
    }
    if (!g.vao || g.contextEpoch != GraphicsDevice::epoch()) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        g.contextEpoch = GraphicsDevice::epoch();
    }
    constexpr int kFloats = 15;  // position 3, normal 3, uv 2, colour 4, outline normal 3
    const size_t n = mesh.vertices.size();
    std::vector<float> data(n * kFloats);
    for (size_t i = 0; i < n; ++i) {
        float* d = &data[i * kFloats];
        const glm::vec3& p = mesh.vertices[i];
        const glm::vec3& nn = mesh.normals[i];
        const glm::vec2 uv = mesh.uv.empty() ? glm::vec2(0.0f) : mesh.uv[i];
        const glm::vec4 c = mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i];
        const glm::vec3 on = mesh.outlineNormals.empty() ? nn : mesh.outlineNormals[i];
        const float values[kFloats] = {p.x, p.y, p.z, nn.x, nn.y, nn.z, uv.x, uv.y, c.r, c.g, c.b, c.a, on.x, on.y, on.z};
        std::copy(values, values + kFloats, d);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    const GLsizei stride = kFloats * sizeof(float);
    auto attrib = [&](GLuint slot, int count, int offsetFloats) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(offsetFloats * sizeof(float))));
    };
    attrib(shaders::kPosition, 3, 0);
    attrib(shaders::kNormal, 3, 3);
    attrib(shaders::kUv, 2, 6);
    attrib(shaders::kColor, 4, 8);
    attrib(shaders::kOutlineNormal, 3, 12);
    glBindVertexArray(0);
    g.uploadedVersion = mesh.version();
    return true;
}

// Whether a mesh can be merged: its arrays agree (checked once per version, logged like uploads).
// How many pixels of a view `viewHeight` pixels high a sphere of this radius spans at this
// distance from the camera (an orthographic view: at any distance); a camera inside it: no limit.
float SpanPixels(const Camera& camera, float viewHeight, float radius, float distance) {
    if (camera.orthographic) return camera.orthographicSize > 0.0f ? radius * viewHeight / camera.orthographicSize : 0.0f;
    if (distance <= radius) return std::numeric_limits<float>::infinity();
    return radius * viewHeight / (distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
}

bool EnsureValid(const Mesh& mesh) {
    if (mesh.vertices.empty() || mesh.triangles.empty()) return false;
    struct Checked {
        uint64_t version;
        bool ok;
    };
    static std::unordered_map<uint64_t, Checked> checked;  // by mesh uid
    if (checked.size() > 8192) checked.clear();
    auto it = checked.find(mesh.uid());
    if (it != checked.end() && it->second.version == mesh.version()) return it->second.ok;
    std::string why;
    const bool ok = mesh.Validate(&why);
    if (!ok && (it == checked.end() || it->second.ok)) Log::Error("Mesh {} cannot be drawn: {}", mesh.name, why);
    checked[mesh.uid()] = {mesh.version(), ok};
    return ok;
}

// The six planes of a view-projection matrix (inward normals, unnormalised is fine for sphere tests
// once normalised).
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        for (int i = 0; i < 3; ++i) {
            glm::vec4 row(m[0][i], m[1][i], m[2][i], m[3][i]);
            glm::vec4 w(m[0][3], m[1][3], m[2][3], m[3][3]);
            planes[i * 2] = w + row;
            planes[i * 2 + 1] = w - row;
        }
        for (auto& p : planes) p /= std::max(glm::length(glm::vec3(p)), 1e-12f);
    }
    bool Intersects(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

}  // namespace

Renderer::Renderer(Engine& engine) : wallClock_(!engine.config().frameDt) {}

Renderer::~Renderer() = default;

void Renderer::OnRender() { RenderFrame(); }

int Renderer::AddPass(Pass pass, int passOrder) {
    const int token = nextPassToken_++;
    passes_.push_back({token, passOrder, std::move(pass)});
    std::stable_sort(passes_.begin(), passes_.end(), [](const PassEntry& a, const PassEntry& b) { return a.order < b.order; });
    return token;
}

void Renderer::RemovePass(int token) {
    std::erase_if(passes_, [token](const PassEntry& p) { return p.token == token; });
}

template <typename T>
static void AddUnique(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
template <typename T>
static void RemoveItem(std::vector<T*>& list, T& item) {
    std::erase(list, &item);
}

void Renderer::Add(Camera& c) { AddUnique(cameras_, c); }
void Renderer::Remove(Camera& c) {
    RemoveItem(cameras_, c);
    // Its merged batches go with it, not some frames later: a scene loaded again (every round)
    // would otherwise hold the old camera's copies of the scenery beside the new one's.
    if (!gpu_) return;
    const Camera* camera = &c;  // batches are keyed by the camera's address, as RenderCamera makes them
    const std::string cameraKey(reinterpret_cast<const char*>(&camera), sizeof camera);
    std::erase_if(gpu_->batches, [&](const auto& b) { return b.first.starts_with(cameraKey); });
}
int Renderer::keptBatches() const { return gpu_ ? static_cast<int>(gpu_->batches.size()) : 0; }

void Renderer::Add(MeshRenderer& r) { AddUnique(meshRenderers_, r); }
void Renderer::Remove(MeshRenderer& r) {
    RemoveItem(meshRenderers_, r);
    motion_.erase(&r);
}
void Renderer::Add(Light& l) { AddUnique(lights_, l); }
void Renderer::Remove(Light& l) { RemoveItem(lights_, l); }

bool Renderer::EnsureGpu() {
    if (!GraphicsDevice::available()) return false;
    if (gpu_ && gpu_->epoch == GraphicsDevice::epoch()) return !gpu_->failed;
    gpu_ = std::make_unique<Gpu>();
    gpu_->epoch = GraphicsDevice::epoch();
    gpu_->toon = ShaderProgram::Create("toon", shaders::kToonVertex, shaders::kToonFragment);
    gpu_->outline = ShaderProgram::Create("outline", shaders::kOutlineVertex, shaders::kOutlineFragment);
    gpu_->gradient = ShaderProgram::Create("gradient", shaders::kGradientVertex, shaders::kGradientFragment);
    gpu_->failed = !gpu_->toon || !gpu_->outline || !gpu_->gradient;
    if (gpu_->failed) Log::Error("Renderer: shaders unavailable, nothing will be drawn");
    glGenVertexArrays(1, &gpu_->emptyVao);
    return !gpu_->failed;
}

void Renderer::RenderFrame() {
    stats_ = RenderStats{};
    if (!EnsureGpu()) return;
    ++frame_;
    std::erase_if(gpu_->batches, [&](const auto& b) { return frame_ - b.second->lastUsedFrame > kBatchKeepFrames; });
    std::vector<Camera*> order;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled() && (c->targetTexture || !screenCovered())) order.push_back(c);
    if (screenCovered()) {
        // What covers the screen is drawn over a cleared one.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, Screen::width, Screen::height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Cameras drawing into textures first (their results may be shown by the others), then by depth.
    std::stable_sort(order.begin(), order.end(), [](Camera* a, Camera* b) {
        if (bool(a->targetTexture) != bool(b->targetTexture)) return bool(a->targetTexture);
        return a->depth < b->depth;
    });
    // The smoothing of the screen's 3D pass (RenderQuality.h): chosen from the frame time in play.
    const auto now = std::chrono::steady_clock::now();
    // (Frames with the screen covered draw no 3D and say nothing of its cost.)
    if ((wallClock_ || RenderQuality::choosesOnFixedClock()) && !screenCovered()) {
        RenderQuality::BeginAutomatic();
        if (lastFrameStart_) RenderQuality::Sample(std::chrono::duration<double>(now - *lastFrameStart_).count());
    }
    lastFrameStart_ = screenCovered() ? std::nullopt : std::optional(now);
    const bool postProcess = RenderQuality::antiAliasing() == AntiAliasing::PostProcess;
    // [renderb] Screen cameras draw into a multisampled target where the default framebuffer is
    // not multisampled, resolved before the UI and any capture (MultisampleTarget.h).
    static MultisampleTarget screenTarget;
    static PostAntiAliasing postTarget;
    // Only the smoothing in use keeps its screen-sized buffers (a device that moves up from the
    // filter to multisampling frees the filter's copy of the screen, and the other way round).
    if (postProcess) screenTarget.Release();
    else postTarget.Release();
    bool multisampled = false, triedMultisample = postProcess, drewScreen = false;
    for (Camera* c : order) {
        if (!c->targetTexture && !triedMultisample) {
            triedMultisample = true;
            multisampled = screenTarget.Begin(Screen::width, Screen::height);
        }
        drewScreen = drewScreen || !c->targetTexture;
        RenderCameraNow(*c);
        if (multisampled && c->targetTexture) screenTarget.Begin(Screen::width, Screen::height);
    }
    if (multisampled) {
        screenTarget.Resolve();
        ++stats_.drawCalls;  // the resolve blit is a full-screen pass of its own
        ++stats_.blits;
    }
    if (postProcess && drewScreen && postTarget.Apply(Screen::width, Screen::height)) {
        stats_.drawCalls += 1;  // the filter's full-screen triangle
        ++stats_.blits;         // and the copy of the 3D image it reads
    }
    // Leave GL as later drawing (the UI) expects it: the whole screen, default winding, no culling.
    glViewport(0, 0, Screen::width, Screen::height);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
}

void Renderer::RenderCameraNow(Camera& camera) {
    if (!EnsureGpu()) return;
    if (camera.targetTexture && !camera.targetTexture->Bind()) return;
    RenderCamera(camera);
    ++stats_.cameras;
    if (camera.targetTexture) RenderTexture::BindScreen();
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
}

void Renderer::RenderCamera(Camera& camera) {
    const Rect pr = camera.pixelRect();
    const GLint vx = static_cast<GLint>(std::lround(pr.x)), vy = static_cast<GLint>(std::lround(pr.y));
    const GLsizei vw = static_cast<GLsizei>(std::lround(pr.width)), vh = static_cast<GLsizei>(std::lround(pr.height));
    if (vw <= 0 || vh <= 0) return;
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor: {
            const glm::vec4& b = camera.backgroundColor;
            glClearColor(b.r, b.g, b.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Gradient: {
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glDisable(GL_CULL_FACE);
            ShaderProgram& g = *gpu_->gradient;
            g.Use();
            g.Set("uTop", glm::vec4(glm::vec3(camera.backgroundTop), 1.0f));
            g.Set("uBottom", glm::vec4(glm::vec3(camera.backgroundBottom), 1.0f));
            glBindVertexArray(gpu_->emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            CountDraw(1);
            break;
        }
        case CameraClearFlags::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClearFlags::Nothing: break;
    }

    RenderView view;
    view.camera = &camera;
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.cameraPosition = camera.transform().position();
    view.pixelRect = pr;

    // Light: the brightest enabled one, else the settings' default.
    glm::vec3 lightDir = glm::normalize(RenderSettings::defaultLightDirection);
    glm::vec3 lightColor = RenderSettings::defaultLightColor;
    const Light* best = nullptr;
    for (const Light* l : lights_)
        if (l->isActiveAndEnabled() && (!best || l->intensity > best->intensity)) best = l;
    if (best) {
        lightDir = best->transform().forward();
        lightColor = best->color * best->intensity;
    }

    // Gather and cull.
    const Frustum frustum(view.viewProjection);
    std::vector<DrawItem> opaque, transparent;
    for (MeshRenderer* r : meshRenderers_) {
        if (!r->isActiveAndEnabled() || !r->mesh) continue;
        if (!(camera.cullingMask & (1u << (r->gameObject().layer & 31)))) continue;
        Mesh* mesh = r->mesh.get();
        if (mesh->vertices.empty()) continue;
        const glm::mat4& model = r->transform().localToWorldMatrix();
        const glm::vec3 scale(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                              glm::length(glm::vec3(model[2])));
        const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->bounds().center, 1.0f));
        const glm::vec3 worldSize = mesh->bounds().size() * scale;
        const float radius = glm::length(mesh->bounds().extents * scale);
        Material* mat = r->sharedMaterial ? r->sharedMaterial.get() : const_cast<Material*>(&DefaultMaterial());
        const float outlinePad = mat->outlineWidth * std::max({worldSize.x, worldSize.y, worldSize.z});
        if (!frustum.Intersects(centre, radius + outlinePad)) {
            ++stats_.meshesCulled;
            continue;
        }
        const float distance = glm::length(centre - view.cameraPosition);
        if (r->lodMesh && r->lodBelowPixels > 0.0f && !r->lodMesh->vertices.empty() &&
            SpanPixels(camera, pr.height, radius, distance) < r->lodBelowPixels)
            mesh = r->lodMesh.get();
        DrawItem item{r, mesh, mat, model, distance,
                      r->outlineSize > 0.0f ? r->outlineSize : std::max({worldSize.x, worldSize.y, worldSize.z})};
        (mat->transparent ? transparent : opaque).push_back(item);
    }
    stats_.meshesDrawn += static_cast<int>(opaque.size() + transparent.size());
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
        return a.material < b.material;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
        return a.distance > b.distance;
    });

    ShaderProgram& toon = *gpu_->toon;
    auto setupToon = [&]() {
        toon.Use();
        toon.Set("uViewProj", view.viewProjection);
        toon.Set("uLightDir", -lightDir);
        toon.Set("uLightColor", lightColor);
        toon.Set("uAmbient", RenderSettings::ambientColor);
        toon.Set("uCameraPos", view.cameraPosition);
        toon.Set("uTexture", 0);
    };
    auto drawToon = [&](const DrawItem& it, const MeshBatch* batch = nullptr) {
        if (!batch && !EnsureUploaded(*it.mesh)) return;
        const Material& m = *it.material;
        if (m.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
        toon.Set("uModel", it.model);
        toon.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(it.model)));
        toon.Set("uColor", m.color);
        GLuint tex = m.texture ? m.texture->Upload() : 0;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
        toon.Set("uUseTexture", tex ? 1 : 0);
        toon.Set("uUnlit", m.shading == ShadingMode::Unlit ? 1 : 0);
        toon.Set("uBands", m.bands);
        toon.Set("uSoftness", m.rampSoftness);
        toon.Set("uShadeColor", m.shadeColor);
        toon.Set("uRimColor", m.rimColor);
        toon.Set("uRimStrength", m.rimStrength);
        toon.Set("uRimWidth", m.rimWidth);
        toon.Set("uGloss", m.gloss);
        toon.Set("uEmission", m.emission);
        if (batch) {
            batch->Draw();
            CountDraw(batch->triangles());
            return;
        }
        glBindVertexArray(it.mesh->gpu().vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it.mesh->triangles.size()), GL_UNSIGNED_INT, nullptr);
        CountDraw(it.mesh->triangleCount());
    };

    // Opaque meshes, in draw groups: meshes sharing every material setting but the tint are merged
    // into one draw (MeshBatch); scenery that stays put is merged once and kept, moving meshes are
    // merged again each frame. Meshes that write no depth keep their own draws and their order.
    struct Group {
        std::string key;
        int renderQueue;
        bool outlined, settled;
        std::vector<const DrawItem*> items;
    };
    std::vector<Group> groups;
    std::unordered_map<std::string, size_t> groupIndex;
    for (const DrawItem& it : opaque) {
        const Material& m = *it.material;
        const bool outlined = m.outlineWidth > 0.0f && it.renderer->drawOutline && m.shading != ShadingMode::Unlit;
        Motion& mo = motion_[it.renderer];
        if (mo.frame != frame_) {
            mo.still = (mo.frame == frame_ - 1 && mo.model == it.model) ? mo.still + 1 : 0;
            mo.model = it.model;
            mo.frame = frame_;
        }
        const bool settled = mo.still >= kSettleFrames;
        std::string key = m.depthWrite ? GroupKey(m, outlined, settled) : "single:" + std::to_string(uintptr_t(&it));
        auto [pos, added] = groupIndex.emplace(key, groups.size());
        if (added) groups.push_back({std::move(key), m.renderQueue, outlined, settled, {}});
        groups[pos->second].items.push_back(&it);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.renderQueue < b.renderQueue; });
    const std::string cameraKey(reinterpret_cast<const char*>(&view.camera), sizeof view.camera);
    std::vector<MeshBatch*> groupBatch(groups.size(), nullptr);
    std::vector<BatchItem> batchItems;
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        if (group.items.size() < 2) continue;
        batchItems.clear();
        for (const DrawItem* it : group.items) {
            if (it->mesh->triangles.empty()) continue;
            if (!EnsureValid(*it->mesh)) continue;
            batchItems.push_back({it->mesh, it->model, it->material->color,
                                  group.outlined ? it->material->outlineWidth * it->size : 0.0f});
        }
        auto& batch = gpu_->batches[cameraKey + group.key];
        if (!batch) batch = std::make_unique<MeshBatch>();
        batch->lastUsedFrame = frame_;
        if (batch->Prepare(batchItems, !group.settled)) {
            groupBatch[g] = batch.get();
            ++stats_.batches;
            stats_.batchedMeshes += static_cast<int>(batchItems.size());
        }
    }

    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    setupToon();
    const glm::mat4 identity(1.0f);
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        if (!groupBatch[g]) {
            if (group.items.size() >= 2) continue;  // nothing drawable in it
            for (const DrawItem* it : group.items) {
                glDepthMask(it->material->depthWrite ? GL_TRUE : GL_FALSE);
                drawToon(*it);
            }
            continue;
        }
        glDepthMask(GL_TRUE);
        const Material& m = *group.items.front()->material;
        DrawItem merged = *group.items.front();
        merged.model = identity;
        Material look = m;
        look.color = glm::vec4(1.0f);  // the tints are in the vertex colours
        merged.material = &look;
        drawToon(merged, groupBatch[g]);
    }
    glDepthMask(GL_TRUE);

    // Outlines: the hull pushed out along the normals, back faces only.
    ShaderProgram& outline = *gpu_->outline;
    bool outlineReady = false;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        if (!group.outlined) continue;
        if (!outlineReady) {
            outline.Use();
            outline.Set("uViewProj", view.viewProjection);
            outlineReady = true;
        }
        if (MeshBatch* batch = groupBatch[g]) {
            outline.Set("uBaked", 1);
            outline.Set("uModel", identity);
            outline.Set("uNormalMatrix", glm::mat3(1.0f));
            outline.Set("uWidth", 0.0f);
            outline.Set("uOutlineColor", group.items.front()->material->outlineColor);
            batch->Draw();
            CountDraw(batch->triangles());
            continue;
        }
        if (group.items.size() >= 2) continue;
        outline.Set("uBaked", 0);
        for (const DrawItem* it : group.items) {
            const Material& m = *it->material;
            if (!EnsureUploaded(*it->mesh)) continue;
            outline.Set("uModel", it->model);
            outline.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(it->model)));
            outline.Set("uWidth", m.outlineWidth * it->size);
            outline.Set("uOutlineColor", m.outlineColor);
            glBindVertexArray(it->mesh->gpu().vao);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(it->mesh->triangles.size()), GL_UNSIGNED_INT, nullptr);
            CountDraw(it->mesh->triangleCount());
        }
    }
    glCullFace(GL_BACK);

    // Extra passes (sprites, lines, particles).
    for (const PassEntry& p : passes_) p.pass(view);

    // Transparent meshes, farthest first, no depth writes.
    if (!transparent.empty()) {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        setupToon();
        for (const DrawItem& it : transparent) drawToon(it);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

}  // namespace eng
