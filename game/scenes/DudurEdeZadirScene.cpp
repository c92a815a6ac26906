/*
 * Builds a wall-painting round entirely in code: four swimmers float in a shallow closed box in
 * front of a vertical canvas, and everything is placed from the depth and height constants of the
 * scene class. Build calls the helpers in dependency order, since the pointers need the canvas's
 * Painter and the swimmers' root bones, and the bucket and crown need objects made before them.
 * The manager ends up holding the wall, canvas, swimmers, icons, spawn points and bucket, and is
 * handed to the round controller last. One index, 0 for the player and 1 to 3 for the AIs, ties
 * together swimmer, pointer, crown head and colour.
 */
#include "game/scenes/DudurEdeZadirScene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/characters/CharacterHandler.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/ResultScreensScene.h"
#include "game/core/RoundHud.h"
#include "game/minigames/deadlysea/InputController.h"
#include "game/minigames/deadlysea/Player.h"
#include "game/minigames/paint/LeaderCrown.h"
#include "game/minigames/paint/PaintBucket.h"
#include "game/minigames/paint/PaintPictures.h"
#include "game/minigames/paint/PaintPointer.h"
#include "game/minigames/paint/PaintTheWorldManager.h"
#include "game/minigames/paint/Painter.h"
#include "game/minigames/paint/SetRandomPose.h"
#include "game/scenes/AutoplayScreens.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SwimmerContestantBuilder.h"
#include "game/scenes/RoundSetup.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/TournamentTrackerTemplate.h"

namespace game {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::MaterialPtr;
using eng::MeshBuilder;
using eng::MeshPtr;
using eng::Transform;
using S = DudurEdeZadirScene;

constexpr float Z = S::kPlayDepth;
constexpr float kHalfDepth = 1.3f;  // the painters float within Z ± this
constexpr float kWallThickness = 2.0f;
constexpr float kSplashSize = 5.5f;  // the splash picture's world size before its growth

// Position, rotation and scale are set as local values, so with a null parent they are world
// values and under a parent they follow it. The returned reference is to an object that lives in
// the scene; callers may keep its address but do not own it.
GameObject& Part(const std::string& name, Transform* parent, MeshPtr mesh, MaterialPtr material,
                 glm::vec3 pos, glm::vec3 scale = glm::vec3(1.0f), glm::vec3 euler = glm::vec3(0.0f),
                 bool outline = false) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(pos);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
    r.drawOutline = outline;
    if (outline) r.outlineSize = 2.0f;
    return go;
}

using scene::Toon;

// An invisible collider: no renderer is added, and the size goes on the collider while the
// transform keeps its scale of one.
GameObject& Box(const char* name, glm::vec3 centre, glm::vec3 size) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition(centre);
    go.AddComponent<eng::BoxCollider>().SetSize(size);
    return go;
}

// Half the width the camera sees at distance d on this screen.
float VisibleHalfWidth(float d) {
    // A screen with no height yet would divide by zero, so a 9:16 portrait shape (0.5625) stands
    // in for it.
    const float aspect = eng::Screen::height > 0 ? static_cast<float>(eng::Screen::width) /
                                                       static_cast<float>(eng::Screen::height)
                                                 : 0.5625f;
    // Half the vertical view angle gives the half height, and the aspect turns it into the half
    // width. At d = 20 on a 9:16 screen that is tan(17.5°) * 20 * 0.5625, about 3.5 units. The 35
    // degrees must equal the camera's fieldOfView set in BuildCameraAndLight, or the side walls no
    // longer match the screen's edge.
    return std::tan(glm::radians(35.0f * 0.5f)) * d * aspect;
}

