/*
 * Builds procedural meshes and toon materials from part data and hangs them on scene objects.
 * MakeOne takes its meshes and material from lookups that try this factory's own maps first. A
 * mesh not found there comes from a cache shared for the whole run, as do the pattern textures,
 * while materials stay with the factory. Shared results must be treated as read-only, because
 * other parts and models may hold the same pointer. The run-wide caches take no lock, so calls
 * must not overlap between threads.
 */
#include "game/characters/PartFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <memory>

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace game {
namespace {

using eng::Mesh;
using eng::MeshBuilder;
using eng::MeshPtr;

constexpr float kOutline = 0.02f;  // of the character's height

// Fixes each triangle's winding to face along its vertices' normals.
void OrientTriangles(Mesh& m) {
    // Testing t + 2 against the size avoids an unsigned underflow on an empty list and leaves out
    // an incomplete last triangle.
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3) {
        const glm::vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]], c = m.vertices[m.triangles[t + 2]];
        const glm::vec3 n = m.normals[m.triangles[t]] + m.normals[m.triangles[t + 1]] + m.normals[m.triangles[t + 2]];
        // The cross product is the way the current order faces. A negative dot product with the
        // summed normals means it faces inward, and swapping two corners turns it round. A
        // triangle without area gives 0 and stays as it is.
        if (glm::dot(glm::cross(b - a, c - a), n) < 0.0f) std::swap(m.triangles[t + 1], m.triangles[t + 2]);
    }
}

// A tube following an arc in the XY plane, with round ends.
MeshPtr ArcMesh(float radius, float tube, float fromDeg, float toDeg) {
    auto m = std::make_shared<Mesh>("Arc");
    constexpr int kAlong = 24, kAround = 10;
    const float a0 = glm::radians(fromDeg), a1 = glm::radians(toDeg);
    // Both loops run one step past the segment count: 25 rings of 11 vertices. The last vertex of
    // a ring repeats the first one's place but has v = 1, so the texture does not run backwards
    // across the seam.
    for (int i = 0; i <= kAlong; ++i) {
        const float a = a0 + (a1 - a0) * float(i) / kAlong;
        const glm::vec3 radial(std::cos(a), std::sin(a), 0.0f);
        for (int j = 0; j <= kAround; ++j) {
            const float b = glm::two_pi<float>() * float(j) / kAround;
            // The radial direction and Z are perpendicular unit vectors, so n has length 1 and
            // serves both as the offset from the tube's centre line and as the normal.
            const glm::vec3 n = std::cos(b) * radial + std::sin(b) * glm::vec3(0, 0, 1);
            m->vertices.push_back(radial * radius + n * tube);
            m->normals.push_back(n);
            m->uv.push_back({float(i) / kAlong, float(j) / kAround});
            m->colors.push_back(glm::vec4(1.0f));
        }
    }
    for (int i = 0; i < kAlong; ++i)
        for (int j = 0; j < kAround; ++j) {
            // q is the same place on the next ring, 11 vertices further on: i = 1, j = 0 gives p =
            // 11 and q = 22.
            const uint32_t p = uint32_t(i * (kAround + 1) + j), q = p + kAround + 1;
            m->triangles.insert(m->triangles.end(), {p, q, p + 1, p + 1, q, q + 1});
        }
    // A sphere of the tube's radius, centred on each end of the arc, closes the open tube.
    for (float a : {a0, a1}) {
        auto cap = MeshBuilder::Sphere(tube, 10, 6);
        m->Append(*cap, glm::vec3(std::cos(a), std::sin(a), 0.0f) * radius);
    }
    // Comes after the caps are appended so that their triangles are turned as well; the bounds too
    // need the finished vertex list.
    OrientTriangles(*m);
    m->RecalculateOutlineNormals();
    m->RecalculateBounds();
    return m;
}

