/*
 * Builds the whole underwater round in code, from the camera and sea dressing down to the round
 * controller. The helpers in the unnamed namespace each create one group of objects and hand back
 * the pointers or references that later steps need. Build calls them in order, so the walls,
 * spikes, fish and four swimmers exist before DeadlySeaController is given references to them.
 * BuildRound comes last, once its setup holds the controller, the handlers and the bones for the
 * HUD. Pop and Glow effects are passed on as templates, not as objects in the scene.
 */
#include "game/scenes/DuveroVevScene.h"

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
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/EffectTextures.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/characters/CharacterHandler.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/ResultScreensScene.h"
#include "game/core/RoundHud.h"
#include "game/minigames/deadlysea/ArenaFollowers.h"
#include "game/minigames/deadlysea/CollidersScreenResManager.h"
#include "game/minigames/deadlysea/DeadlySeaController.h"
#include "game/minigames/deadlysea/FishController.h"
#include "game/minigames/deadlysea/FishLook.h"
#include "game/minigames/deadlysea/InputController.h"
#include "game/minigames/deadlysea/MoveUp.h"
#include "game/minigames/deadlysea/Player.h"
#include "game/minigames/deadlysea/Shadow.h"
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
using S = DuveroVevScene;

// World z that the camera, walls, spikes, fish and swimmers are placed around. The camera stands
// at Z - 27.5, so a smaller z is nearer the viewer and a larger one is further into the sea.
constexpr float Z = S::kPlayDepth;
constexpr float kWall = 2.0f;  // thick walls: nothing kicked through them

