#include "game/scenes/VurizoDorozArena.h"
#include "game/scenes/SceneParts.h"

#include <array>
#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace game {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::MaterialPtr;
using eng::MeshBuilder;
using eng::MeshPtr;
using eng::Transform;

constexpr float Z = VurizoDorozArena::kPlayPlaneZ;
constexpr float H = VurizoDorozArena::kHalfWidth;

// The fiesta colours.
const glm::vec4 kMagenta = Color::Hex(0xFF3FA4);
const glm::vec4 kSunflower = Color::Hex(0xFFD23F);
const glm::vec4 kTangerine = Color::Hex(0xFF8C42);
const glm::vec4 kTurquoise = Color::Hex(0x2EC4B6);



using scene::Part;
using scene::Solid;

// The fiesta's flat look shades a touch warmer than the pitch.
MaterialPtr Flat(glm::vec4 c, float outline = 0.0f) { return scene::Flat(c, outline, {0.9f, 0.88f, 0.95f}); }

// A garland of pennants sagging between two points of the back wall.
void Garland(Transform* parent, glm::vec3 from, glm::vec3 to, float sag, int count, int colourShift) {
    const std::array<glm::vec4, 4> colours = {kMagenta, kSunflower, kTurquoise, kTangerine};
    auto string = Flat(Color::Hex(0xFFF8EC));
    auto stringMesh = MeshBuilder::Cylinder(0.035f, 1.0f, 6);
    auto pennant = MeshBuilder::Cone(0.34f, 0.72f, 3);
    auto at = [&](float t) {
        glm::vec3 p = glm::mix(from, to, t);
        p.y -= sag * 4.0f * t * (1.0f - t);
        return p;
    };
    constexpr int kPieces = 16;
    for (int i = 0; i < kPieces; ++i) {
        const glm::vec3 a = at(static_cast<float>(i) / kPieces), b = at(static_cast<float>(i + 1) / kPieces);
        const glm::vec3 d = b - a;
        GameObject& piece = Part("String", parent, stringMesh, string, (a + b) * 0.5f, {1.0f, glm::length(d), 1.0f});
        piece.transform().SetLocalRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(d)));
    }
    for (int i = 0; i < count; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const glm::vec3 p = at(t) + glm::vec3(0.0f, -0.36f, -0.05f);
        Part("Pennant", parent, pennant, Flat(colours[static_cast<size_t>((i + colourShift) % 4)], 0.004f), p,
             {1.0f, 1.0f, 0.18f}, {0.0f, 0.0f, 180.0f});
    }
}

