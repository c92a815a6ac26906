/*
 * Assembles one contestant out of a root object with the main rigid body and a figure hung on it,
 * and returns pointers to the pieces. A costumed look gets the character model with its ragdoll;
 * otherwise a plain figure is put together from primitives, with head and legs on joints. In both,
 * the main body comes first because the other parts connect to it, and motion along Z is frozen so
 * that play stays in one plane. HandlerOf then gives callers a character handler for either kind
 * of figure.
 */
#include "game/scenes/JumpingContestantBuilder.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/CharacterRagdoll.h"
#include "game/characters/CharacterRig.h"
#include "game/characters/CollisionDetector.h"
#include "game/characters/RagDollActivationHandler.h"
#include "game/minigames/soccer/FootBall.h"
#include "game/minigames/soccer/JumpStretch.h"

namespace game {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::MaterialPtr;
using eng::MeshBuilder;
using eng::MeshPtr;
using eng::Transform;

constexpr float kHeight = 1.9f;      // the figure's height, for one outline width on every part
constexpr float kModelScale = 1.4f;  // the costumed model, grown to the contestant's size
// The head and limbs weigh about what the plain figure's head and legs do, so a jump carries them.
constexpr float kLimbMassScale = 0.25f;

// Shared by every contestant of a scene build.
struct Meshes {
    // The radius of 0.5 makes the sphere one unit across, so a part's scale reads directly as its
    // size: an eye scaled to 0.12 is 0.12 wide.
    MeshPtr sphere = MeshBuilder::Sphere(0.5f, 32, 20);
    MeshPtr smallSphere = MeshBuilder::Sphere(0.5f, 16, 10);
    // Same radius and height as the root's capsule collider in BuildJumpingContestant; change both
    // together or the drawn body and the solid one drift apart. The leg mesh pairs with the leg
    // collider in the same way.
    MeshPtr body = MeshBuilder::Capsule(0.42f, 1.05f, 32, 10);
    MeshPtr leg = MeshBuilder::Capsule(0.15f, 0.5f, 20, 6);
    MeshPtr arm = MeshBuilder::Capsule(0.11f, 0.46f, 16, 6);
};

// Makes a purely visual child, with no collider or body, so parts can overlap freely without
// affecting the physics. Position, rotation and scale are relative to the parent, and the part
// moves with it. Small face and shirt details pass false for the outline, which would otherwise be
// drawn around each of them.
GameObject& Part(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material, glm::vec3 pos,
                 glm::vec3 scale = glm::vec3(1.0f), glm::vec3 euler = glm::vec3(0.0f), bool outline = true) {
    GameObject& go = GameObject::Create(name, parent);
    go.transform().SetLocalPosition(pos);
    go.transform().SetLocalEulerAngles(euler);
    go.transform().SetLocalScale(scale);
    auto& r = go.AddComponent<eng::MeshRenderer>(std::move(mesh), std::move(material));
    r.outlineSize = kHeight;
    r.drawOutline = outline;
    return go;
}

// Each call makes a new material. The plain figure calls it once and shares the result between
// body, head and legs, so a change to that object reaches all of them.
std::shared_ptr<eng::PhysicMaterial> BodyMaterial() {
    auto m = std::make_shared<eng::PhysicMaterial>();
    m->name = "Contestant";
    m->dynamicFriction = m->staticFriction = 0.4f;
    m->bounciness = 0.15f;
    return m;
}

// Sets up a body that stays in the play plane. With freezeRotation the body cannot turn at all,
// which keeps the root upright; without it, the body can still turn about Z, which the head and
// legs need in order to wobble on their joints.
eng::Rigidbody& PlanarBody(GameObject& go, float mass, bool freezeRotation) {
    auto& body = go.AddComponent<eng::Rigidbody>();
    body.SetMass(mass);
    body.SetAngularDrag(2.0f);
    body.SetContinuous(true);
    using eng::RigidbodyConstraints;
    body.SetConstraints(freezeRotation
                            ? RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation
                            : RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                                  RigidbodyConstraints::FreezeRotationY);
    return body;
}

// The costumed character model as the contestant's body: its torso rides on the main body (so a
// jump throws the chest), its head, arms and legs hang from it on the model's own joints. Every
// part moves in the play plane. Held in the idle pose until the round lets it go.
void BuildRagdollFigure(JumpingContestant& out, const std::string& tag, const ContestantLook& look) {
    GameObject& root = *out.root;
    GameObject& visual = GameObject::Create("Visual", &root.transform());
    out.visual = &visual.transform();
    CharacterModelOptions options;
    options.playerType = look.isPlayer ? PlayerType::player : PlayerType::aI;
    // The model's own shadow is turned off because a blob shadow is attached to the hips further
    // down.
    options.shadow = false;
    RagdollOptions ragdoll;
    ragdoll.carriedTorso = true;
    ragdoll.massScale = kLimbMassScale;
    ragdoll.tag = tag;
    ragdoll.material = BodyMaterial();
    using eng::RigidbodyConstraints;
    // The same limits as PlanarBody gives a body that may turn: no travel along Z, and rotation
    // about Z only.
    ragdoll.constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                          RigidbodyConstraints::FreezeRotationY;
    ragdoll.angularDrag = 2.0f;
    CharacterHandler& handler = CharacterModel::Build("Model", &visual.transform(), options);
    // The root sits 0.95 above the feet, so lowering the model by 0.95 puts its origin at foot
    // level.
    handler.transform().SetLocalPosition({0.0f, -0.95f, 0.0f});
    handler.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    handler.transform().SetLocalScale(glm::vec3(kModelScale));
    // Placed and scaled first: the joints are made in the figure's pose.
    CharacterRagdoll& parts = CharacterRagdoll::Build(*handler.GetComponent<CharacterRig>(), ragdoll);
    // The arms only flap along: arms that caught the ball or a wall would hang the figure up on
    // them. The legs stand on the ground but let the ball through (see FootBall::kLegsLayer).
    for (CharacterBone arm : {CharacterBone::UpperArmL, CharacterBone::LowerArmL, CharacterBone::UpperArmR,
                              CharacterBone::LowerArmR})
        if (auto* body = parts.body(arm)) body->SetDetectCollisions(false);
    for (CharacterBone leg : {CharacterBone::UpperLegL, CharacterBone::LowerLegL, CharacterBone::UpperLegR,
                              CharacterBone::LowerLegR})
        if (auto* body = parts.body(leg)) body->gameObject().layer = FootBall::kLegsLayer;
    // HandlerOf returns this handler when it is set, instead of adding one to the root.
    out.handler = &handler;

    // Added once the ragdoll exists, as the detectors below go on the objects that hold its
    // colliders.
    auto& activation = handler.gameObject().AddComponent<RagDollActivationHandler>();
    activation.ragdollRoot = &root.transform();
    activation.animationController = handler.GetComponent<CharacterAnimator>();
    if (auto* ragdollParts = handler.GetComponent<CharacterRagdoll>())
        for (const auto& collider : ragdollParts->colliders)
            if (collider) collider->gameObject().AddComponent<CollisionDetector>();

    // The shadow follows the chest, wherever the ragdoll takes it.
    if (auto* chest = handler.GetComponent<CharacterRig>()->bone(CharacterBone::Hips)) {
        auto& shadow = chest->gameObject().AddComponent<eng::BlobShadow>();
        shadow.radius = 0.55f;
        shadow.heightForZeroAlpha = 7.0f;
        // Takes the 0.95 back off the root's height to get the level of the feet: feet at 0 put
        // the root at 0.95 and the ground at 0. It is worked out once, here, so the contestant has
        // to be built standing on the ground its shadow should fall on.
        shadow.groundHeight = root.transform().position().y - 0.95f;
    }
}

}  // namespace