void BuildCameraAndLight() {
    eng::RenderSettings::ambientColor = {0.34f, 0.30f, 0.28f};
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.tag = "MainCamera";
    // The camera stands kCameraDistance in front of the canvas on the negative z side. Other code
    // here gets the distance from the camera to the painters as Z - (kCanvasDepth -
    // kCameraDistance), so moving the camera any other way breaks those widths.
    camGo.transform().SetPosition({0.0f, S::kWallCentreY, S::kCanvasDepth - S::kCameraDistance});
    auto& cam = camGo.AddComponent<eng::Camera>();
    cam.fieldOfView = 35.0f;
    cam.clearFlags = eng::CameraClearFlags::Gradient;
    cam.backgroundTop = Color::Hex(0xFFE9C7);
    cam.backgroundBottom = Color::Hex(0xF6D3A8);
    cam.farClipPlane = 200.0f;

    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<eng::Light>();
    light.intensity = 1.0f;
    light.color = {1.0f, 0.97f, 0.92f};
    // The sun is never moved from the origin, so the point it looks at serves as a direction:
    // down, slightly right and towards the wall.
    sun.transform().LookAt(glm::vec3(0.3f, -0.7f, 0.6f));
}

// The cream wall with a faint plaster grain.
eng::TexturePtr WallGrain() {
    auto tex = std::make_shared<eng::Texture>(128, 128, glm::vec4(1.0f));
    tex->name = "WallGrain";
    // The fixed seed makes the grain the same on every run, without touching any shared random
    // generator.
    uint32_t s = 12345u;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            // A linear congruential step; the unsigned overflow wraps by definition. The noise is
            // read from bits 16 to 23 because the low bits of such a generator repeat after very
            // few steps.
            s = s * 1664525u + 1013904223u;
            const float n = static_cast<float>((s >> 16) & 0xFF) / 255.0f;
            // Brightness runs from 0.955 - 0.02 = 0.935 up to 0.955 + 0.045 + 0.02 = 1.02, which
            // is why the next line clamps it to 1. The sine lays slow diagonal bands over the
            // per-pixel noise.
            const float speck = 0.955f + 0.045f * n + 0.02f * std::sin(0.21f * x + 0.13f * y);
            tex->SetPixel(x, y, glm::vec4(glm::vec3(std::min(speck, 1.0f)), 1.0f));
        }
    tex->Apply();
    return tex;
}

// What Build passes on to the manager. The raw pointers refer to scene objects and own nothing;
// icons[i] and filled[i] describe the same icon, so the two lists must be filled in step.
struct WallPieces {
    GameObject* wall;
    GameObject* canvas;
    Painter* painter;
    std::vector<eng::Ref<GameObject>> icons;
    std::vector<StampPicture> filled;
};