void BuildBackdrop(Transform* world) {
    // The back wall: broad soft stripes in warm creams, well behind the play.
    auto stripeA = Flat(Color::Hex(0xFFE6C7)), stripeB = Flat(Color::Hex(0xFFD6AE));
    auto stripe = MeshBuilder::Box({2.0f, 40.0f, 0.2f});
    for (int i = -9; i <= 9; ++i)
        Part("WallStripe", world, stripe, (i % 2 == 0) ? stripeA : stripeB, {2.0f * i, 12.0f, Z + 9.0f});
    // A skirting band in magenta along the bottom of the wall.
    Part("Skirting", world, MeshBuilder::Box({40.0f, 1.4f, 0.3f}), Flat(Color::Hex(0xFF6FB8)), {0.0f, 0.7f, Z + 8.8f});

    // Garlands across the wall, in three tiers.
    Transform* bunting = &GameObject::Create("Bunting", world).transform();
    Garland(bunting, {-9.0f, 15.8f, Z + 8.4f}, {9.0f, 15.8f, Z + 8.4f}, 1.6f, 15, 0);
    Garland(bunting, {-9.0f, 11.0f, Z + 8.4f}, {1.0f, 11.4f, Z + 8.4f}, 1.3f, 9, 1);
    Garland(bunting, {-1.0f, 11.4f, Z + 8.4f}, {9.0f, 11.0f, Z + 8.4f}, 1.3f, 9, 3);
    Garland(bunting, {-9.0f, 6.2f, Z + 8.4f}, {9.0f, 6.2f, Z + 8.4f}, 1.0f, 15, 2);

    // Paper lanterns glowing softly between the garlands.
    auto sphere = MeshBuilder::Sphere(0.5f, 24, 14);
    auto ribs = MeshBuilder::Torus(0.5f, 0.03f, 24, 6);
    const std::array<glm::vec4, 4> lanternColours = {kTangerine, kMagenta, kSunflower, kTurquoise};
    const glm::vec3 lanterns[] = {{-4.2f, 13.4f, Z + 7.6f}, {4.4f, 13.0f, Z + 7.6f}, {0.2f, 8.6f, Z + 7.6f},
                                  {-6.8f, 8.2f, Z + 7.6f},  {6.9f, 8.4f, Z + 7.6f}};
    for (size_t i = 0; i < std::size(lanterns); ++i) {
        auto paper = Material::Toon(lanternColours[i % 4], 0.01f);
        paper->emission = glm::vec3(lanternColours[i % 4]) * 0.25f;
        paper->rimStrength = 0.2f;
        GameObject& lantern = Part("Lantern", world, sphere, paper, lanterns[i], {1.3f, 1.1f, 1.3f});
        Transform* l = &lantern.transform();
        auto rib = Flat(glm::mix(lanternColours[i % 4], Color::Hex(0xFFFFFF), 0.5f));
        for (float y : {-0.2f, 0.0f, 0.2f})
            Part("Rib", l, ribs, rib, {0.0f, y, 0.0f}, {1.0f - std::abs(y) * 0.9f, 1.0f, 1.0f - std::abs(y) * 0.9f});
        Part("Cap", l, MeshBuilder::Cylinder(0.16f, 0.12f, 12), Flat(Color::Hex(0x7A4A2A)), {0.0f, 0.52f, 0.0f});
        Part("Cord", l, MeshBuilder::Cylinder(0.02f, 3.0f, 6), Flat(Color::Hex(0xFFF8EC)), {0.0f, 2.0f, 0.0f});
    }

    // Bunches of balloons in the lower corners, in front of the wall.
    auto balloon = MeshBuilder::Sphere(0.5f, 24, 14);
    eng::RandomStream looks(11);  // the same bunches every time
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 5; ++i) {
            const glm::vec4 c = lanternColours[static_cast<size_t>((i + (side > 0 ? 2 : 0)) % 4)];
            auto rubber = Material::Toon(c, 0.015f);
            rubber->gloss = 0.45f;
            const glm::vec3 p{side * (7.0f + looks.Range(-0.9f, 0.9f)), 2.6f + looks.Range(0.0f, 2.6f),
                              Z + 6.4f + looks.Range(-0.4f, 0.4f)};
            Part("Balloon", world, balloon, rubber, p, {1.0f, 1.2f, 1.0f});
            Part("BalloonString", world, MeshBuilder::Cylinder(0.015f, p.y, 6), Flat(Color::Hex(0xFFF8EC)),
                 {p.x, p.y * 0.5f - 0.3f, p.z});
        }
    }
}

