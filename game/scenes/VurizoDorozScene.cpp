/*
 * Builds the pinata mini-game in code: camera, light, arena, a pinata on a hinged rope, pools of
 * candies and effects, two contestants, the round controller and the jump buttons. Builders whose
 * objects are needed later hand back pointers or references, and Build wires these together. The
 * order matters: the candies need both the pinata and the manager, the round needs the manager and
 * both contestants, and the manager learns of its round last. Rope, pinata and candies are held in
 * the play plane by frozen z positions, while layer pairs set in Build decide which bodies can
 * meet.
 */
#include "game/scenes/VurizoDorozScene.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiImage.h"
#include "game/characters/CharacterHandler.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/ResultScreensScene.h"
#include "game/core/RoundHud.h"
#include "game/minigames/deadlysea/ParticleActivationManager.h"
#include "game/minigames/pinata/Pinata.h"
#include "game/minigames/pinata/PinataJumpButton.h"
#include "game/minigames/pinata/PinataPanicAIController.h"
#include "game/minigames/pinata/PinataPanicPlayerController.h"
#include "game/minigames/pinata/PinatapanicManager.h"
#include "game/minigames/pinata/Rope.h"
#include "game/minigames/pinata/Toffee.h"
#include "game/minigames/soccer/Human.h"
#include "game/scenes/AutoplayScreens.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/JumpingContestantBuilder.h"
#include "game/scenes/RoundSetup.h"
#include "game/scenes/TournamentTrackerTemplate.h"
#include "game/scenes/VurizoDorozArena.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/IconArt.h"
#include "game/ui/art/UiArt.h"
#include "game/ui/art/UiBuild.h"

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
constexpr float kSegmentLength = 0.72f;
constexpr float kPinataRadius = 0.78f;
constexpr float kCandyRadius = 0.26f;

// The order counts: entry 0 colours the pinata's core, entries 1 to 3 its fringe bands, and all
// four the candy wrappers.
const std::array<glm::vec4, 4> kFiesta = {Color::Hex(0xFF3FA4), Color::Hex(0xFFD23F), Color::Hex(0xFF8C42),
                                          Color::Hex(0x2EC4B6)};