// Layers the wall by depth, from back to front: the wooden backing, whose front face lies at
// kCanvasDepth + 0.35 - 0.2 = +0.15, the cream wall at +0.05, the canvas at 0 and the icons at
// -0.03. The small gaps keep the flat surfaces from flickering through each other.
WallPieces BuildWall() {
    WallPieces w{};
    const glm::vec3 scale{S::kWallWidth, S::kWallHeight, 1.0f};
    // A frame of warm wood around the wall.
    auto wood = Toon(Color::Hex(0xC98B5A), 0.02f);
    GameObject& frame = GameObject::Create("WallFrame");
    frame.transform().SetPosition({0.0f, S::kWallCentreY, S::kCanvasDepth + 0.35f});
    Part("Backing", &frame.transform(),
         MeshBuilder::RoundedBox({S::kWallWidth + 1.2f, S::kWallHeight + 1.2f, 0.4f}, 0.2f), wood,
         glm::vec3(0.0f));

    auto cream = Material::Unlit(Color::Hex(0xFFF4DE));
    cream->texture = WallGrain();
    GameObject& wall = Part("Wall", nullptr, MeshBuilder::Quad(1.0f, 1.0f), cream,
                            {0.0f, S::kWallCentreY, S::kCanvasDepth + 0.05f}, scale);
    w.wall = &wall;

    // The canvas: the paint texture over the wall; its mesh collider answers the painters' rays.
    MeshPtr quad = MeshBuilder::Quad(1.0f, 1.0f);
    auto paint = Material::Unlit(glm::vec4(1.0f));
    // Blending lets the cream wall behind show wherever the paint texture is not opaque.
    paint->transparent = true;
    GameObject& canvas =
        Part("Canvas", nullptr, quad, paint, {0.0f, S::kWallCentreY, S::kCanvasDepth}, scale);
    canvas.layer = Painter::kPaintLayer;
    // The collider takes the same vertices, triangles and uvs as the drawn quad, so a hit on it
    // corresponds to a point of the visible picture.
    canvas.AddComponent<eng::MeshCollider>().SetMesh(quad->vertices, quad->triangles, quad->uv);
    auto& painter = canvas.AddComponent<Painter>();
    painter.brush = paint_pictures::Brush(11);
    painter.splash = paint_pictures::Splash(88, 7);
    painter.playerSplash = paint_pictures::Splash(80, 3);
    // The paint uses the HUD's contestant colours, so a splat on the wall can be matched to its
    // score.
    for (int i = 0; i < 4; ++i) painter.playerColors[size_t(i)] = RoundHud::ContestantColor(i);
    w.canvas = &canvas;
    w.painter = &painter;

    // Splash template: a pale splat that fades (child 0) under the contestant's coloured splat (child 1).
    eng::TexturePtr splat = paint_pictures::ToTexture(painter.splash, true);
    painter.splashTemplate = {
        "Splash", [splat](Transform* parent) -> GameObject& {
            // The lambda holds its own shared reference to the splat texture, which therefore
            // outlives BuildWall and is reused by each splash made from the template.
            GameObject& go = GameObject::Create("Splash", parent);
            // A new splash has zero size and cannot be seen until its scale is raised.
            go.transform().SetLocalScale(glm::vec3(0.0f));
            GameObject& halo = GameObject::Create("Fade", &go.transform());
            halo.transform().SetLocalScale(glm::vec3(1.18f));
            auto& a = halo.AddComponent<eng::SpriteRenderer>(splat, glm::vec2(kSplashSize));
            a.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
            // Orders 5 and 6 put the splash above the icons, whose layers use 0 and 1. The halo is
            // 1.18 times the tint's size, 6.49 against 5.5 units, so a pale rim shows around the
            // coloured splat.
            a.sortingOrder = 5;
            GameObject& tint = GameObject::Create("Tint", &go.transform());
            auto& b = tint.AddComponent<eng::SpriteRenderer>(splat, glm::vec2(kSplashSize));
            b.sortingOrder = 6;
            tint.transform().SetLocalPosition({0.0f, 0.0f, -0.01f});
            return go;
        }};

    // Four icons near the wall's corners, faint until painted over, each tilted at random.
    GameObject& icons = GameObject::Create("Icons");
    icons.transform().SetPosition({0.0f, S::kWallCentreY, S::kCanvasDepth - 0.03f});
    const glm::vec2 at[4] = {{-2.6f, 4.9f}, {2.6f, 4.9f}, {2.6f, -5.4f}, {-2.6f, -5.4f}};
    for (int i = 0; i < 4; ++i) {
        // Icon i is drawn in contestant i's colour, and the same picture feeds both its sprites
        // and the list handed to the manager.
        const StampPicture filled = paint_pictures::Icon(i, 64, RoundHud::ContestantColor(i));
        w.filled.push_back(filled);
        GameObject& icon = GameObject::Create(fmt::format("Icon ({})", i), &icons.transform());
        icon.transform().SetLocalPosition({at[i].x, at[i].y, 0.0f});
        auto& outline =
            icon.AddComponent<eng::SpriteRenderer>(paint_pictures::ToTexture(filled, true), glm::vec2(1.2f));
        outline.color =
            glm::vec4(Color::Hex(0xE9D7B6).r, Color::Hex(0xE9D7B6).g, Color::Hex(0xE9D7B6).b, 1.0f);
        GameObject& fill = GameObject::Create("FilledIcon", &icon.transform());
        auto& f =
            fill.AddComponent<eng::SpriteRenderer>(paint_pictures::ToTexture(filled, false), glm::vec2(1.0f));
        // At 0.18 alpha the coloured picture is only a hint of what belongs there.
        f.color = glm::vec4(1.0f, 1.0f, 1.0f, 0.18f);
        f.sortingOrder = 1;
        GameObject& mask = GameObject::Create("Mask", &icon.transform());
        // The mask is the same silhouette in the wall's cream colour, 1.2 * 0.82 = 0.984 wide, so
        // the 1.2 wide outline shows as a rim of about 0.1 on each side. The fill, at order 1, is
        // drawn over the mask.
        mask.transform().SetLocalScale(glm::vec3(0.82f));
        auto& m =
            mask.AddComponent<eng::SpriteRenderer>(paint_pictures::ToTexture(filled, true), glm::vec2(1.2f));
        m.color = Color::Hex(0xFFF4DE);
        m.sortingOrder = 0;
        auto& pose = icon.AddComponent<SetRandomPose>();
        pose.filledIcon = &fill.transform();
        pose.mask = &mask.transform();
        w.icons.emplace_back(&icon);
    }
    return w;
}