void BuildStage(Transform* world) {
    // The floor: a stage of turquoise boards with a sunflower front edge, running toward the camera.
    auto boardA = Flat(kTurquoise), boardB = Flat(Color::Hex(0x4FD3C6));
    auto board = MeshBuilder::Box({1.4f, 0.2f, 30.0f});
    for (int i = -10; i <= 10; ++i)
        Part("Board", world, board, (i % 2 == 0) ? boardA : boardB, {1.4f * i, -0.1f, Z - 6.0f});
    // Confetti dots strewn on the boards.
    auto dot = MeshBuilder::Cylinder(0.12f, 0.02f, 10);
    const std::array<glm::vec4, 4> colours = {kMagenta, kSunflower, kTangerine, Color::Hex(0xFFFFFF)};
    eng::RandomStream looks(5);
    for (int i = 0; i < 40; ++i)
        Part("Dot", world, dot, Flat(colours[static_cast<size_t>(i % 4)]),
             {looks.Range(-8.0f, 8.0f), 0.011f, Z + looks.Range(-4.0f, 4.0f)});

    // Pillars at both sides, striped like candy sticks.
    auto stick = MeshBuilder::Cylinder(0.45f, 1.0f, 20);
    auto white = Flat(Color::Hex(0xFFF8EC), 0.01f);
    auto red = Flat(kMagenta, 0.01f);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 14; ++i)
            Part("Pillar", world, stick, i % 2 == 0 ? white : red, {side * (H + 0.45f), 0.5f + i, Z + 1.2f});
        Part("PillarTop", world, MeshBuilder::Sphere(0.6f, 20, 12), Flat(kSunflower, 0.01f),
             {side * (H + 0.45f), 14.3f, Z + 1.2f});
    }

    // The ceiling beam the pinata hangs from, with a hook.
    auto wood = Flat(Color::Hex(0xB86B3A), 0.01f);
    Part("Beam", world, MeshBuilder::RoundedBox({2.0f * H + 2.0f, 0.7f, 0.9f}, 0.2f, 3), wood,
         {0.0f, VurizoDorozArena::kCeiling + 0.35f, Z + 0.6f});
    Part("BeamTrim", world, MeshBuilder::Box({2.0f * H + 2.1f, 0.14f, 0.95f}), Flat(kSunflower),
         {0.0f, VurizoDorozArena::kCeiling + 0.08f, Z + 0.58f});
    Part("Hook", world, MeshBuilder::Torus(0.16f, 0.05f, 16, 6), Flat(Color::Hex(0xFFF8EC), 0.01f),
         VurizoDorozArena::kRopeAnchor + glm::vec3(0.0f, 0.05f, 0.0f), glm::vec3(1.0f), {0.0f, 90.0f, 0.0f});
}

}  // namespace

VurizoDorozArena BuildVurizoDorozArena() {
    VurizoDorozArena out;
    GameObject& world = GameObject::Create("Arena");
    Transform* w = &world.transform();
    BuildBackdrop(w);
    BuildStage(w);

    // ---- Colliders: floor, walls, ceiling. Slippery and springy, so candies keep bouncing ----
    auto floor = scene::Surface("Stage", 0.6f, 0.2f);
    auto wall = scene::Surface("Wall", 0.05f, 0.6f);
    GameObject& bounds = GameObject::Create("Bounds");
    Transform* b = &bounds.transform();
    Solid("Floor", b, {0.0f, -1.0f, Z}, {40.0f, 2.0f, 8.0f}, floor);
    Solid("WallLeft", b, {-H - 1.0f, 8.0f, Z}, {2.0f, 24.0f, 8.0f}, wall);
    Solid("WallRight", b, {H + 1.0f, 8.0f, Z}, {2.0f, 24.0f, 8.0f}, wall);
    GameObject& ceiling = Solid("Ceiling", b, {0.0f, VurizoDorozArena::kCeiling + 1.0f, Z}, {40.0f, 2.0f, 8.0f}, wall);
    ceiling.tag = "goalTop";
    out.ceiling = &ceiling;
    // The contestants' own roof, below the pinata's reach of the ceiling: climbing jumps cannot
    // shove the pinata up there, only a hard knock throws it that high. Candies and the pinata
    // pass through it.
    GameObject& roof = Solid("ContestantRoof", b, {0.0f, VurizoDorozArena::kContestantRoof + 1.0f, Z},
                             {40.0f, 2.0f, 8.0f}, wall);
    roof.layer = VurizoDorozArena::kContestantRoofLayer;
    return out;
}

}  // namespace game