// Creates a child with a mesh and places it in the parent's local space, so it follows the
// parent's moves and scaling. Mesh and material are shared pointers: parts given the same material
// also share any later change to it. The outline size is set only when an outline is asked for.
GameObject& Part(const std::string& name, Transform* parent, MeshPtr mesh, MaterialPtr material, glm::vec3 pos,
                 glm::vec3 scale = glm::vec3(1.0f), glm::vec3 euler = glm::vec3(0.0f), bool outline = false) {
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

// Transparent is set by hand because the alpha in the colour is meant to let the backdrop show
// through; each call makes a new material, so one pane can be tinted without touching another.
MaterialPtr Glass(glm::vec4 c) {
    auto m = Material::Unlit(c);
    m->transparent = true;
    return m;
}

// Passes no parent, so the centre is a world position. The surface is shared, not copied: changing
// its bounciness or friction later affects each wall built with it.
GameObject& Wall(const char* name, glm::vec3 centre, glm::vec3 size, std::shared_ptr<eng::PhysicMaterial> surface) {
    return scene::Solid(name, nullptr, centre, size, std::move(surface));
}

void BuildCameraAndLight() {
    eng::RenderSettings::ambientColor = {0.16f, 0.22f, 0.30f};
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.tag = "MainCamera";
    camGo.transform().SetPosition({0.0f, 6.2f, Z - 27.5f});
    // The target is 2.6 units lower than the eye over 27.5 units of depth, a downward tilt of
    // about 5 degrees.
    camGo.transform().LookAt({0.0f, 3.6f, Z});
    auto& cam = camGo.AddComponent<eng::Camera>();
    cam.fieldOfView = 35.0f;
    cam.clearFlags = eng::CameraClearFlags::Gradient;
    cam.backgroundTop = Color::Hex(0x20B2AA);
    cam.backgroundBottom = Color::Hex(0x0B4F6C);
    cam.farClipPlane = 200.0f;

    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<eng::Light>();
    light.intensity = 1.0f;
    light.color = {0.92f, 1.0f, 1.0f};
    // The sun is not moved from the origin, so this target point doubles as a direction: down, a
    // little to the right and away from the camera. Giving the light a position would change its
    // angle.
    sun.transform().LookAt(glm::vec3(0.3f, -0.8f, 0.5f));
}

// The sea behind the play: a backdrop wall (which hides what is pushed behind it), light shafts,
// a sandy floor with coral, and drifting bubbles.
void BuildSea() {
    // Sea stays at the origin without rotation or scale, so the local positions given to its
    // direct children can be read as world positions.
    GameObject& sea = GameObject::Create("Sea");
    // Depth of the backdrop, 1.4 behind the inner face of the Back wall. The scenery below is
    // placed as an offset from it, so moving the backdrop moves the glow, shafts, coral and weed
    // too.
    const float back = Z + S::kHalfDepth + 1.4f;
    // The backdrop: deep at the floor, lighter toward the surface.
    auto deep = Material::Unlit(Color::Hex(0x0E5E7E));
    Part("Backdrop", &sea.transform(), MeshBuilder::Quad(60.0f, 40.0f), deep, {0.0f, 3.0f, back}, glm::vec3(1.0f),
         {0.0f, 180.0f, 0.0f});
    auto glow = Glass(Color::Hex(0x7FF0E8, 0.22f));
    // Sits 0.05 in front of the backdrop, as two quads at the same depth would flicker against
    // each other.
    Part("SurfaceGlow", &sea.transform(), MeshBuilder::Quad(60.0f, 9.0f), glow, {0.0f, 13.0f, back - 0.05f},
         glm::vec3(1.0f), {0.0f, 180.0f, 0.0f});
    // Light shafts slanting down from the surface.
    auto shaft = Glass(Color::Hex(0xE0FFFA, 0.10f));
    for (int i = 0; i < 5; ++i) {
        const float x = -6.0f + 3.1f * static_cast<float>(i);
        // Tilted shafts 22 units tall cross one another, so each gets its own depth: back - 0.10
        // for the first, back - 0.14 for the fifth. Width alternates between 1.3 and 1.65 and the
        // tilt cycles through -14, -11 and -8 degrees.
        Part("LightShaft", &sea.transform(), MeshBuilder::Quad(1.3f + 0.35f * (i % 2), 22.0f), shaft,
             {x, 5.0f, back - 0.1f - 0.01f * i}, glm::vec3(1.0f), {0.0f, 180.0f, -14.0f + 3.0f * (i % 3)});
    }
    // The floor: warm sand with a dark rim, reaching under the walls.
    auto sand = Toon(Color::Hex(0xF2D7A0));
    // The box is 1.6 high and centred 0.8 below kFloor, which puts its top exactly at kFloor,
    // level with the upper face of the Bottom wall. Change height and offset together, or swimmers
    // will seem to hover or sink.
    Part("Sand", &sea.transform(), MeshBuilder::RoundedBox({24.0f, 1.6f, 2 * S::kHalfDepth + 2.5f}, 0.3f), sand,
         {0.0f, S::kFloor - 0.8f, Z + 0.4f});
    auto rim = Toon(Color::Hex(0xD9B77A));
    // Covers the front edge of the sand: that edge lies at Z - kHalfDepth - 0.85, within the rim's
    // span from -1.1 to -0.7. The rim's top stands 0.2 above the sand.
    Part("SandRim", &sea.transform(), MeshBuilder::RoundedBox({24.0f, 0.5f, 0.4f}, 0.15f), rim,
         {0.0f, S::kFloor - 0.05f, Z - S::kHalfDepth - 0.9f});
    // Coral and weed at the back of the floor.
    const glm::vec4 corals[] = {Color::Hex(0xFF7A8A), Color::Hex(0xFF9FB0), Color::Hex(0xFFB36B), Color::Hex(0xC86BFF)};
    for (int i = 0; i < 9; ++i) {
        // The last term shifts each coral by 0, 0.3 or 0.6 in turn, which breaks up the even 1.8
        // spacing: the first three stand at -7.2, -5.1 and -3.0. With no random numbers, the
        // layout is the same on each run.
        const float x = -7.2f + 1.8f * static_cast<float>(i) + 0.3f * ((i * 7) % 3);
        auto coral = Toon(corals[i % 4], 0.02f);
        GameObject& c = GameObject::Create("Coral", &sea.transform());
        c.transform().SetLocalPosition({x, S::kFloor, back - 0.6f});
        // Three branches per coral, each 0.35 longer than the one before and turned by -25, 0 and
        // 25 degrees to make a fan.
        for (int k = 0; k < 3; ++k)
            Part("Branch", &c.transform(), MeshBuilder::Capsule(0.14f, 0.9f + 0.35f * k), coral,
                 {0.12f * (k - 1), 0.45f + 0.15f * k, 0.0f}, glm::vec3(1.0f), {0.0f, 0.0f, -25.0f + 25.0f * k}, true);
        Part("Tip", &c.transform(), MeshBuilder::Sphere(0.2f, 16, 10), Toon(Color::Hex(0xFFF0F3)), {0.0f, 1.25f, 0.0f});
    }
    auto weed = Toon(Color::Hex(0x2EC48A), 0.02f);
    for (int i = 0; i < 7; ++i)
        Part("Weed", &sea.transform(), MeshBuilder::Capsule(0.08f, 1.6f + 0.4f * (i % 3)), weed,
             {-6.5f + 2.1f * i, S::kFloor + 0.7f, back - 0.9f}, glm::vec3(1.0f), {0.0f, 0.0f, -8.0f + 6.0f * (i % 3)}, true);

    // Bubbles rising all over the sea.
    for (float x : {-3.5f, 0.0f, 3.5f}) {
        GameObject& b = GameObject::Create("Bubbles", &sea.transform());
        b.transform().SetPosition({x, S::kFloor + 0.2f, Z + 0.6f});
        auto& p = b.AddComponent<eng::ParticleSystem>();
        // The preset runs before the fields below are set, so that the box, lifetime and size
        // chosen here are the ones that remain.
        eng::ParticlePresets::Bubbles(p);
        p.boxSize = {3.5f, 0.2f, 1.5f};
        p.startLifetime = {6.0f, 9.0f};
        p.startSize = {0.1f, 0.3f};
    }
}

// Non-owning pointers to the four walls that are handed to the screen fitting. Front and Back are
// left out because nothing needs them after they are built.
struct Arena {
    GameObject *top, *bottom, *left, *right;
};

// Builds a closed box of six walls whose inner faces lie on the arena limits. Each centre is
// pushed outward by half the thickness: Bottom is centred at kFloor - 1 and is 2 high, so its
// upper face is at kFloor. With other thicknesses the faces stay put, since both numbers come from
// kWall.
Arena BuildWalls() {
    auto surface = std::make_shared<eng::PhysicMaterial>();
    surface->name = "SeaWall";
    surface->bounciness = 0.3f;
    surface->dynamicFriction = surface->staticFriction = 0.2f;
    const float h = S::kCeiling - S::kFloor, mid = 0.5f * (S::kCeiling + S::kFloor);
    // One extra wall thickness at each end makes the walls overlap at the edges, so no gap is left
    // in the corners; the side walls gain height in the same way.
    const float depth = 2 * S::kHalfDepth + 2 * kWall;
    Arena a{};
    a.bottom = &Wall("Bottom", {0.0f, S::kFloor - kWall * 0.5f, Z}, {30.0f, kWall, depth}, surface);
    a.top = &Wall("Top", {0.0f, S::kCeiling + kWall * 0.5f, Z}, {30.0f, kWall, depth}, surface);
    a.left = &Wall("Left", {-S::kHalfWidth - kWall * 0.5f, mid, Z}, {kWall, h + 2 * kWall, depth}, surface);
    a.right = &Wall("Right", {S::kHalfWidth + kWall * 0.5f, mid, Z}, {kWall, h + 2 * kWall, depth}, surface);
    Wall("Front", {0.0f, mid, Z - S::kHalfDepth - kWall * 0.5f}, {30.0f, h + 2 * kWall, kWall}, surface);
    Wall("Back", {0.0f, mid, Z + S::kHalfDepth + kWall * 0.5f}, {30.0f, h + 2 * kWall, kWall}, surface);

    // Kelp posts mark the side walls where they stand on this screen.
    auto post = Toon(Color::Hex(0x1F8F7A), 0.02f);
    auto cap = Toon(Color::Hex(0x3DDC84), 0.02f);
    for (GameObject* side : {a.left, a.right}) {
        // Sign that points from a side wall toward the play area, so one set of offsets serves
        // both sides. The inner face is 1.0 from the wall's centre; the post is centred at 0.9
        // with a radius of 0.22, so it shows about 0.12 inside the arena.
        const float inward = side == a.left ? 1.0f : -1.0f;
        Part("Kelp", &side->transform(), MeshBuilder::Capsule(0.22f, h + 0.6f), post,
             {inward * (kWall * 0.5f - 0.1f), 0.0f, S::kHalfDepth + 0.2f}, glm::vec3(1.0f), glm::vec3(0.0f), true);
        // Leaf heights count from the floor: the first is 1.2 above it and the sixth 11.7. The
        // count is fixed, so a much lower ceiling would leave leaves above the post.
        for (int k = 0; k < 6; ++k)
            Part("Leaf", &side->transform(), MeshBuilder::Sphere(0.3f, 14, 10), cap,
                 {inward * (kWall * 0.5f + 0.1f), -h * 0.5f + 1.2f + 2.1f * k, S::kHalfDepth + 0.2f}, {1.0f, 0.45f, 0.6f},
                 {0.0f, 0.0f, inward * 30.0f});
    }

    // Gets the transforms of the four side, top and bottom walls. The kelp is parented to the side
    // walls and so moves along with them; Front and Back keep the places given above.
    auto& fit = GameObject::Create("CollidersScreenResManager").AddComponent<CollidersScreenResManager>();
    fit.leftCollider = &a.left->transform();
    fit.rightCollider = &a.right->transform();
    fit.topCollider = &a.top->transform();
    fit.bottomCollider = &a.bottom->transform();
    return a;
}

// Lines up kSpikes spikes from left to right, 0.8 apart starting at x = -4.0, so index 5 falls at
// x = 0. The returned list keeps that order. Cone meshes and materials are made once and shared by
// the whole row.
std::vector<eng::Ref<MoveUp>> BuildSpikes() {
    std::vector<eng::Ref<MoveUp>> out;
    auto violet = Toon(Color::Hex(0x4B2E83), 0.02f);
    auto tip = Toon(Color::Hex(0xE8D8FF));
    const MeshPtr cone = MeshBuilder::Cone(0.32f, 0.72f, 20);
    const MeshPtr point = MeshBuilder::Cone(0.12f, 0.2f, 16);
    for (int i = 0; i < S::kSpikes; ++i) {
        const float x = -4.0f + 0.8f * static_cast<float>(i);
        GameObject& spike = GameObject::Create(fmt::format("Spike ({})", i));
        spike.transform().SetPosition({x, MoveUp::kLoweredHeight, Z});
        Part("Cone", &spike.transform(), cone, violet, {0.0f, 0.36f, 0.0f}, glm::vec3(1.0f), glm::vec3(0.0f), true);
        Part("Tip", &spike.transform(), point, tip, {0.0f, 0.78f, 0.0f});
        auto& body = spike.AddComponent<eng::Rigidbody>();
        // Kinematic, so gravity and hits do not move the spike; its height is changed by script.
        body.SetIsKinematic(true);
        auto& box = spike.AddComponent<eng::BoxCollider>();
        // As deep as the arena, so a swimmer cannot slip past in front of or behind a spike. At
        // 0.5 wide and 0.8 apart, neighbouring boxes leave gaps of 0.3.
        box.SetSize({0.5f, 0.85f, 2.0f * S::kHalfDepth});
        box.SetCenter({0.0f, 0.42f, 0.0f});
        // Starts switched off to match the lowered position. MoveUp is given this same box, so the
        // reference must stay valid as long as the spike does.
        box.SetEnabled(false);
        auto& move = spike.AddComponent<MoveUp>();
        move.boxCollider = &box;
        out.emplace_back(&move);
    }
    return out;
}

// Scale clips for the fish's Animator. Enlarge swells past its goal to 1.9 and settles at 1.75,
// which is where shrink begins, so going from one to the other does not jump; edit those values
// together. The "Spines" track finds its target by name and must match the child made in
// BuildFish.
eng::AnimatorControllerPtr FishStates() {
    auto controller = std::make_shared<eng::AnimatorController>();
    auto idle = std::make_shared<eng::AnimationClip>("swim", true);
    // Stretching x by 1.04 while squeezing y by 0.96 keeps the outline's area nearly the same
    // (0.998). First and last keys are equal, so repeats join without a step.
    idle->Scale("", {{0.0f, glm::vec3(1.0f)}, {0.5f, {1.04f, 0.96f, 1.0f}}, {1.0f, glm::vec3(1.0f)}}, eng::Interpolation::Smooth);
    auto enlarge = std::make_shared<eng::AnimationClip>("enlarge");
    enlarge->Scale("", {{0.0f, glm::vec3(1.0f)}, {1.2f, glm::vec3(1.9f)}, {1.7f, glm::vec3(1.75f)}}, eng::Interpolation::Smooth);
    enlarge->Scale("Spines", {{0.0f, glm::vec3(0.9f)}, {1.7f, glm::vec3(1.0f)}}, eng::Interpolation::Smooth);
    auto shrink = std::make_shared<eng::AnimationClip>("shrink");
    shrink->Scale("", {{0.0f, glm::vec3(1.75f)}, {0.6f, glm::vec3(1.0f)}}, eng::Interpolation::Smooth);
    shrink->Scale("Spines", {{0.0f, glm::vec3(1.0f)}, {0.6f, glm::vec3(0.9f)}}, eng::Interpolation::Smooth);
    controller->AddState("swim", idle);
    controller->AddState("enlarge", enlarge);
    controller->AddState("shrink", shrink);
    controller->defaultState = "swim";
    return controller;
}

// Splits the fish into layers: the root carries the body, collider and controller, Facing is the
// transform given to FishLook, and Body holds the Animator and the visible parts. Clips that scale
// Body therefore leave the root's collider size alone, and turning Facing does not disturb the
// animated scale.
FishController& BuildFish() {
    GameObject& fishGo = GameObject::Create("PufferFish");
    fishGo.transform().SetPosition({0.0f, 6.0f, Z});
    auto& body = fishGo.AddComponent<eng::Rigidbody>();
    body.SetMass(FishController::kSmallMass);
    body.SetUseGravity(false);
    // Continuous collision keeps a fast fish from passing through a collider between two physics
    // steps.
    body.SetContinuous(true);
    using eng::RigidbodyConstraints;
    // Holding z keeps the fish in the swimmers' plane, and frozen rotation stops hits from making
    // it tumble.
    body.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
    auto& box = fishGo.AddComponent<eng::BoxCollider>();
    box.SetSize(FishController::kSmallSize);
    auto slick = std::make_shared<eng::PhysicMaterial>();
    slick->name = "Fish";
    slick->bounciness = 0.6f;
    slick->dynamicFriction = slick->staticFriction = 0.0f;
    // The lower friction of the two surfaces counts, so 0 against the walls' 0.2 gives 0 and the
    // fish glides along them; averaging would leave some drag.
    slick->frictionCombine = eng::PhysicMaterialCombine::Minimum;
    box.SetMaterial(slick);
    auto& fish = fishGo.AddComponent<FishController>();

    // The look: a round yellow body with orange spines, big eyes, fins and a tail.
    GameObject& facing = GameObject::Create("Facing", &fishGo.transform());
    GameObject& shape = GameObject::Create("Body", &facing.transform());
    auto& animator = shape.AddComponent<eng::Animator>(FishStates());
    // Used by the ball and also handed to FishLook below, so a change made through either one
    // shows on the body. The belly, spines and eyes have their own materials.
    auto skin = Toon(Color::Hex(0xFFD23F), 0.03f);
    skin->gloss = 0.35f;
    Part("Ball", &shape.transform(), MeshBuilder::Sphere(0.5f, 28, 18), skin, glm::vec3(0.0f), {1.25f, 0.85f, 1.0f},
         glm::vec3(0.0f), true);
    auto belly = Toon(Color::Hex(0xFFF1B8));
    Part("Belly", &shape.transform(), MeshBuilder::Sphere(0.5f, 20, 12), belly, {0.05f, -0.16f, 0.0f}, {1.0f, 0.5f, 0.92f});
    GameObject& spines = GameObject::Create("Spines", &shape.transform());
    spines.transform().SetLocalScale(glm::vec3(0.9f));  // spines bristle out as it blows up
    auto orange = Toon(Color::Hex(0xFF8C42), 0.02f);
    const MeshPtr spine = MeshBuilder::Cone(0.07f, 0.32f, 10);
    for (int i = 0; i < 14; ++i) {
        const float a = glm::radians(360.0f / 14.0f * static_cast<float>(i));
        const glm::vec3 dir{std::cos(a), std::sin(a), 0.0f};
        // Dividing by 0.9 cancels the scale of the Spines parent: the spine at angle 0 ends up at
        // x = 0.62, just within the ball's half-width of 0.625. When the clip brings the parent to
        // 1.0, it moves out to about 0.69. Subtracting 90 degrees turns a cone that points up
        // toward its own direction, so angle 0 points along +x.
        Part("Spine", &spines.transform(), spine, orange, dir * glm::vec3(0.62f, 0.42f, 0.0f) / 0.9f, glm::vec3(1.0f),
             {0.0f, 0.0f, glm::degrees(a) - 90.0f});
    }
    // Adds two arcs of five spines over the upper half, at 30 to 150 degrees, one on the camera
    // side and one on the far side, tilted opposite ways about x.
    for (float zz : {-0.42f, 0.42f})
        for (int i = 0; i < 5; ++i) {
            const float a = glm::radians(30.0f + 30.0f * static_cast<float>(i));
            Part("Spine", &spines.transform(), spine, orange, glm::vec3(std::cos(a) * 0.5f, std::sin(a) * 0.3f, zz) / 0.9f,
                 glm::vec3(1.0f), {zz < 0 ? -60.0f : 60.0f, 0.0f, glm::degrees(a) - 90.0f});
        }
    auto white = Material::Unlit(Color::Hex(0xFFFFFF));
    auto pupil = Toon(Color::Hex(0x1B1F3B));
    // The eye, pupil and fin lie on the negative z side, which is the one toward the camera. The
    // mouth is at +x and the tail at -x, so the unturned fish heads right.
    Part("Eye", &shape.transform(), MeshBuilder::Sphere(0.5f, 16, 10), white, {0.38f, 0.12f, -0.36f}, glm::vec3(0.28f));
    Part("Pupil", &shape.transform(), MeshBuilder::Sphere(0.5f, 12, 8), pupil, {0.44f, 0.12f, -0.47f}, glm::vec3(0.14f));
    Part("Mouth", &shape.transform(), MeshBuilder::Torus(0.06f, 0.025f, 16, 8), Toon(Color::Hex(0xC2185B)),
         {0.62f, -0.08f, -0.05f}, glm::vec3(1.0f), {0.0f, 90.0f, 0.0f});
    Part("Tail", &shape.transform(), MeshBuilder::Cone(0.26f, 0.4f, 16), orange, {-0.72f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.35f},
         {0.0f, 0.0f, 90.0f}, true);
    Part("Fin", &shape.transform(), MeshBuilder::Sphere(0.5f, 12, 8), orange, {0.0f, -0.05f, -0.48f}, {0.3f, 0.18f, 0.06f},
         {0.0f, 0.0f, -20.0f});
    auto& look = fishGo.AddComponent<FishLook>();
    look.fish = &fish;
    look.facing = &facing.transform();
    look.skin = skin;
    fish.animator = &animator;
    return fish;
}

// Describes an effect without creating it: the function runs when the template is instantiated. It
// captures nothing, so it can run long after this call has returned.
eng::Prefab PopTemplate() {
    return {"Pop", [](Transform* parent) -> GameObject& {
                GameObject& go = GameObject::Create("Pop", parent);
                auto& p = go.AddComponent<eng::ParticleSystem>();
                // Presets come first and the custom values after, so that bubble shape, colours
                // and speeds are not overwritten. Negative gravity makes the specks drift upward.
                eng::ParticlePresets::Sparkles(p, 28);
                p.sprite = eng::EffectShape::Bubble;
                p.startColor = Color::Hex(0xE8FFFD);
                p.startColorMax = Color::Hex(0x9FF3FF);
                p.startSize = {0.2f, 0.5f};
                p.startSpeed = {2.0f, 4.5f};
                p.gravityModifier = -0.2f;
                auto& ring = go.AddComponent<eng::ParticleSystem>();
                ring.duration = 0.4f;
                ring.rateOverTime = 0.0f;
                // With a rate of zero, this single burst is the sole source: one still bubble of
                // size 1.6 that lasts 0.35 seconds, within the 0.4 second duration.
                ring.bursts = {{0.0f, 1}};
                ring.startLifetime = {0.35f, 0.35f};
                ring.startSpeed = {0.0f, 0.0f};
                ring.startSize = {1.6f, 1.6f};
                ring.sprite = eng::EffectShape::Bubble;
                ring.startColor = Color::Hex(0xFFFFFF);
                return go;
            }};
}

// Works like PopTemplate, with a function that captures nothing and a preset that is then
// adjusted, but with additive blending, so overlapping sparks brighten each other.
eng::Prefab GlowTemplate() {
    return {"Glow", [](Transform* parent) -> GameObject& {
                GameObject& go = GameObject::Create("Glow", parent);
                auto& p = go.AddComponent<eng::ParticleSystem>();
                eng::ParticlePresets::Sparkles(p, 18);
                p.startColor = Color::Hex(0xFF573D);
                p.startColorMax = Color::Hex(0xFFC93C);
                p.additive = true;
                p.startSize = {0.25f, 0.5f};
                go.AddComponent<GlowScript>();
                return go;
            }};
}

// A soft shadow on the floor for each swimmer.
void AddShadow(GameObject& floor, Transform& caster) {
    // Each shadow gets its own material, because tint and alpha live there; with a shared one,
    // fading one swimmer's shadow would fade them all.
    auto dark = Material::Unlit(glm::vec4(1.0f));
    dark->transparent = true;
    dark->texture = eng::EffectTextures::Get(eng::EffectShape::SoftDot);
    dark->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.4f);
    // The quad is turned 90 degrees about x to lie flat on the floor.
    GameObject& go = Part("Shadow", &floor.transform(), MeshBuilder::Quad(1.3f, 0.9f), dark, glm::vec3(0.0f),
                          glm::vec3(1.0f), {90.0f, 0.0f, 0.0f});
    auto& s = go.AddComponent<Shadow>();
    s.myCaster = &caster;
    s.heightForZeroAlpha = 6.0f;
    // Shadows are navy, not black: the material's tint carries the alpha, its texture the shape.
    go.GetComponent<eng::MeshRenderer>()->sharedMaterial->color = glm::vec4(1.0f);
}

}  // namespace