// Encloses the painters in six colliders sharing one slightly bouncy, low-friction material. The
// side walls sit 0.55 inside the visible edge but at most 4.2 from the middle: a visible half
// width of 4 gives 3.45, one of 6 gives 4.2. The width is read once, when the scene is built.
void BuildArena() {
    auto surface = std::make_shared<eng::PhysicMaterial>();
    surface->name = "PaintArena";
    surface->bounciness = 0.3f;
    surface->dynamicFriction = surface->staticFriction = 0.2f;
    const float h = S::kCeiling - S::kFloor, mid = 0.5f * (S::kCeiling + S::kFloor);
    // The depth, 2 * 1.3 + 2 * 2 = 6.6, also spans the front and back walls, and the upright boxes
    // are two thicknesses taller than the opening. The boxes thus overlap at the corners and leave
    // no gap to slip through.
    const float depth = 2 * kHalfDepth + 2 * kWallThickness;
    // The side walls stand where the screen's edge is at the painters' depth.
    const float half = std::min(VisibleHalfWidth(Z - (S::kCanvasDepth - S::kCameraDistance)) - 0.55f, 4.2f);
    const float t = kWallThickness;
    // Each box is centred half a thickness outside its limit, so its inner face lies exactly on
    // it. The pointers stay valid because Box returns references to scene objects, not
    // temporaries.
    for (auto* b : {&Box("Bottom", {0.0f, S::kFloor - t * 0.5f, Z}, {20.0f, t, depth}),
                    &Box("Top", {0.0f, S::kCeiling + t * 0.5f, Z}, {20.0f, t, depth}),
                    &Box("Left", {-half - t * 0.5f, mid, Z}, {t, h + 2 * t, depth}),
                    &Box("Right", {half + t * 0.5f, mid, Z}, {t, h + 2 * t, depth}),
                    &Box("Front", {0.0f, mid, Z - kHalfDepth - t * 0.5f}, {20.0f, h + 2 * t, t}),
                    &Box("Back", {0.0f, mid, Z + kHalfDepth + t * 0.5f}, {20.0f, h + 2 * t, t})})
        b->GetComponent<eng::BoxCollider>()->SetMaterial(surface);
    // A paint-splashed floor strip under the painters.
    auto floor = Toon(Color::Hex(0xE8C9A0));
    // Only a picture, without a collider: the "Bottom" box does the holding. Its 0.6 height
    // centred 0.3 below kFloor puts its top level with that box's top.
    Part("Floor", nullptr, MeshBuilder::RoundedBox({14.0f, 0.6f, 2 * kHalfDepth + 1.0f}, 0.2f), floor,
         {0.0f, S::kFloor - 0.3f, Z});
}