// Makes a purely visual object: it gets a renderer and no collider or body, so it takes no part in
// physics. Position, angles and scale are local, so a part nested under another inherits that
// one's tilt and scale, which the candy twists rely on.
GameObject& Part(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material, glm::vec3 pos,
                 glm::vec3 scale = glm::vec3(1.0f), glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(pos);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    go.AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

// A candy wrapper: the colour with white diagonal stripes.
eng::TexturePtr StripeTexture(glm::vec4 colour) {
    // The stripes repeat every 16 pixels along each axis, and 64 is a multiple of 16, so they run
    // on without a seam when the texture repeats. A size that is not a multiple of 16 would show a
    // break.
    constexpr int n = 64;
    auto tex = std::make_shared<eng::Texture>(n, n, colour);
    // Pixels with the same x + y lie on one diagonal. Sums 0 to 7 give 0 after the division and
    // turn white, sums 8 to 15 give 1 and keep the base colour, and 16 starts white again.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (((x + y) / 8) % 2 == 0) tex->SetPixel(x, y, Color::Hex(0xFFFFFF));
    tex->wrapMode = eng::WrapMode::Repeat;
    tex->Apply();
    return tex;
}

void BuildCamera() {
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.tag = "MainCamera";
    // Side view from slightly above: the stage in the lower part of the screen, the ceiling beam
    // clear of the HUD's top bar.
    camGo.transform().SetPosition({0.0f, 9.0f, Z - 35.0f});
    // The aim point is 2.4 lower than the camera over a distance of 35, a downward tilt of about 4
    // degrees. The view runs along +z, so whatever should face the player has to sit on an
    // object's -z side.
    camGo.transform().LookAt({0.0f, 6.6f, Z});
    auto& cam = camGo.AddComponent<eng::Camera>();
    cam.fieldOfView = 35.0f;
    cam.clearFlags = eng::CameraClearFlags::Gradient;
    cam.backgroundTop = Color::Hex(0xFFB36B);
    cam.backgroundBottom = Color::Hex(0xFFEBC2);
    cam.farClipPlane = 200.0f;
}

// The star pinata: a round magenta body with fringe bands, five bright points with white tips and
// a happy face; no colliders (they are on the pinata's own object).
GameObject& BuildPinataBody(Transform* parent) {
    GameObject& body = GameObject::Create("PinataBody", parent);
    Transform* b = &body.transform();
    auto core = Material::Toon(kFiesta[0], 0.025f);
    core->gloss = 0.15f;
    Part("Core", b, MeshBuilder::Sphere(kPinataRadius, 32, 20), core, glm::vec3(0.0f), {1.0f, 1.0f, 0.8f});
    auto band = MeshBuilder::Torus(kPinataRadius * 0.92f, 0.07f, 32, 8);
    const float bands[] = {-0.42f, 0.0f, 0.42f};
    for (int i = 0; i < 3; ++i) {
        const float y = bands[i];
        // Shrinks each ring to the sphere's cross-section at its height. For y = 0.42 the ratio to
        // the radius is about 0.54, giving r of about 0.84, while the middle band keeps r = 1. The
        // max keeps the root valid if a band is ever placed beyond the radius. The depth takes a
        // further 0.8 to match the flattened core.
        const float r = std::sqrt(std::max(0.0f, 1.0f - (y / kPinataRadius) * (y / kPinataRadius)));
        Part("Fringe", b, band, Material::Toon(kFiesta[static_cast<size_t>(1 + i)], 0.0f), {0.0f, y, 0.0f},
             {r, 1.0f, r * 0.8f});
    }
    auto point = MeshBuilder::Cone(0.34f, 0.95f, 20);
    auto tip = MeshBuilder::Sphere(0.5f, 14, 10);
    auto white = Material::Toon(Color::Hex(0xFFFFFF), 0.02f);
    // Five points stand 72 degrees apart, starting straight up. A cone points along +y before it
    // is turned, so its roll is the angle less 90: the first has angle 90 and roll 0, the second
    // angle 162 and roll 72.
    for (int i = 0; i < 5; ++i) {
        const float angle = glm::radians(90.0f + 72.0f * static_cast<float>(i));
        const glm::vec3 dir{std::cos(angle), std::sin(angle), 0.0f};
        const glm::vec3 at = dir * (kPinataRadius + 0.36f);
        const float roll = glm::degrees(angle) - 90.0f;
        Part("Point", b, point, Material::Toon(kFiesta[static_cast<size_t>((i + 1) % 4)], 0.025f), at,
             glm::vec3(1.0f, 1.0f, 0.7f), {0.0f, 0.0f, roll});
        Part("Tip", b, tip, white, dir * (kPinataRadius + 0.86f), glm::vec3(0.22f));
    }
    auto eye = Material::Toon(Color::Hex(0x1B1F3B), 0.0f);
    eye->rimStrength = 0.0f;
    auto sparkle = Material::Unlit(Color::Hex(0xFFFFFF));
    // The face lies at negative z, toward the camera, just proud of the core, whose flattened
    // front reaches 0.78 * 0.8 = 0.624 at its middle. The sparkle's shift of -0.04 is not
    // multiplied by side, so both eyes catch the light on the same side.
    for (float side : {-1.0f, 1.0f}) {
        Part("Eye", b, tip, eye, {side * 0.24f, 0.12f, -0.6f}, {0.17f, 0.24f, 0.08f});
        Part("Sparkle", b, tip, sparkle, {side * 0.24f - 0.04f, 0.18f, -0.64f}, glm::vec3(0.07f));
    }
    // The ring lies flat around the y axis until the 90 degree turn about x stands it up to face
    // the camera.
    Part("Smile", b, MeshBuilder::Torus(0.14f, 0.035f, 16, 6), eye, {0.0f, -0.12f, -0.61f}, {1.0f, 0.6f, 1.0f},
         {90.0f, 0.0f, 0.0f});
    return body;
}

// What Build needs afterwards: the pinata to wire to the manager, and the group under which the
// candies are made.
struct PinataRig {
    Pinata* pinata = nullptr;
    GameObject* rope = nullptr;
    Transform* group = nullptr;  // the pinata's and the candies' shared parent
};

// Builds the chain from the top down, each body hinged to the one before it, and ends with the
// pinata on the last segment. The pieces start exactly where their joints meet, so the chain is
// not pulled together on the first physics step. At least one rope segment is required, because
// the last one is dereferenced after the loop.
PinataRig BuildPinataAndRope() {
    PinataRig out;
    auto ropeMaterial = std::make_shared<eng::PhysicMaterial>();
    ropeMaterial->name = "Rope";
    ropeMaterial->bounciness = 0.0f;

    // ---- The rope: its top tied below the beam, segments hinged one to the next ----
    GameObject& rope = GameObject::Create("Rope");
    out.rope = &rope;
    Transform* r = &rope.transform();
    const glm::vec3 anchor = VurizoDorozArena::kRopeAnchor;
    GameObject& top = GameObject::Create("RopeTop", r);
    top.transform().SetLocalPosition(anchor);
    eng::Rigidbody* previous = nullptr;
    GameObject* last = nullptr;
    for (int i = 1; i <= VurizoDorozScene::kRopeSegments; ++i) {
        GameObject& seg = GameObject::Create("RopeSegment" + std::to_string(i), r);
        seg.layer = VurizoDorozScene::kRopeLayer;
        // The position is the segment's centre, hence the half: the first sits 0.36 below the
        // anchor and spans 0 to 0.72, the second sits at 1.08 and spans 0.72 to 1.44, so the ends
        // touch.
        seg.transform().SetLocalPosition(anchor - glm::vec3(0.0f, kSegmentLength * (static_cast<float>(i) - 0.5f), 0.0f));
        auto& body = seg.AddComponent<eng::Rigidbody>();
        body.SetMass(0.06f);
        body.SetDrag(0.4f);
        body.SetAngularDrag(1.5f);
        using eng::RigidbodyConstraints;
        // Leaves movement in x and y and rotation about z, which is a swing within the play plane.
        // This agrees with the hinge axis below; freezing z rotation as well would make the rope
        // stiff.
        body.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                            RigidbodyConstraints::FreezeRotationY);
        auto& shape = seg.AddComponent<eng::CapsuleCollider>();
        shape.SetRadius(0.06f);
        shape.SetHeight(kSegmentLength);
        shape.SetMaterial(ropeMaterial);
        auto& hinge = seg.AddComponent<eng::HingeJoint>();
        hinge.SetConnectedBody(previous);  // the first segment hangs from a fixed point
        // The joint sits at the segment's upper end, which is also the lower end of the segment
        // above.
        hinge.SetAnchor({0.0f, kSegmentLength * 0.5f, 0.0f});
        hinge.SetAxis({0.0f, 0.0f, 1.0f});
        previous = &body;
        last = &seg;
    }
    GameObject& end = GameObject::Create("RopeEnd", &last->transform());
    // Marks the lower end of the last segment and, as its child, swings with it.
    end.transform().SetLocalPosition({0.0f, -kSegmentLength * 0.5f, 0.0f});
    GameObject& lineGo = GameObject::Create("Line", r);
    auto& line = lineGo.AddComponent<eng::LineRenderer>();
    line.width = 0.11f;
    line.color = Color::Hex(0xFFF1D6);
    line.colorGradient = eng::ColorGradient({{0.0f, Color::Hex(0xE8C9A0)}, {1.0f, Color::Hex(0xFFFFFF)}});
    auto& ropeLine = rope.AddComponent<Rope>();
    ropeLine.myLineRenderer = &line;
    ropeLine.resolution = 24;

    // ---- The pinata, hinged under the rope's end ----
    GameObject& group = GameObject::Create("PinataPanic");
    out.group = &group.transform();
    GameObject& pinataGo = GameObject::Create("Pinata", &group.transform());
    pinataGo.layer = VurizoDorozScene::kPinataLayer;
    const float ropeLength = kSegmentLength * static_cast<float>(VurizoDorozScene::kRopeSegments);
    // The centre hangs one radius below the rope's end, so the hinge anchor at +kPinataRadius
    // falls exactly on that end. The group stays at the origin, so this world position is also the
    // local one that BuildCandies reads.
    pinataGo.transform().SetPosition(anchor - glm::vec3(0.0f, ropeLength + kPinataRadius, 0.0f));
    auto& body = pinataGo.AddComponent<eng::Rigidbody>();
    body.SetMass(VurizoDorozScene::kPinataMass);
    body.SetDrag(VurizoDorozScene::kPinataDrag);
    body.SetAngularDrag(1.0f);
    using eng::RigidbodyConstraints;
    body.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationY);
    auto& shape = pinataGo.AddComponent<eng::SphereCollider>();
    shape.SetRadius(kPinataRadius);
    auto paper = std::make_shared<eng::PhysicMaterial>();
    paper->name = "Pinata";
    paper->bounciness = 0.5f;
    paper->dynamicFriction = paper->staticFriction = 0.2f;
    shape.SetMaterial(paper);
    auto& hinge = pinataGo.AddComponent<eng::HingeJoint>();
    hinge.SetConnectedBody(previous);
    hinge.SetAnchor({0.0f, kPinataRadius, 0.0f});
    hinge.SetAxis({0.0f, 0.0f, 1.0f});
    GameObject& visible = BuildPinataBody(&pinataGo.transform());
    auto& shadow = visible.AddComponent<eng::BlobShadow>();
    shadow.radius = 0.7f;
    shadow.heightForZeroAlpha = 12.0f;
    shadow.maxAlpha = 0.3f;

    auto& pinata = pinataGo.AddComponent<Pinata>();
    // This field takes the visible body, not the object that carries the component, so the look
    // can be handled apart from the rigidbody and collider.
    pinata.pinata = &visible;
    pinata.ropeGroup = &rope;
    out.pinata = &pinata;
    return out;
}