// A flat four-pointed star in the XY plane.
MeshPtr StarMesh(float radius) {
    // Vertex 0 is the centre and vertices 1 to 8 are the rim, which the triangle fan below relies
    // on.
    auto m = std::make_shared<Mesh>("Star");
    m->vertices.push_back(glm::vec3(0.0f));
    for (int i = 0; i < 8; ++i) {
        const float a = glm::quarter_pi<float>() * float(i);
        // Even steps (0, 90, 180 and 270 degrees) are the long points; the odd ones between them
        // are pulled in to 28 % of the radius.
        const float r = (i % 2 == 0) ? radius : radius * 0.28f;
        m->vertices.push_back({std::cos(a) * r, std::sin(a) * r, 0.0f});
    }
    for (auto& v : m->vertices) {
        // The normals all point to -Z, so OrientTriangles turns the whole star to face that way.
        m->normals.push_back({0.0f, 0.0f, -1.0f});
        m->uv.push_back({v.x / (2 * radius) + 0.5f, v.y / (2 * radius) + 0.5f});
        m->colors.push_back(glm::vec4(1.0f));
    }
    // The modulo closes the fan: i = 7 gives the triangle 0, 8, 1.
    for (uint32_t i = 0; i < 8; ++i) m->triangles.insert(m->triangles.end(), {0u, 1 + i, 1 + (i + 1) % 8});
    OrientTriangles(*m);
    m->RecalculateBounds();
    return m;
}

// The top of a sphere down to `degrees` from its pole, open below (caps, helmets).
MeshPtr DomeMesh(float radius, float degrees) {
    auto m = std::make_shared<Mesh>("Dome");
    constexpr int kAround = 32, kRings = 12;
    // The clamp keeps the dome from shrinking to nothing or closing into a full sphere. At 90
    // degrees the 12 rings lie 7.5 degrees apart.
    const float maxTheta = glm::radians(std::clamp(degrees, 10.0f, 179.0f));
    for (int i = 0; i <= kRings; ++i) {
        const float th = maxTheta * float(i) / kRings;
        for (int j = 0; j <= kAround; ++j) {
            const float ph = glm::two_pi<float>() * float(j) / kAround;
            // At i = 0 all 33 vertices fall on the pole, so one triangle of each quad in the first
            // ring has no area.
            const glm::vec3 n(std::sin(th) * std::cos(ph), std::cos(th), std::sin(th) * std::sin(ph));
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->uv.push_back({float(j) / kAround, 1.0f - float(i) / kRings});
            m->colors.push_back(glm::vec4(1.0f));
        }
    }
    for (int i = 0; i < kRings; ++i)
        for (int j = 0; j < kAround; ++j) {
            const uint32_t p = uint32_t(i * (kAround + 1) + j), q = p + kAround + 1;
            m->triangles.insert(m->triangles.end(), {p, q, p + 1, p + 1, q, q + 1});
        }
    OrientTriangles(*m);
    m->RecalculateOutlineNormals();
    m->RecalculateBounds();
    return m;
}

// Shared for the whole run by recipe: a part's mesh depends only on its shape's kind and sizes, a
// pattern only on its finish and colours, so a scene reloaded every round builds none of them
// again. Each is held while a model shows it; the most recently asked for are kept a while
// longer (kKeep of each), so the next load finds them even after the last scene let go.
template <typename Key, typename T, size_t kKeep>
class RunShared {
public:
    // Returns the live item for a key, or calls make and remembers the result. make runs before
    // Get returns, so it may capture the caller's locals by reference.
    template <typename Make>
    std::shared_ptr<T> Get(const Key& key, Make&& make) {
        std::shared_ptr<T> item;
        // A recipe can outlive its item: lock then gives null, and the item is built again under
        // the same key.
        if (auto it = all_.find(key); it != all_.end()) item = it->second.lock();
        if (!item) {
            item = make();
            all_[key] = item;
            // Counts rebuilds of a forgotten item too, not just distinct recipes.
            ++built_;
        }
        // A ring of owning pointers, written on hits as well as builds. With 768 places, the 769th
        // request overwrites the first, and an item asked for twice takes two places.
        recent_[next_++ % kKeep] = item;
        // The sweep waits until the map is four times the ring's size, 3072 recipes for meshes, so
        // small maps are never scanned.
        if (all_.size() > 4 * kKeep) {  // forget recipes whose items are gone
            for (auto it = all_.begin(); it != all_.end();) it = it->second.expired() ? all_.erase(it) : std::next(it);
        }
        return item;
    }
    int built() const { return built_; }

private:
    // Weak, so this map alone keeps nothing alive; that is left to recent_ and to whoever uses the
    // item.
    std::map<Key, std::weak_ptr<T>> all_;
    std::array<std::shared_ptr<T>, kKeep> recent_;
    size_t next_ = 0;
    int built_ = 0;
};