// Order matters here. Fish, spikes and swimmers must exist before the controller fields are
// filled, and the controller before the round setup that points to it.
void DuveroVevScene::Build() {
    // Kicked limbs and spiky hits: four substeps keep every part inside the walls.
    eng::Engine::Current().Service<eng::PhysicsWorld>().SetSubsteps(4);
    BuildCameraAndLight();
    BuildSea();
    const Arena arena = BuildWalls();
    std::vector<eng::Ref<MoveUp>> spikes = BuildSpikes();
    FishController& fish = BuildFish();

    // ---- The swimmers ----
    const std::array<const char*, 4> names = {"Player", "AI 1", "AI 2", "AI 3"};
    std::array<SwimmerContestant, 4> swimmers;
    for (int i = 0; i < 4; ++i) {
        SwimmerOptions options;
        // Index 0 is the player throughout: names, swimmers, playerTransform and the HUD list
        // share this order, so reordering one means reordering the rest.
        options.isPlayer = i == 0;
        // Start positions are x = -3.3, -1.1, 1.1 and 3.3, evenly spread around the centre.
        swimmers[size_t(i)] = BuildSwimmerContestant(names[size_t(i)], {-3.3f + 2.2f * i, 1.2f, Z}, options);
    }
    GameObject& floorShadows = GameObject::Create("FloorShadows");
    // Raised 0.02 above the sand so that the flat shadow quads do not flicker against it.
    floorShadows.transform().SetPosition({0.0f, kFloor + 0.02f, Z});
    for (auto& s : swimmers) AddShadow(floorShadows, *s.rootBone);

    // ---- The manager ----
    GameObject& managerGo = GameObject::Create("DeadlySeaController");
    auto& sea = managerGo.AddComponent<DeadlySeaController>();
    sea.player = swimmers[0].root;
    sea.AI1 = swimmers[1].root;
    sea.AI2 = swimmers[2].root;
    sea.AI3 = swimmers[3].root;
    // The controller gets both the root objects and the root bones. Shadows, the HUD and the pilot
    // below also use the bone for a swimmer's position.
    for (size_t i = 0; i < 4; ++i) sea.playerTransform[i] = swimmers[i].rootBone;
    sea.popTemplate = PopTemplate();
    sea.glow = GlowTemplate();
    sea.pufferFish = &fish;
    // Moves the list into the controller; the local vector must not be relied on after this.
    sea.spikes = std::move(spikes);

    auto& input = managerGo.AddComponent<InputController>();
    input.myPlayer = swimmers[0].player;
    if (Autoplay()) {
        eng::Engine::Current().Service<AutoplayScreens>();  // answers the screens between rounds
        // A person at a skill level (--skill) keeps swimming, away from the puffer fish; without a
        // level the player's swimmer flaps like an AI contestant.
        eng::Ref<eng::Transform> me(swimmers[0].rootBone);
        // Both references are captured by value, since these locals are gone by the time the pilot
        // calls the function. It checks them on each call: without the swimmer it returns an empty
        // sight, and without the fish the x of 0 is just a filler, marked by the false flag at the
        // end.
        eng::Ref<eng::Transform> danger(&fish.transform());
        if (!AddHumanPilot(*swimmers[0].root, [me, danger]() -> PilotSight {
                if (!me) return {};
                return {true, me->position().x, danger ? danger->position().x : 0.0f, danger.get() != nullptr};
            }))
            sea.autopilotPlayer = true;
    }

    // ---- The round controller and the HUD ----
    RoundSetup setup{MiniGame::DuveroVev, &sea, kRoundDuration, swimmers[0].handler,
                     {swimmers[1].handler, swimmers[2].handler, swimmers[3].handler}, {}, "TAP LEFT OR RIGHT TO SWIM!"};
    // Filled before BuildRound reads the setup, in swimmer order with the player first.
    for (auto& s : swimmers) setup.hudCharacters.push_back(s.rootBone);
    BuildRound(setup);
    (void)arena;
}

}  // namespace game