// One pool of candies under the pinata's parent, all placed active (each hides itself at start).
std::vector<eng::Ref<Toffee>> BuildCandies(const char* name, int count, Transform* group, Pinata& pinata,
                                           PinatapanicManager& manager) {
    // Meshes, wrappers and the physics material are made once and shared by the whole pool.
    // Changing one wrapper at run time would therefore recolour every fourth candy.
    auto sphere = MeshBuilder::Sphere(kCandyRadius, 20, 12);
    auto wing = MeshBuilder::Cone(0.2f, 0.28f, 12);
    std::array<MaterialPtr, 4> wrappers;
    for (size_t i = 0; i < wrappers.size(); ++i) {
        wrappers[i] = Material::Toon(glm::vec4(1.0f), 0.03f);
        wrappers[i]->texture = StripeTexture(kFiesta[i]);
        wrappers[i]->gloss = 0.35f;
    }
    auto bouncy = std::make_shared<eng::PhysicMaterial>();
    bouncy->name = "Candy";
    // Full bounce combined by Maximum, and zero friction combined by Minimum, let the candy's own
    // values win over those of the surface it hits, so a dull floor does not stop it.
    bouncy->bounciness = 1.0f;
    bouncy->dynamicFriction = bouncy->staticFriction = 0.0f;
    bouncy->bounceCombine = eng::PhysicMaterialCombine::Maximum;
    bouncy->frictionCombine = eng::PhysicMaterialCombine::Minimum;

    std::vector<eng::Ref<Toffee>> pool;
    pool.reserve(static_cast<size_t>(count));
    // A local position carries over only because the candies get the same parent as the pinata.
    // Passing another group would start them in the wrong place.
    const glm::vec3 at = pinata.transform().localPosition();
    for (int i = 0; i < count; ++i) {
        GameObject& go = GameObject::Create(name, group);
        go.layer = VurizoDorozScene::kCandyLayer;
        go.transform().SetLocalPosition(at);
        auto& body = go.AddComponent<eng::Rigidbody>();
        body.SetMass(1.0f);
        body.SetUseGravity(true);
        // Continuous detection follows the path between steps, so a small, fast candy is not
        // carried through a wall.
        body.SetContinuous(true);
        body.SetConstraints(eng::RigidbodyConstraints::FreezePositionZ);
        auto& shape = go.AddComponent<eng::SphereCollider>();
        shape.SetRadius(kCandyRadius);
        shape.SetMaterial(bouncy);
        const MaterialPtr& wrapper = wrappers[static_cast<size_t>(i % 4)];
        // Colour repeats every 4 candies and tilt every 5, so a look comes back only after 20.
        // Candy 7, for example, takes wrapper 3 and a tilt of 40 degrees.
        GameObject& mesh = Part("Candy", &go.transform(), sphere, wrapper, glm::vec3(0.0f), {1.15f, 0.9f, 0.9f},
                                {0.0f, 0.0f, 20.0f * static_cast<float>(i % 5)});
        // The twists hang on the tilted mesh and so turn with it. The rolls of -90 and 90 point
        // both cones inward, leaving the wide ends outside like twisted paper.
        Part("Twist", &mesh.transform(), wing, wrapper, {-0.36f, 0.0f, 0.0f}, glm::vec3(1.0f), {0.0f, 0.0f, -90.0f});
        Part("Twist", &mesh.transform(), wing, wrapper, {0.36f, 0.0f, 0.0f}, glm::vec3(1.0f), {0.0f, 0.0f, 90.0f});
        auto& toffee = go.AddComponent<Toffee>();
        toffee.pinatapanicManager = &manager;
        toffee.pinata = &pinata;
        // The z limit of 0 fits the frozen z position above.
        toffee.maxAllowedVelocity = {4.0f, 4.0f, 0.0f};
        pool.emplace_back(&toffee);
    }
    return pool;
}