using MeshKey = std::tuple<int, float, float, float, float>;
// (A part's full and coarse meshes each take a place.)
RunShared<MeshKey, Mesh, 768>& SharedMeshes() {
    // Made on first use and then kept until the program ends, which is what lets meshes outlast a
    // scene.
    static RunShared<MeshKey, Mesh, 768> shared;
    return shared;
}
using PatternKey = std::tuple<int, float, float, float, float, float, float, float, float>;
RunShared<PatternKey, eng::Texture, 384>& SharedPatterns() {
    static RunShared<PatternKey, eng::Texture, 384> shared;
    return shared;
}

// Fills a 64 by 64 tile with the base colour and sets the accent pixels over it. The periods of 16
// and 32 pixels divide 64, so the repeated tile shows no seam.
eng::TexturePtr DrawPattern(Finish finish, glm::vec4 base, glm::vec4 accent) {
    constexpr int n = 64;
    auto tex = std::make_shared<eng::Texture>(n, n, base);
    tex->wrapMode = eng::WrapMode::Repeat;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool on = false;
            switch (finish) {
                // Bands 8 pixels high: rows 0 to 7 are accent, 8 to 15 base, and so on, four of
                // each per tile.
                case Finish::Stripes: on = (y / 8) % 2 == 0; break;
                case Finish::Checks: on = ((x / 16) + (y / 16)) % 2 == 0; break;
                case Finish::Dots: {
                    // Two offset rows of dots per tile.
                    const float cx = float(x % 16) - 7.5f, cy = float(y % 16) - 7.5f;
                    // Shifting by 8 moves the dots of odd rows half a cell sideways. They then
                    // straddle cell borders, and the one cut by the tile's edge is completed by
                    // the repeat.
                    const float ox = float((x + 8) % 16) - 7.5f;
                    // 7.5 is the middle of a 16-pixel cell, and 16 is the squared radius, so dots
                    // are about 8 pixels across.
                    on = ((y / 16) % 2 == 0) ? (cx * cx + cy * cy < 16.0f) : (ox * ox + cy * cy < 16.0f);
                    break;
                }
                default: break;
            }
            if (on) tex->SetPixel(x, y, accent);
        }
    tex->Apply();
    return tex;
}

eng::TexturePtr PatternTexture(Finish finish, glm::vec4 base, glm::vec4 accent) {
    // Holds everything DrawPattern reads; an input left out here would let two different patterns
    // share one texture.
    const PatternKey key{int(finish), base.r, base.g, base.b, base.a, accent.r, accent.g, accent.b, accent.a};
    return SharedPatterns().Get(key, [&] { return DrawPattern(finish, base, accent); });
}

}  // namespace

// Bones other than those of the arms and legs are their own mirror image, and applying this twice
// gives the first bone back.
CharacterBone PartFactory::OtherSide(CharacterBone bone) {
    switch (bone) {
        case CharacterBone::UpperArmL: return CharacterBone::UpperArmR;
        case CharacterBone::LowerArmL: return CharacterBone::LowerArmR;
        case CharacterBone::UpperArmR: return CharacterBone::UpperArmL;
        case CharacterBone::LowerArmR: return CharacterBone::LowerArmL;
        case CharacterBone::UpperLegL: return CharacterBone::UpperLegR;
        case CharacterBone::LowerLegL: return CharacterBone::LowerLegR;
        case CharacterBone::UpperLegR: return CharacterBone::UpperLegL;
        case CharacterBone::LowerLegR: return CharacterBone::LowerLegL;
        default: return bone;
    }
}

