// The four base characters. Head-bone space: the skull is a sphere of radius 0.42 at the origin,
// the face looks along +Z, +Y is up. Each has its own skin tone, ears, hair and build, so the
// four read apart in silhouette: round-eared and chubby, pointy-eared and slim with spikes,
// floppy-eared with a bob and buns, tuft-eared and stocky with a curly puff.
#include "game/characters/BaseCharacterCatalog.h"

#include "engine/render/Color.h"

namespace game {
namespace {

using eng::Color;
using B = CharacterBone;
using K = ShapeKind;

PartShape S(K kind, glm::vec4 dims, glm::vec3 pos, glm::vec4 color, glm::vec3 scale = glm::vec3(1.0f),
            glm::vec3 euler = glm::vec3(0.0f), bool mirror = false, Finish finish = Finish::Matte) {
    PartShape s;
    s.bone = B::Head;
    s.kind = kind;
    s.dims = dims;
    s.position = pos;
    s.scale = scale;
    s.euler = euler;
    s.mirror = mirror;
    s.paint.color = color;
    s.paint.finish = finish;
    return s;
}

const glm::vec4 kInnerEar = Color::Hex(0xFF9AAE);

std::vector<BaseCharacterLook> Build() {
    std::vector<BaseCharacterLook> all;

    {  // Mochi: round bear ears, peach skin, tousled ginger hair, a chubby bean.
        BaseCharacterLook c;
        c.name = "Mochi";
        c.skin = Color::Hex(0xFFCBA4);
        c.cheeks = Color::Hex(0xFF7A8A, 0.8f);
        c.torsoScale = {1.14f, 0.95f, 1.10f};
        c.skullScale = {1.04f, 0.95f, 1.0f};
        const glm::vec4 hair = Color::Hex(0xE0702F);
        c.brows = Color::Hex(0xB4521C);
        c.ears = {S(K::Sphere, {0.5f, 0, 0, 0}, {-0.31f, 0.30f, -0.02f}, c.skin, {0.22f, 0.22f, 0.12f}, {0, 0, 35}, true),
                  S(K::Sphere, {0.5f, 0, 0, 0}, {-0.32f, 0.31f, 0.03f}, kInnerEar, {0.12f, 0.12f, 0.05f}, {0, 0, 35}, true)};
        c.hairKept = {S(K::Sphere, {0.44f, 0, 0, 0}, {0.0f, 0.08f, -0.07f}, hair, {1.04f, 0.92f, 1.0f}, {-18, 0, 0})};
        // The fringe tufts sit right under a cap's skin: caps hide them rather than let them show through.
        c.hairTop = {S(K::Torus, {0.08f, 0.035f, 0, 0}, {0.02f, 0.46f, 0.02f}, hair, glm::vec3(1.0f), {0, 0, 90}),
                     S(K::Sphere, {0.5f, 0, 0, 0}, {0.0f, 0.40f, -0.06f}, hair, {0.30f, 0.16f, 0.30f}),
                     S(K::Sphere, {0.5f, 0, 0, 0}, {0.13f, 0.27f, 0.26f}, hair, {0.46f, 0.20f, 0.30f}, {30, 0, 16}),
                     S(K::Sphere, {0.5f, 0, 0, 0}, {-0.15f, 0.26f, 0.25f}, hair, {0.36f, 0.18f, 0.28f}, {30, 0, -24})};
        all.push_back(c);
    }
    {  // Pip: pointed elf ears, golden-tan skin, spiky teal hair, slim and tall.
        BaseCharacterLook c;
        c.name = "Pip";
        c.skin = Color::Hex(0xE2A66E);
        c.cheeks = Color::Hex(0xFF6F7F, 0.75f);
        c.torsoScale = {0.88f, 1.05f, 0.90f};
        c.skullScale = {0.97f, 1.01f, 0.97f};
        const glm::vec4 hair = Color::Hex(0x2EC4B6);
        c.brows = Color::Hex(0x1B8F85);
        c.ears = {S(K::Cone, {0.11f, 0.34f, 0, 0}, {-0.44f, 0.12f, -0.02f}, c.skin, {1.0f, 1.0f, 0.45f}, {0, 0, 62}, true),
                  S(K::Cone, {0.06f, 0.22f, 0, 0}, {-0.45f, 0.12f, 0.02f}, kInnerEar, {1.0f, 1.0f, 0.3f}, {0, 0, 62}, true)};
        c.hairKept = {S(K::Sphere, {0.44f, 0, 0, 0}, {0.0f, 0.07f, -0.08f}, hair, {1.02f, 0.94f, 0.98f}, {-15, 0, 0}),
                      S(K::Cone, {0.12f, 0.26f, 0, 0}, {0.10f, 0.28f, 0.30f}, hair, {1.0f, 1.0f, 0.6f}, {60, 0, -20}),
                      S(K::Cone, {0.11f, 0.24f, 0, 0}, {-0.10f, 0.28f, 0.31f}, hair, {1.0f, 1.0f, 0.6f}, {62, 0, 18})};
        c.hairTop = {S(K::Cone, {0.13f, 0.34f, 0, 0}, {0.0f, 0.50f, 0.02f}, hair, glm::vec3(1.0f), {8, 0, 0}),
                     S(K::Cone, {0.12f, 0.30f, 0, 0}, {0.20f, 0.45f, -0.02f}, hair, glm::vec3(1.0f), {0, 0, -32}),
                     S(K::Cone, {0.12f, 0.30f, 0, 0}, {-0.20f, 0.45f, -0.02f}, hair, glm::vec3(1.0f), {0, 0, 32}),
                     S(K::Cone, {0.12f, 0.30f, 0, 0}, {0.0f, 0.40f, -0.24f}, hair, glm::vec3(1.0f), {-40, 0, 0})};
        all.push_back(c);
    }
    {  // Lulu: floppy bunny ears, porcelain skin, a pink bob with two buns, a plain bean.
        BaseCharacterLook c;
        c.name = "Lulu";
        c.skin = Color::Hex(0xFFE3D3);
        c.cheeks = Color::Hex(0xFF5D8F, 0.7f);
        c.torsoScale = {1.0f, 1.0f, 1.0f};
        c.skullScale = {1.0f, 0.96f, 1.0f};
        const glm::vec4 hair = Color::Hex(0xFF7FB6);
        c.brows = Color::Hex(0xE0508F);
        c.ears = {S(K::Capsule, {0.10f, 0.50f, 0, 0}, {-0.44f, 0.02f, -0.04f}, c.skin, {1.0f, 1.0f, 0.55f}, {0, 0, -14}, true),
                  S(K::Capsule, {0.06f, 0.36f, 0, 0}, {-0.46f, 0.0f, 0.0f}, kInnerEar, {0.8f, 1.0f, 0.4f}, {0, 0, -14}, true)};
        // The bob's shell sits well behind the skull, so the face stays one clean round patch
        // (a shell nearly concentric with the skull cuts it into a ragged edge).
        c.hairKept = {S(K::Sphere, {0.46f, 0, 0, 0}, {0.0f, 0.04f, -0.13f}, hair, {1.07f, 0.98f, 1.0f}, {-8, 0, 0}),
                      S(K::Sphere, {0.15f, 0, 0, 0}, {-0.36f, 0.30f, -0.16f}, hair, glm::vec3(1.0f), {}, true)};
        // The fringe stops just above the brows (lower, it hid them).
        c.hairTop = {S(K::Sphere, {0.5f, 0, 0, 0}, {0.0f, 0.30f, 0.23f}, hair, {0.72f, 0.22f, 0.34f}, {28, 0, 0}),
                     S(K::Torus, {0.06f, 0.03f, 0, 0}, {0.04f, 0.50f, 0.04f}, hair, glm::vec3(1.0f), {0, 0, 90})};
        all.push_back(c);
    }
    {  // Tuft: tufted lynx ears, deep brown skin, a big curly violet puff, stocky.
        BaseCharacterLook c;
        c.name = "Tuft";
        c.skin = Color::Hex(0x9A633F);
        c.cheeks = Color::Hex(0xFF6F7F, 0.6f);
        c.torsoScale = {1.07f, 0.98f, 1.05f};
        c.skullScale = {1.02f, 0.97f, 1.0f};
        const glm::vec4 hair = Color::Hex(0x5B3FA8);
        c.brows = Color::Hex(0x3F2A7A);
        c.hairKept = {S(K::Sphere, {0.44f, 0, 0, 0}, {0.0f, 0.06f, -0.08f}, hair, {1.03f, 0.93f, 0.98f}, {-14, 0, 0})};
        // The lynx ears stand on top of the head, where every cap and brim sits: they go with the
        // hair on top (hidden by caps) instead of piercing the brim.
        c.hairTop = {S(K::Cone, {0.12f, 0.30f, 0, 0}, {-0.33f, 0.33f, -0.02f}, c.skin, {1.0f, 1.0f, 0.5f}, {0, 0, 30}, true),
                     S(K::Cone, {0.07f, 0.18f, 0, 0}, {-0.34f, 0.33f, 0.02f}, kInnerEar, {1.0f, 1.0f, 0.35f}, {0, 0, 30}, true),
                     S(K::Cone, {0.03f, 0.16f, 0, 0}, {-0.43f, 0.52f, -0.02f}, hair, glm::vec3(1.0f), {0, 0, 30}, true),
                     S(K::Sphere, {0.2f, 0, 0, 0}, {0.0f, 0.52f, -0.02f}, hair),
                     S(K::Sphere, {0.17f, 0, 0, 0}, {0.19f, 0.44f, 0.04f}, hair, glm::vec3(1.0f), {}, true),
                     S(K::Sphere, {0.17f, 0, 0, 0}, {0.08f, 0.42f, 0.20f}, hair, glm::vec3(1.0f), {}, true),
                     S(K::Sphere, {0.16f, 0, 0, 0}, {0.10f, 0.44f, -0.22f}, hair, glm::vec3(1.0f), {}, true)};
        all.push_back(c);
    }
    return all;
}

}  // namespace

const std::vector<BaseCharacterLook>& BaseCharacterCatalog::All() {
    static const std::vector<BaseCharacterLook> all = Build();
    return all;
}

}  // namespace game