// The collection sparkles: each a holder moved to the candy, with the self-hiding effect inside.
std::vector<eng::Ref<GameObject>> BuildCollectEffects(int count) {
    GameObject& effects = GameObject::Create("CollectEffects");
    std::vector<eng::Ref<GameObject>> pool;
    pool.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject& holder = GameObject::Create("CollectVfx", &effects.transform());
        // Starts inactive so that no sparkle plays while the scene is being set up.
        GameObject& vfx = GameObject::CreateInactive("Sparkles", &holder.transform());
        // Moves the sparkles toward the camera, clear of the candy, which reaches only 0.26 * 0.9
        // = 0.234 in that direction.
        vfx.transform().SetLocalPosition({0.0f, 0.0f, -0.4f});
        auto& particles = vfx.AddComponent<eng::ParticleSystem>();
        eng::ParticlePresets::Sparkles(particles, 22);
        particles.startSize = {0.2f, 0.42f};
        particles.startSpeed = {2.0f, 4.0f};
        particles.playOnAwake = true;
        // Room for a whole burst now, so showing the effect never allocates.
        particles.Emit(particles.maxParticles);
        particles.Clear();
        vfx.AddComponent<ParticleActivationManager>();
        // The pool holds the inner effect, not its holder, so whoever places one has to move its
        // parent.
        pool.emplace_back(&vfx);
    }
    return pool;
}