PartShape PartFactory::Mirrored(const PartShape& shape) {
    PartShape m = shape;
    // The copy is a finished single shape, so it must not ask for a mirror image of its own.
    m.mirror = false;
    m.bone = OtherSide(shape.bone);
    m.position.x = -shape.position.x;
    // Reflection across x = 0 reverses turns about y and z but keeps those about x: angles (10,
    // 20, 30) become (10, -20, -30). dims and scale stay the same, so both sides use one mesh.
    m.euler.y = -shape.euler.y;
    m.euler.z = -shape.euler.z;
    return m;
}

eng::GameObject& PartFactory::Group(const std::string& name, eng::Transform& parent, bool active) {
    eng::GameObject& go = active ? eng::GameObject::Create(name, &parent) : eng::GameObject::CreateInactive(name, &parent);
    go.layer = layer_;
    return go;
}

// Names the object after its parent and a count that runs over the whole factory: the third part
// made, under a group "Hat", is "Hat_2".
eng::GameObject& PartFactory::MakeOne(const PartShape& shape, eng::Transform& parent) {
    eng::GameObject& go = eng::GameObject::Create(fmt::format("{}_{}", parent.gameObject().name, partsMade_), &parent);
    go.layer = layer_;
    go.transform().SetLocalPosition(shape.position);
    go.transform().SetLocalEulerAngles(shape.euler);
    go.transform().SetLocalScale(shape.scale);
    auto& r = go.AddComponent<eng::MeshRenderer>(MeshFor(shape), MaterialFor(shape.paint));
    r.outlineSize = outlineSize_;
    // The assignment inside the condition is intended: a shape without a coarse form gets a null
    // lodMesh and keeps the renderer's default threshold.
    if ((r.lodMesh = CoarseMeshFor(shape))) r.lodBelowPixels = kCoarseBelowPixels;
    ++partsMade_;
    return go;
}

eng::MeshPtr PartFactory::MeshFor(const PartShape& s) { return SharedMesh(s, /*coarse=*/false); }

eng::MeshPtr PartFactory::CoarseMeshFor(const PartShape& s) {
    switch (s.kind) {
        case ShapeKind::Arc:
        case ShapeKind::Star:
        case ShapeKind::Dome: return nullptr;  // few triangles already
        default: return SharedMesh(s, /*coarse=*/true);
    }
}

eng::MeshPtr PartFactory::SharedMesh(const PartShape& s, bool coarse) {
    // The coarse flag sits above the kind values (0 to 8), so a RoundedBox has key 2 in full and
    // 258 in coarse form. Position, scale and paint are left out because BuildMesh does not read
    // them.
    const auto key = std::make_tuple(int(s.kind) | (coarse ? kCoarseKey : 0), s.dims.x, s.dims.y, s.dims.z, s.dims.w);
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second;
    MeshPtr mesh = SharedMeshes().Get(key, [&] { return BuildMesh(s, coarse); });
    // This owning copy keeps the mesh for the factory's lifetime, even after the run-wide ring has
    // moved on.
    meshes_[key] = mesh;
    return mesh;
}

int PartFactory::MeshesBuilt() { return SharedMeshes().built(); }