eng::Prefab PopTemplate() {
    return {"Pop", [](Transform* parent) -> GameObject& {
                GameObject& go = GameObject::Create("Pop", parent);
                auto& p = go.AddComponent<eng::ParticleSystem>();
                // The preset comes first so that the colours, sizes and speeds set after it are
                // the ones that stay.
                eng::ParticlePresets::Sparkles(p, 30);
                p.startColor = Color::Hex(0xFFC93C);
                p.startColorMax = Color::Hex(0xFFFFFF);
                p.startSize = {0.2f, 0.45f};
                p.startSpeed = {2.0f, 4.5f};
                return go;
            }};
}

// The root carries the body, the trigger and the script, while the visible parts hang under a
// child that PaintBucket gets separately, so the look can be moved or scaled without changing the
// trigger.
GameObject& BuildBucket(Painter& painter) {
    GameObject& go = GameObject::Create("PaintBucket");
    go.transform().SetPosition({0.0f, 3.0f, Z});
    auto& body = go.AddComponent<eng::Rigidbody>();
    // Kinematic, so gravity and collisions do not move the bucket.
    body.SetIsKinematic(true);
    auto& box = go.AddComponent<eng::BoxCollider>();
    // The trigger is as deep as the whole band the painters float in, so one at any depth within
    // it touches the bucket by lining up in x and y. Being a trigger, it reports the touch without
    // pushing the painter away.
    box.SetSize({1.1f, 1.2f, 2 * kHalfDepth});
    box.SetIsTrigger(true);
    GameObject& look = GameObject::Create("Bucket", &go.transform());
    auto tin = Toon(Color::Hex(0xC9D3E6), 0.03f);
    tin->gloss = 0.4f;
    Part("Tin", &look.transform(), MeshBuilder::Cylinder(0.42f, 0.8f, 28), tin, glm::vec3(0.0f),
         glm::vec3(1.0f), glm::vec3(0.0f), true);
    // Paint in all four colours running down from the rim.
    for (int i = 0; i < 4; ++i) {
        // The four drips sit at -60, -20, 20 and 60 degrees around the rim, all on the half facing
        // the camera, since z is -0.42 * cos(a). The first lands at x = -0.36, z = -0.21.
        const float a = glm::radians(-60.0f + 40.0f * static_cast<float>(i));
        Part("Drip", &look.transform(), MeshBuilder::Capsule(0.09f, 0.55f - 0.08f * (i % 2)),
             Toon(RoundHud::ContestantColor(i)),
             {0.42f * std::sin(a), 0.2f - 0.05f * (i % 2), -0.42f * std::cos(a)}, glm::vec3(1.0f));
    }
    Part("Paint", &look.transform(), MeshBuilder::Cylinder(0.4f, 0.06f, 28), Toon(Color::Hex(0xFF5D8F)),
         {0.0f, 0.4f, 0.0f});
    Part("Handle", &look.transform(), MeshBuilder::Torus(0.42f, 0.035f, 28, 8), Toon(Color::Hex(0x6D7A99)),
         {0.0f, 0.45f, 0.0f}, glm::vec3(1.0f, 1.0f, 0.6f), {0.0f, 0.0f, 0.0f});
    auto& bucket = go.AddComponent<PaintBucket>();
    bucket.paintBucket = &look.transform();
    bucket.painterInstance = &painter;
    bucket.bubblePop = PopTemplate();
    // The bucket starts hidden, and the autoplay pilot in Build reads its active state to tell
    // whether there is one to swim for.
    go.SetActive(false);
    return go;
}