// Unlike the sparkles, this object stays active and has playOnAwake off, so the confetti waits for
// an explicit start. It is filled once and cleared for the same reason as they are: the burst then
// needs no new memory.
eng::ParticleSystem& BuildBurstConfetti() {
    GameObject& holder = GameObject::Create("BurstConfetti");
    holder.transform().SetPosition({0.0f, 8.0f, Z - 0.6f});
    GameObject& go = GameObject::Create("Confetti", &holder.transform());
    auto& confetti = go.AddComponent<eng::ParticleSystem>();
    eng::ParticlePresets::Confetti(confetti, 220);
    confetti.startSize = {0.22f, 0.36f};
    confetti.startSpeed = {6.0f, 13.0f};
    confetti.radius = 0.7f;
    confetti.angle = 70.0f;
    confetti.playOnAwake = false;
    confetti.Emit(confetti.maxParticles);
    confetti.Clear();
    return confetti;
}

// The two jump controls in the lower corners, over the stage.
void BuildJumpControls(PinataPanicPlayerController& player) {
    GameObject& root = GameObject::Create("Controls Canvas");
    eng::RectTransform::Of(root);
    eng::Canvas& canvas = root.AddComponent<eng::Canvas>();
    canvas.sortingOrder = 5;  // under the HUD and its pop-ups
    eng::RectTransform& safe = ui::Stretch("SafeArea", canvas.transform());
    safe.gameObject().AddComponent<eng::SafeArea>().margin = {48, 48, 48, 48};
    for (int direction : {-1, 1}) {
        const bool left = direction < 0;
        // The two buttons mirror each other: each is anchored to its own lower corner of the safe
        // area and shifted 140 inward and 150 up.
        eng::RectTransform& holder = ui::Node(left ? "JumpLeft" : "JumpRight", safe.transform(),
                                              {left ? 0.0f : 1.0f, 0.0f}, {left ? 140.0f : -140.0f, 150.0f}, {230, 230});
        eng::UiImage& art = ui::Art(holder, ui::UiArt::RoundButton(ui::ButtonColor::Blue, false, 230));
        art.raycastTarget = true;
        auto& button = holder.gameObject().AddComponent<PinataJumpButton>();
        button.player = &player;
        button.direction = direction;
        eng::RectTransform& icon = ui::Node("Icon", holder.transform(), {0.5f, 0.5f}, {0, 8}, {120, 120});
        eng::UiImage& image = icon.gameObject().AddComponent<eng::UiImage>();
        image.sprite = ui::ArtSprites::Sprite(ui::IconArt::Draw(ui::IconId::Back, 140), 140.0f / 120.0f);
        // The icon lies over the button and must not take the tap meant for the art beneath it.
        image.raycastTarget = false;
        // The same arrow serves both sides; a negative x scale mirrors it for the right button.
        if (!left) icon.transform().SetLocalScale({-1.0f, 1.0f, 1.0f});
    }
}

}  // namespace