eng::MeshPtr PartFactory::BuildMesh(const PartShape& s, bool coarse) {
    // The coarse forms have about a quarter of the triangles: where they are drawn (a part spans
    // under kCoarseBelowPixels) their outline is within about half a pixel of the full mesh's.
    MeshPtr mesh;
    const glm::vec4 d = s.dims;
    // A new ShapeKind needs a case here; without one, mesh stays null.
    switch (s.kind) {
        case ShapeKind::Sphere: mesh = coarse ? MeshBuilder::Sphere(d.x, 14, 9) : MeshBuilder::Sphere(d.x, 28, 18); break;
        case ShapeKind::Capsule:
            // The whole height is at least the two round ends: radius 0.3 with height 0.5 is built
            // 0.6 high, a plain ball.
            mesh = MeshBuilder::Capsule(d.x, std::max(d.y, 2.0f * d.x), coarse ? 12 : 24, coarse ? 4 : 8);
            break;
        case ShapeKind::RoundedBox: mesh = MeshBuilder::RoundedBox(glm::vec3(d), d.w, coarse ? 2 : 4); break;
        case ShapeKind::Cone: mesh = MeshBuilder::Cone(d.x, d.y, coarse ? 12 : 24); break;
        case ShapeKind::Torus: mesh = coarse ? MeshBuilder::Torus(d.x, d.y, 16, 6) : MeshBuilder::Torus(d.x, d.y, 32, 10); break;
        case ShapeKind::Cylinder:
            // A top radius of 0 is passed on as -1, the mark for straight sides, so a pointed
            // shape has to be a Cone.
            mesh = MeshBuilder::Cylinder(d.x, d.y, coarse ? 14 : 28, glm::vec4(1.0f), d.z > 0.0f ? d.z : -1.0f);
            break;
        // This kind and the two below ignore coarse, which is why CoarseMeshFor returns null for
        // them.
        case ShapeKind::Arc: mesh = ArcMesh(d.x, d.y, d.z, d.w); break;
        case ShapeKind::Star: mesh = StarMesh(d.x); break;
        case ShapeKind::Dome: mesh = DomeMesh(d.x, d.y); break;
    }
    return mesh;
}

eng::MaterialPtr PartFactory::MaterialFor(const Paint& p) {
    // Colours are compared to three decimals: 0.5001 and 0.5004 both read 0.500 and share one
    // material. The outline flag belongs in the key because it changes the width set below.
    const std::string key = fmt::format("{}|{:.3f},{:.3f},{:.3f},{:.3f}|{:.3f},{:.3f},{:.3f}|{}", int(p.finish), p.color.r,
                                        p.color.g, p.color.b, p.color.a, p.accent.r, p.accent.g, p.accent.b, p.outline);
    if (auto it = materials_.find(key); it != materials_.end()) return it->second;
    auto m = eng::Material::Toon(p.color, p.outline ? kOutline : 0.0f);
    switch (p.finish) {
        case Finish::Matte: break;
        case Finish::Stripes:
        case Finish::Dots:
        case Finish::Checks:
            // The texture already holds both colours, so the material's own colour goes to white
            // to leave them untinted.
            m->color = glm::vec4(1.0f);
            m->texture = PatternTexture(p.finish, p.color, p.accent);
            break;
        case Finish::Glossy:
            m->gloss = 0.65f;
            m->rimStrength = 0.55f;
            break;
        case Finish::Metal:
            m->gloss = 0.95f;
            m->rimStrength = 0.7f;
            m->rimColor = {1.0f, 0.97f, 0.85f};
            m->shadeColor = {0.62f, 0.50f, 0.52f};
            m->rampSoftness = 0.04f;
            break;
        case Finish::Glow:
            m->emission = glm::vec3(p.color) * 0.55f;
            m->gloss = 0.3f;
            m->rimStrength = 0.6f;
            m->shadeColor = {0.9f, 0.85f, 0.9f};
            break;
        case Finish::Glass:
            m->transparent = true;
            m->gloss = 1.0f;
            m->rimStrength = 0.8f;
            // Overrides the paint's outline flag, so glass has no line even when one is asked for.
            m->outlineWidth = 0.0f;
            break;
        case Finish::Unlit:
            m->shading = eng::ShadingMode::Unlit;
            m->outlineWidth = 0.0f;
            m->transparent = p.color.a < 1.0f;
            break;
    }
    if (p.finish == Finish::Unlit) m->doubleSided = true;  // flat twinkles and decals
    // Stored once fully set up. Later parts with the same paint get this very object, so changing
    // it afterwards changes them all.
    materials_[key] = m;
    return m;
}

}  // namespace game