// A bone by name anywhere below t.
Transform* FindBelow(Transform& t, const std::string& name) {
    for (int i = 0; i < t.childCount(); ++i) {
        Transform* c = t.GetChild(i);
        // Depth first: a child is tested before its own descendants, and a whole branch before the
        // next sibling, so with duplicate names the first in that order wins. The starting
        // transform itself is not tested, and null comes back when nothing matches.
        if (c->gameObject().name == name) return c;
        if (Transform* found = FindBelow(*c, name)) return found;
    }
    return nullptr;
}

GameObject& BuildCrown(PaintTheWorldManager& manager, const std::array<SwimmerContestant, 4>& swimmers) {
    GameObject& go = GameObject::Create("LeaderCrown");
    GameObject& look = GameObject::Create("Crown", &go.transform());
    look.transform().SetLocalScale(glm::vec3(1.35f));
    auto gold = Toon(Color::Hex(0xFFC93C), 0.03f);
    gold->gloss = 0.6f;
    Part("Band", &look.transform(), MeshBuilder::Cylinder(0.3f, 0.16f, 24), gold, glm::vec3(0.0f),
         glm::vec3(1.0f), glm::vec3(0.0f), true);
    auto gems = Toon(Color::Hex(0xFF5D8F));
    gems->gloss = 0.5f;
    for (int i = 0; i < 5; ++i) {
        // Five points 72 degrees apart close the circle; the first, at angle 0, faces the camera,
        // and each gem sits on its point's tip.
        const float a = glm::radians(72.0f * static_cast<float>(i));
        Part("Point", &look.transform(), MeshBuilder::Cone(0.09f, 0.26f, 12), gold,
             {0.26f * std::sin(a), 0.2f, -0.26f * std::cos(a)});
        Part("Gem", &look.transform(), MeshBuilder::Sphere(0.07f, 10, 8), gems,
             {0.27f * std::sin(a), 0.34f, -0.27f * std::cos(a)});
    }
    auto& crown = go.AddComponent<LeaderCrown>();
    crown.manager = &manager;
    crown.crown = &look.transform();
    // All five gems share this one material, so a single colour change recolours them together.
    crown.gems = gems;
    // heads and colors use the swimmers' index. A swimmer without a bone called "Head" leaves a
    // null entry here.
    for (size_t i = 0; i < 4; ++i) crown.heads[i] = FindBelow(swimmers[i].root->transform(), "Head");
    for (int i = 0; i < 4; ++i) crown.colors[size_t(i)] = RoundHud::ContestantColor(i);
    // Only the visible child is switched off; the root with LeaderCrown on it stays active.
    look.SetActive(false);
    return go;
}

}  // namespace