void VurizoDorozScene::Build() {
    eng::RenderSettings::ambientColor = {0.12f, 0.10f, 0.12f};
    BuildCamera();
    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<eng::Light>();
    light.intensity = 1.05f;
    light.color = {1.0f, 0.96f, 0.9f};
    // The sun stands at the origin, so this point acts as a direction: down, to the right and away
    // from the camera, which lights the sides the player sees.
    sun.transform().LookAt(glm::vec3(0.35f, -0.7f, 0.6f));

    BuildVurizoDorozArena();

    // Rope pieces touch nothing; candies touch neither the pinata, the rope nor each other.
    for (int layer = 0; layer < 32; ++layer) eng::Physics::IgnoreLayerCollision(kRopeLayer, layer, true);
    eng::Physics::IgnoreLayerCollision(kCandyLayer, kCandyLayer, true);
    eng::Physics::IgnoreLayerCollision(kCandyLayer, kPinataLayer, true);
    // The rope is already excluded by the loop, so with these two pairs the contestants' roof lets
    // rope, candies and pinata through.
    eng::Physics::IgnoreLayerCollision(VurizoDorozArena::kContestantRoofLayer, kCandyLayer, true);
    eng::Physics::IgnoreLayerCollision(VurizoDorozArena::kContestantRoofLayer, kPinataLayer, true);

    const PinataRig rig = BuildPinataAndRope();
    Pinata& pinata = *rig.pinata;

    // ---- The manager and its pools ----
    GameObject& managerGo = GameObject::Create("PinatapanicManager");
    auto& manager = managerGo.AddComponent<PinatapanicManager>();
    manager.pinata = &pinata;
    // Manager and pinata point at each other, so this link has to wait until both exist.
    pinata.pinatapanicManager = &manager;
    manager.toffee_Arr = BuildCandies("Toffee", kHitCandies, rig.group, pinata, manager);
    manager.burstToffee_Arr = BuildCandies("BurstToffee", kBurstCandies, rig.group, pinata, manager);
    manager.toffeeCollectVFX_Arr = BuildCollectEffects(kCollectEffects);
    pinata.burst_confetti = &BuildBurstConfetti();

    // ---- The contestants: the player on the left, the opponent on the right ----
    const glm::vec3 gravity{0.0f, kContestantGravity, 0.0f};
    // The contestants start at x = -2.6 and 2.6, each 3.0 from its own wall at 5.6, so neither has
    // an advantage.
    JumpingContestant player = BuildJumpingContestant("Player", "Player", {-2.6f, 0.0f, Z}, PlayerLook());
    auto& playerController = player.root->AddComponent<PinataPanicPlayerController>();
    playerController.rigidBody = player.mainBody;
    playerController.Gravity = gravity;
    CharacterHandler& playerHandler = HandlerOf(player, PlayerType::player);
    if (Autoplay()) {
        eng::Engine::Current().Service<AutoplayScreens>();  // answers the screens between rounds
        // A person at a skill level (--skill) goes for the pinata while it is to be hit, else for the
        // first candy above; without a level, the opponents' logic plays.
        eng::Ref<Human> me(&playerController);
        // The lambda below outlives this function, so it keeps these two refs by value and tests
        // them on each call, in case the objects are gone.
        eng::Ref<PinatapanicManager> game(&manager);
        // Tells the pilot what to go for: whether the target is higher than the body, then the
        // body's x and the target's x. An empty result means there is no target. If no pilot is
        // added, the call returns false and the opponents' controller is attached instead, so the
        // player has one driver, not two.
        if (!AddHumanPilot(*player.root, [me, game]() -> PilotSight {
                if (!me || !game) return {};
                const glm::vec3 at = me->BodyPosition();
                if (game->GetPinataState() == PinataStates::HitPinata || game->GetPinataState() == PinataStates::SpawnToffee) {
                    if (!game->pinata) return {};
                    const glm::vec3 aim = game->pinata->transform().position();
                    return {at.y < aim.y, at.x, aim.x, false};
                }
                // Takes the first candy in list order that is higher than the body, not the
                // nearest. With the body at y = 2 and candies at 1.5 and 4, the first is skipped
                // and the second chosen. Entries are used without a null test, so the list must
                // hold live candies.
                for (const Toffee* toffee : game->GetCollectableToffeeList()) {
                    const glm::vec3 aim = toffee->transform().position();
                    if (aim.y > at.y) return {true, at.x, aim.x, false};
                }
                return {};
            }, eng::KeyCode::A, eng::KeyCode::S))
            player.root->AddComponent<PinataPanicAIController>().human = &playerController;
    }

    JumpingContestant opponent = BuildJumpingContestant("AI 1", "agent", {2.6f, 0.0f, Z}, OpponentLook());
    // A plain Human is enough here, since no buttons drive the opponent; body, gravity and
    // controller are wired as for the player, so both jump under the same pull.
    auto& opponentHuman = opponent.root->AddComponent<Human>();
    opponentHuman.rigidBody = opponent.mainBody;
    opponentHuman.Gravity = gravity;
    opponent.root->AddComponent<PinataPanicAIController>().human = &opponentHuman;
    CharacterHandler& opponentHandler = HandlerOf(opponent, PlayerType::aI);

    // ---- The round controller, the HUD and the screens ----
    MiniGameCommonController& round =
        BuildRound({MiniGame::VurizoDoroz, &manager, kRoundDuration, &playerHandler, {&opponentHandler},
                    {&player.root->transform(), &opponent.root->transform()}, "TAP THE ARROWS TO JUMP!"});
    // The round was built with a pointer to the manager, so the link back can be set only now.
    manager.miniGameCommonController = &round;
    BuildJumpControls(playerController);
}

}  // namespace game