JumpingContestant BuildJumpingContestant(const std::string& name, const std::string& tag,
                                         const glm::vec3& feetPosition, const ContestantLook& look) {
    static thread_local std::weak_ptr<Meshes> cache;
    std::shared_ptr<Meshes> meshes = cache.lock();
    if (!meshes) {
        meshes = std::make_shared<Meshes>();
        cache = meshes;
    }
    const auto physic = BodyMaterial();
    JumpingContestant out;

    auto shirt = Material::Toon(look.shirt);
    auto shorts = Material::Toon(look.shorts);
    auto skin = Material::Toon(look.skin);
    auto hair = Material::Toon(look.hair);
    hair->gloss = 0.3f;
    auto shoes = Material::Toon(look.shoes);
    auto eye = Material::Toon(Color::Hex(0x1B1F3B), 0.0f);
    eye->rimStrength = 0.0f;
    eye->gloss = 0.6f;
    auto sparkle = Material::Unlit(Color::Hex(0xFFFFFF));
    auto blush = Material::Unlit(Color::Hex(0xFF7A8A, 0.75f));
    blush->transparent = true;
    auto mouth = Material::Toon(Color::Hex(0xC2185B), 0.0f);

    // ---- The root, carrying the main rigid body ----
    GameObject& root = GameObject::Create(name);
    root.tag = tag;
    // The root's origin is the middle of the body, not the feet. The 0.95 recurs in
    // BuildRagdollFigure, for the model's offset and the shadow's ground height, and must stay the
    // same in all three places.
    const glm::vec3 bodyCentre = feetPosition + glm::vec3(0.0f, 0.95f, 0.0f);
    root.transform().SetPosition(bodyCentre);
    auto& mainBody = PlanarBody(root, 3.0f, true);
    out.root = &root;
    out.mainBody = &mainBody;
    // The costumed figure is finished here: the root collider, the jointed head and legs and the
    // JumpStretch below belong to the plain figure alone.
    if (look.costumed) {
        BuildRagdollFigure(out, tag, look);
        return out;
    }
    // The plain figure: a bean body with a head and two legs on joints.
    auto& bodyShape = root.AddComponent<eng::CapsuleCollider>();
    bodyShape.SetRadius(0.42f);
    bodyShape.SetHeight(1.05f);
    bodyShape.SetMaterial(physic);
    auto& shadow = root.AddComponent<eng::BlobShadow>();
    shadow.radius = 0.55f;
    shadow.heightForZeroAlpha = 7.0f;
    shadow.offset = glm::vec3(0.0f, 0.0f, 0.0f);

    // Holds the torso and arms only. The head and legs are children of the root instead, so
    // whatever JumpStretch does to this transform does not reach them or their colliders.
    GameObject& visual = GameObject::Create("Visual", &root.transform());
    Transform* v = &visual.transform();
    out.visual = v;
    {
        Part("Shirt", v, meshes->body, shirt, {0.0f, 0.05f, 0.0f}, {1.0f, 1.0f, 0.9f});
        // Slightly wider than the shirt (1.02 against 1.0, and 0.92 against 0.9 in depth), so the
        // shorts show outside it where the two overlap.
        Part("Shorts", v, meshes->body, shorts, {0.0f, -0.22f, 0.0f}, {1.02f, 0.55f, 0.92f});
        Part("Stripe", v, meshes->smallSphere, Material::Toon(Color::Hex(0xFFFFFF), 0.0f),
             {0.0f, 0.18f, -0.36f}, {0.5f, 0.12f, 0.1f}, glm::vec3(0.0f), false);
        // The side factor mirrors both position and tilt: the left arm sits at -0.5 turned by -28
        // degrees, the right one at 0.5 turned by 28.
        for (float side : {-1.0f, 1.0f}) {
            Part("Arm", v, meshes->arm, skin, {side * 0.5f, 0.05f, 0.0f}, glm::vec3(1.0f),
                 {0.0f, 0.0f, side * 28.0f});
            Part("Sleeve", v, meshes->smallSphere, shirt, {side * 0.42f, 0.22f, 0.0f}, glm::vec3(0.26f));
        }
    }

    // ---- Head: big and round, on a neck joint ----
    GameObject& head = GameObject::Create("Head", &root.transform());
    // Head and legs carry the root's tag, so code that checks the tag of whichever part was
    // touched gets the same answer for the whole contestant.
    head.tag = tag;
    head.transform().SetPosition(bodyCentre + glm::vec3(0.0f, 0.9f, 0.0f));
    auto& headBody = PlanarBody(head, 0.8f, false);
    auto& headShape = head.AddComponent<eng::SphereCollider>();
    headShape.SetRadius(0.5f);
    headShape.SetMaterial(physic);
    auto& neck = head.AddComponent<eng::CharacterJoint>();
    neck.SetConnectedBody(&mainBody);
    // The pivot lies 0.45 below the head's centre, which is 0.45 above the body's centre (0.9 -
    // 0.45), just inside the top of the body capsule.
    neck.SetAnchor({0.0f, -0.45f, 0.0f});
    // The twist axis is Z, the one axis the head is free to turn about, so the twist limits set
    // how far it nods sideways: 25 degrees each way. The swing limits cover the other axes, which
    // PlanarBody already freezes.
    neck.SetAxis({0.0f, 0.0f, 1.0f});
    neck.swingAxis = {1.0f, 0.0f, 0.0f};
    neck.lowTwistLimit = -25.0f;
    neck.highTwistLimit = 25.0f;
    neck.swing1Limit = 5.0f;
    neck.swing2Limit = 5.0f;
    (void)headBody;
    Transform* h = &head.transform();
    {
        Part("Skull", h, meshes->sphere, skin, glm::vec3(0.0f), {1.04f, 0.98f, 1.0f});
        // The face is on the -Z side, so the positive Z offset moves the hair towards the back of
        // the head and leaves the face clear.
        Part("Hair", h, meshes->sphere, hair, {0.0f, 0.13f, 0.08f}, {1.1f, 0.86f, 1.04f},
             {-22.0f, 0.0f, 0.0f});
        Part("Fringe", h, meshes->sphere, hair, {0.12f, 0.31f, -0.30f}, {0.58f, 0.24f, 0.36f},
             {-35.0f, 0.0f, -14.0f});
        Part("Fringe", h, meshes->sphere, hair, {-0.18f, 0.29f, -0.29f}, {0.38f, 0.22f, 0.32f},
             {-35.0f, 0.0f, 22.0f});
        for (float side : {-1.0f, 1.0f}) {
            Part("Ear", h, meshes->smallSphere, skin, {side * 0.5f, 0.02f, 0.02f}, {0.15f, 0.2f, 0.11f});
            Part("Eye", h, meshes->smallSphere, eye, {side * 0.17f, 0.0f, -0.43f}, {0.12f, 0.18f, 0.07f},
                 glm::vec3(0.0f), false);
            // The shift of -0.025 is not multiplied by side, so both highlights sit on the same
            // side of their eyes, at -0.195 and 0.145 for eyes at -0.17 and 0.17, as if lit by one
            // light. The Z of -0.475 places them just in front of the eye's surface at -0.465.
            Part("Sparkle", h, meshes->smallSphere, sparkle, {side * 0.17f - 0.025f, 0.045f, -0.475f},
                 glm::vec3(0.05f), glm::vec3(0.0f), false);
            Part("Blush", h, meshes->smallSphere, blush, {side * 0.3f, -0.13f, -0.37f}, {0.14f, 0.07f, 0.04f},
                 {0.0f, side * -35.0f, 0.0f}, false);
        }
        Part("Mouth", h, meshes->smallSphere, mouth, {0.0f, -0.18f, -0.44f}, {0.13f, 0.07f, 0.05f},
             glm::vec3(0.0f), false);
    }

    // ---- Legs: stubby, floppy ----
    for (float side : {-1.0f, 1.0f}) {
        GameObject& leg = GameObject::Create(side < 0.0f ? "LegL" : "LegR", &root.transform());
        leg.tag = tag;
        leg.transform().SetPosition(bodyCentre + glm::vec3(side * 0.2f, -0.62f, 0.0f));
        auto& legBody = PlanarBody(leg, 0.3f, false);
        (void)legBody;
        auto& legShape = leg.AddComponent<eng::CapsuleCollider>();
        legShape.SetRadius(0.15f);
        legShape.SetHeight(0.5f);
        legShape.SetMaterial(physic);
        auto& hip = leg.AddComponent<eng::CharacterJoint>();
        hip.SetConnectedBody(&mainBody);
        // The pivot is near the top of the leg, 0.42 below the body's centre (-0.62 + 0.2), so the
        // leg swings from the hip, up to 35 degrees either way about Z.
        hip.SetAnchor({0.0f, 0.2f, 0.0f});
        hip.SetAxis({0.0f, 0.0f, 1.0f});
        hip.swingAxis = {1.0f, 0.0f, 0.0f};
        hip.lowTwistLimit = -35.0f;
        hip.highTwistLimit = 35.0f;
        hip.swing1Limit = 5.0f;
        hip.swing2Limit = 5.0f;
        Transform* l = &leg.transform();
        {
            Part("Leg", l, meshes->leg, shorts, glm::vec3(0.0f));
            // The sole meets the feet position: the leg at -0.62, the shoe at -0.24 and half its
            // height of 0.18 add up to -0.95, the distance from the body's centre to the feet.
            // Moving the leg or resizing the shoe breaks that sum.
            Part("Shoe", l, meshes->sphere, shoes, {side * 0.03f, -0.24f, -0.06f}, {0.3f, 0.18f, 0.38f});
        }
    }

    // Gets the body and the visual rather than the root's transform, which also carries the
    // collider and the jointed parts.
    auto& stretch = root.AddComponent<JumpStretch>();
    stretch.body = &mainBody;
    stretch.visual = v;
    return out;
}

ContestantLook PlayerLook() {
    ContestantLook look{eng::Color::Hex(0x8A50FF), eng::Color::Hex(0x4DA3FF), eng::Color::Hex(0xFFC7A1),
                        eng::Color::Hex(0xFF8C42), eng::Color::Hex(0xFFD23F)};
    // Makes BuildRagdollFigure choose the player type for the model; OpponentLook leaves the flag
    // at its default. Neither look sets costumed, so that choice is the caller's.
    look.isPlayer = true;
    return look;
}

ContestantLook OpponentLook() {
    return {eng::Color::Hex(0xFF573D), eng::Color::Hex(0xFFF8EC), eng::Color::Hex(0xE0A17A), eng::Color::Hex(0x5B3A29),
            eng::Color::Hex(0x2EC4B6)};
}

// The type counts only for a plain figure, as a costumed one already got its type from the look
// when it was built. The handler added here is not stored in the contestant, so call this once per
// plain contestant and keep the reference; a second call would add another component.
CharacterHandler& HandlerOf(const JumpingContestant& contestant, PlayerType type) {
    if (contestant.handler) return *contestant.handler;
    auto& handler = contestant.root->AddComponent<CharacterHandler>();
    handler.playerType = type;
    return handler;
}

}  // namespace game