void DudurEdeZadirScene::Build() {
    eng::Engine::Current().Service<eng::PhysicsWorld>().SetSubsteps(4);
    BuildCameraAndLight();
    WallPieces wall = BuildWall();
    BuildArena();

    // ---- The painters ----
    const std::array<const char*, 4> names = {"Player", "AI 1", "AI 2", "AI 3"};
    std::array<SwimmerContestant, 4> swimmers;
    for (int i = 0; i < 4; ++i) {
        SwimmerOptions options;
        options.isPlayer = i == 0;
        // The starting x values are -2.1, -0.7, 0.7 and 2.1, evenly spaced about the wall's
        // middle.
        swimmers[size_t(i)] = BuildSwimmerContestant(names[size_t(i)], {-2.1f + 1.4f * i, 0.8f, Z}, options);
        GameObject& pointer = GameObject::Create(fmt::format("Pointer ({})", i));
        // Each pointer is a separate root object that starts on the bone it targets, so it has no
        // distance to catch up at first.
        pointer.transform().SetPosition(swimmers[size_t(i)].rootBone->position());
        pointer.AddComponent<PaintPointer>().target = swimmers[size_t(i)].rootBone;
        wall.painter->players[size_t(i)] = &pointer.transform();
    }

    // ---- The manager ----
    GameObject& managerGo = GameObject::Create("PaintTheWorldManager");
    auto& manager = managerGo.AddComponent<PaintTheWorldManager>();
    manager.painterInstance = wall.painter;
    manager.wall = wall.wall;
    manager.myCanvas = wall.canvas;
    manager.player = swimmers[0].root;
    manager.AI1 = swimmers[1].root;
    manager.AI2 = swimmers[2].root;
    manager.AI3 = swimmers[3].root;
    manager.paintableIcons = wall.icons;
    manager.filledIcons = wall.filled;
    GameObject& spawns = GameObject::Create("SpawnPositions");
    // Spawn points keep 1.3 from the visible edge, further in than the side walls' 0.55. With a
    // visible half width of 4, reach is 2.7 and the walls are at 3.45, so every point lies inside
    // the arena on narrow screens too.
    const float reach = std::min(VisibleHalfWidth(Z - (kCanvasDepth - kCameraDistance)) - 1.3f, 3.0f);
    const glm::vec2 places[] = {{-reach, 1.0f},       {0.0f, 1.6f}, {reach, 1.0f},  {-reach * 0.6f, 4.2f},
                                {reach * 0.6f, 4.2f}, {0.0f, 5.6f}, {-reach, 5.8f}, {reach, 5.8f}};
    for (size_t i = 0; i < std::size(places); ++i) {
        GameObject& p = GameObject::Create(fmt::format("Spawn ({})", i), &spawns.transform());
        p.transform().SetPosition({places[i].x, places[i].y, Z});
        manager.spawnPositions.emplace_back(&p.transform());
    }
    manager.paintBucket = &BuildBucket(*wall.painter);
    BuildCrown(manager, swimmers);

    auto& input = managerGo.AddComponent<InputController>();
    input.myPlayer = swimmers[0].player;
    if (Autoplay()) {
        eng::Engine::Current().Service<AutoplayScreens>();  // answers the screens between rounds
        // A person at a skill level (--skill) swims for a paint bucket when one shows, else keeps to the
        // middle of the wall; without a level the player's contestant steers like AI 1. Every tap
        // pushes up as well as sideways, so the person taps only while the painter is below what it
        // swims for: tapping on from there pins it under the top of the wall.
        eng::Ref<eng::Transform> me(swimmers[0].rootBone);
        // The pilot's callback outlives this method, so it captures checked references instead of
        // raw pointers and reports an empty sight once either object is gone.
        eng::Ref<PaintTheWorldManager> game(&manager);
        if (!AddHumanPilot(*swimmers[0].root, [me, game]() -> PilotSight {
                if (!me || !game) return {};
                const bool bucket = game->paintBucket && game->paintBucket->activeInHierarchy();
                const glm::vec3 at = me->position();
                // Only x and y of the target are used below, so the zero depth of the wall's
                // middle does not matter.
                const glm::vec3 target = bucket ? game->paintBucket->transform().position()
                                                : glm::vec3(0.0f, S::kWallCentreY, 0.0f);
                // The first value allows a tap only while the painter is below its target. At (1,
                // 2) with a bucket at (-1, 3) it is true and the x values 1 and -1 call for a move
                // left; at height 3.5 it turns false and the painter sinks back.
                return {at.y < target.y, at.x, target.x, false};
            }))
            manager.autopilotPlayer = true;
    }

    // ---- The round controller and the HUD ----
    RoundSetup setup{MiniGame::DudurEdeZadir, &manager, kRoundDuration, swimmers[0].handler,
                     {swimmers[1].handler, swimmers[2].handler, swimmers[3].handler}, {}, "TAP LEFT OR RIGHT TO PAINT!"};
    // Added in swimmer order, player first, matching the order of the handlers in the setup. The
    // root bones are the same transforms the paint pointers target.
    for (auto& s : swimmers) setup.hudCharacters.push_back(s.rootBone);
    BuildRound(setup);
}

}  // namespace game
