/*
 * Builds a complete character model in code: a skeleton of bone nodes, then the base characters
 * and costume pieces as switched-off groups hung on those bones, and last the components that
 * drive them. Build does the work; Prefab wraps it for later calls and Place adds a position and
 * rotation. The order matters, since groups need existing bones and the handler needs finished
 * lists. A position in the list of base characters or outfits is the index by which
 * CharacterHandler later selects the entry.
 */
#include "game/characters/CharacterModel.h"

#include <map>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Color.h"
#include "game/characters/BaseCharacterCatalog.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterIdle.h"
#include "game/characters/CharacterRig.h"
#include "game/characters/CostumeCatalog.h"
#include "game/characters/CostumeShapes.h"
#include "game/characters/CostumeSparkle.h"
#include "game/characters/PartFactory.h"

namespace game {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Transform;
using B = CharacterBone;
using K = ShapeKind;

// Position and roll are relative to the parent, so heights add up along the chain: the head centre
// is 0.50 + 0.08 + 0.94 = 1.52.
struct BonePose {
    B bone;
    B parent;  // Count: the model's root
    glm::vec3 position;
    float roll;  // degrees about Z (arms hang outwards)
};

// The skeleton in its rest pose. Feet at the root, hips at 0.5, head centre at 1.52.
constexpr BonePose kSkeleton[] = {
    {B::Hips, B::Count, {0.0f, 0.50f, 0.0f}, 0.0f},
    {B::Spine, B::Hips, {0.0f, 0.08f, 0.0f}, 0.0f},
    {B::Head, B::Spine, {0.0f, 0.94f, 0.0f}, 0.0f},
    {B::UpperArmL, B::Spine, {-0.27f, 0.40f, 0.0f}, -22.0f},
    {B::LowerArmL, B::UpperArmL, {0.0f, -0.17f, 0.0f}, -6.0f},
    {B::UpperArmR, B::Spine, {0.27f, 0.40f, 0.0f}, 22.0f},
    {B::LowerArmR, B::UpperArmR, {0.0f, -0.17f, 0.0f}, 6.0f},
    {B::UpperLegL, B::Hips, {-0.14f, -0.06f, 0.0f}, 0.0f},
    {B::LowerLegL, B::UpperLegL, {0.0f, -0.19f, 0.0f}, 0.0f},
    {B::UpperLegR, B::Hips, {0.14f, -0.06f, 0.0f}, 0.0f},
    {B::LowerLegR, B::UpperLegR, {0.0f, -0.19f, 0.0f}, 0.0f},
};

// Part shapes are written with the costume tables' shorthand.
using costume::S;

Paint Flat(glm::vec4 c) { return {c, Finish::Unlit, glm::vec4(1.0f), false}; }

// Groups of one piece (or one base character), one per bone, made on first use, switched off.
class BoneGroups {
public:
    BoneGroups(PartFactory& factory, const CharacterRig& rig, std::string prefix, bool active = false)
        : factory_(factory), rig_(rig), prefix_(std::move(prefix)), active_(active) {}
    // Returns the group for a bone, creating it under that bone on the first request. A piece thus
    // has groups only for bones it uses, and one per bone however many shapes share it. The rig
    // must already hold the bone, because its pointer is dereferenced here.
    Transform& operator()(B bone) {
        auto it = groups_.find(bone);
        if (it != groups_.end()) return it->second->transform();
        GameObject& g = factory_.Group(fmt::format("{}_{}", prefix_, CharacterBoneName(bone)), *rig_.bone(bone), active_);
        groups_[bone] = &g;
        order_.push_back(&g);
        return g.transform();
    }
    std::vector<eng::Ref<GameObject>> parts() const { return {order_.begin(), order_.end()}; }
    GameObject* first() const { return order_.empty() ? nullptr : order_.front(); }

private:
    PartFactory& factory_;
    const CharacterRig& rig_;
    std::string prefix_;
    bool active_;
    std::map<B, GameObject*> groups_;
    // Keeps creation order, which the map sorted by bone does not; first() depends on it to find
    // the group that carries the sparkle.
    std::vector<GameObject*> order_;
};

std::vector<eng::Ref<GameObject>> MakeAll(PartFactory& f, const CharacterRig& rig, BoneGroups& groups,
                                          const std::vector<PartShape>& shapes) {
    std::vector<eng::Ref<GameObject>> out;
    for (const PartShape& s : shapes)
        for (GameObject* go : f.Make(s, rig, groups)) out.emplace_back(go);
    return out;
}

void BuildSkeleton(PartFactory& f, CharacterRig& rig, Transform& root) {
    // Parents come before children in kSkeleton, and that order must hold: each parent is looked
    // up in the rig, which this loop is still filling.
    for (const BonePose& pose : kSkeleton) {
        Transform& parent = pose.parent == B::Count ? root : *rig.bone(pose.parent);
        GameObject& bone = f.Group(CharacterBoneName(pose.bone), parent);
        bone.transform().SetLocalPosition(pose.position);
        bone.transform().SetLocalEulerAngles({0.0f, 0.0f, pose.roll});
        rig.bones[size_t(pose.bone)] = &bone.transform();
        // Pelvis and Torso are side nodes with no bones below them, so scaling them to a build
        // stretches the body but leaves legs, arms and head at their size and place.
        if (pose.bone == B::Hips) {
            GameObject& pelvis = f.Group(CharacterBoneName(B::Pelvis), bone.transform());
            rig.bones[size_t(B::Pelvis)] = &pelvis.transform();
        }
        if (pose.bone == B::Spine) {
            // Breath sits between Spine and Torso because CharacterIdle overwrites its scale while
            // running; on a node of its own the breath multiplies with the build scale on Torso
            // instead of replacing it.
            GameObject& breath = f.Group("Breath", bone.transform());
            rig.breath = &breath.transform();
            GameObject& torso = f.Group(CharacterBoneName(B::Torso), breath.transform());
            rig.bones[size_t(B::Torso)] = &torso.transform();
        }
    }
}

// One base character: skin, face, ears and hair, as switched-off groups on the bones.
CharacterMeta BuildBaseCharacter(PartFactory& f, CharacterRig& rig, Transform& neckGroup, int index,
                                 const BaseCharacterLook& look) {
    CharacterMeta meta;
    meta.name = look.name;
    BoneGroups groups(f, rig, fmt::format("Char{}_{}", index, look.name));
    const Paint skin{look.skin, Finish::Matte, glm::vec4(1.0f), true};
    MakeAll(f, rig, groups,
            {S(B::Torso, K::Capsule, {0.30f, 0.74f, 0, 0}, {0, 0.20f, 0}, skin, {1.0f, 1.0f, 0.88f}),
             S(B::Pelvis, K::Capsule, {0.27f, 0.38f, 0, 0}, {0, -0.02f, 0}, skin, {1.0f, 1.0f, 0.88f}),
             S(B::UpperArmL, K::Capsule, {0.085f, 0.24f, 0, 0}, {0, -0.09f, 0}, skin, glm::vec3(1), {}, true),
             S(B::LowerArmL, K::Capsule, {0.08f, 0.20f, 0, 0}, {0, -0.06f, 0}, skin, glm::vec3(1), {}, true),
             S(B::LowerArmL, K::Sphere, {0.095f, 0, 0, 0}, {0, -0.16f, 0}, skin, glm::vec3(1), {}, true),
             S(B::UpperLegL, K::Capsule, {0.11f, 0.26f, 0, 0}, {0, -0.08f, 0}, skin, glm::vec3(1), {}, true),
             S(B::LowerLegL, K::Capsule, {0.10f, 0.22f, 0, 0}, {0, -0.07f, 0}, skin, glm::vec3(1), {}, true),
             S(B::LowerLegL, K::Sphere, {0.5f, 0, 0, 0}, {0, -0.19f, 0.04f}, skin, {0.22f, 0.13f, 0.30f}, {}, true),
             S(B::Head, K::Sphere, {0.42f, 0, 0, 0}, {0, 0, 0}, skin, look.skullScale)});

    // The neck: one per base character inside the shared neck part.
    GameObject& neck = f.Group(fmt::format("Char{}_Neck", index), neckGroup, false);
    f.MakeOne(S(B::Spine, K::Cylinder, {0.12f, 0.18f, 0, 0}, {0, 0, 0}, skin), neck.transform());

    // Ears and hair: every one of them is hidden by a head piece covering all the hair.
    Transform& head = groups(B::Head);
    // The lambda ignores the bone it is given and puts the shapes in this character's head group,
    // so they vanish with the character whatever their own switch says. CheckHair can therefore
    // switch them on while the group is off.
    for (const auto& s : look.ears)
        for (GameObject* go : f.Make(s, rig, [&](B) -> Transform& { return head; })) meta.coverAllHair.emplace_back(go);
    for (const auto& s : look.hairKept)
        for (GameObject* go : f.Make(s, rig, [&](B) -> Transform& { return head; })) meta.coverAllHair.emplace_back(go);
    for (const auto& s : look.hairTop)
        for (GameObject* go : f.Make(s, rig, [&](B) -> Transform& { return head; })) {
            // Top hair goes in both lists, since for a partial cover CheckHair shows the full list
            // and then hides this one.
            meta.coverAllHair.emplace_back(go);
            meta.coverPartialHair.emplace_back(go);
        }

    // The face: big eyes with white highlights, brows, a small smile and blush.
    GameObject& face = f.Group("Face", head);
    // The face hides with the head group above it and is not in relatedParts, so its own switch is
    // left to CheckHair.
    meta.face = &face;
    CharacterRig::Fit fit;
    fit.torsoScale = look.torsoScale;
    // Width and depth follow the torso while height stays at 1: a torso scale of (1.1, 0.9, 1.2)
    // gives a pelvis scale of (1.1, 1, 1.2).
    fit.pelvisScale = {look.torsoScale.x, 1.0f, look.torsoScale.z};
    const Paint eye{Color::Hex(0x1B1F3B), Finish::Glossy, glm::vec4(1.0f), false};
    // Face depth follows the skull: with a z scale of 1.1 the eyes sit at 0.407 and the smile at
    // 0.407 + 0.035 = 0.442.
    const float zFace = 0.37f * look.skullScale.z;
    for (float side : {-1.0f, 1.0f}) {
        // A blink sets an eye node's scale to (1, open, 1), so sizes are given on the shapes and
        // the node itself stays at scale 1. The highlights are its children and squash with the
        // eye; brows and cheeks belong to the face and do not.
        GameObject& e = f.Group("Eye", face.transform());
        e.transform().SetLocalPosition({side * 0.15f, 0.0f, zFace});
        fit.eyes.emplace_back(&e.transform());
        f.MakeOne(S(B::Head, K::Sphere, {0.5f, 0, 0, 0}, {0, 0, 0}, eye, {0.13f, 0.18f, 0.07f}), e.transform());
        f.MakeOne(S(B::Head, K::Sphere, {0.5f, 0, 0, 0}, {0.028f, 0.045f, 0.034f}, Flat(Color::white), glm::vec3(0.05f)),
                  e.transform());
        f.MakeOne(S(B::Head, K::Sphere, {0.5f, 0, 0, 0}, {-0.02f, -0.035f, 0.033f}, Flat(Color::white), glm::vec3(0.022f)),
                  e.transform());
        // The tilt mirrors with side: 90 + 10 = 100 degrees on the left, 90 - 10 = 80 on the
        // right.
        f.MakeOne(S(B::Head, K::Capsule, {0.017f, 0.10f, 0, 0}, {side * 0.15f, 0.165f, zFace + 0.015f},
                        {look.brows, Finish::Matte, glm::vec4(1.0f), false}, glm::vec3(1), {0, 0, 90.0f - side * 10.0f}),
                  face.transform());
        f.MakeOne(S(B::Head, K::Sphere, {0.5f, 0, 0, 0}, {side * 0.255f, -0.10f, zFace - 0.05f}, Flat(look.cheeks),
                        {0.12f, 0.065f, 0.03f}, {0, side * 35.0f, 0}),
                  face.transform());
    }
    f.MakeOne(S(B::Head, K::Arc, {0.06f, 0.017f, 200, 340}, {0, -0.10f, zFace + 0.035f},
                    {Color::Hex(0xB0174F), Finish::Matte, glm::vec4(1.0f), false}),
              face.transform());

    // Read only after the shapes are made, because groups appear on first use. The neck is added
    // separately as it hangs outside the bone groups.
    meta.relatedParts = groups.parts();
    meta.relatedParts.emplace_back(&neck);
    // Pushed once per character in catalogue order, so fits[i] belongs to metas[i];
    // CharacterHandler calls FitTo with that same index.
    rig.fits.push_back(std::move(fit));
    return meta;
}

// Twinkle spots around a piece, in its first group's space.
std::vector<glm::vec3> TwinkleSpots(TabType slot) {
    switch (slot) {
        case TabType::head: return {{0.48f, 0.62f, 0.2f}, {-0.52f, 0.30f, 0.25f}, {0.30f, 0.92f, 0.1f}};
        case TabType::body: return {{0.40f, 0.50f, 0.32f}, {-0.44f, 0.05f, 0.30f}, {0.22f, -0.10f, 0.36f}};
        case TabType::legs: return {{0.36f, -0.05f, 0.3f}, {-0.34f, -0.20f, 0.32f}, {0.05f, -0.30f, 0.36f}};
    }
    return {};
}

// Twinkles are children of the piece's group, so they show and hide with it. Each star sits at the
// origin of its own node, which gives the sparkle component one transform per star.
void AddSparkle(PartFactory& f, GameObject& group, TabType slot) {
    auto& sparkle = group.AddComponent<CostumeSparkle>();
    const Paint star{Color::Hex(0xFFF6C8), Finish::Unlit, glm::vec4(1.0f), false};
    for (const glm::vec3& p : TwinkleSpots(slot)) {
        GameObject& t = f.Group("Twinkle", group.transform());
        t.transform().SetLocalPosition(p);
        f.MakeOne(S(B::Head, K::Star, {0.07f, 0, 0, 0}, {0, 0, 0}, star), t.transform());
        sparkle.twinkles.emplace_back(&t.transform());
    }
}

}  // namespace

CharacterHandler& CharacterModel::Build(const std::string& name, Transform* parent, const CharacterModelOptions& options) {
    PartFactory f(options.layer, kHeight);
    GameObject& root = GameObject::Create(name, parent);
    root.layer = options.layer;
    auto& rig = root.AddComponent<CharacterRig>();
    rig.height = kHeight;
    BuildSkeleton(f, rig, root.transform());

    // Hung on the spine rather than on Torso, so the build and breath scales do not reach it.
    GameObject& neck = f.Group("Neck", *rig.bone(B::Spine));
    neck.transform().SetLocalPosition({0.0f, 0.54f, 0.0f});

    std::vector<CharacterMeta> metas;
    const auto& looks = BaseCharacterCatalog::All();
    for (size_t i = 0; i < looks.size(); ++i) metas.push_back(BuildBaseCharacter(f, rig, neck.transform(), int(i), looks[i]));

    // Sized up front because each of the three passes below fills one slot of the same entries:
    // outfit i combines the i-th head, body and legs pieces.
    std::vector<OutfitMeta> outfits(CostumeCatalog::kCount);
    for (TabType slot : {TabType::head, TabType::body, TabType::legs}) {
        const auto& pieces = CostumeCatalog::Pieces(slot);
        for (int32_t i = 0; i < CostumeCatalog::kCount; ++i) {
            const CostumePiece& piece = pieces[size_t(i)];
            BoneGroups groups(f, rig, fmt::format("{}_{}_{}", TabTypeName(slot), i, piece.name));
            MakeAll(f, rig, groups, piece.shapes);
            // A piece without shapes has no group to carry the sparkle, hence the check on
            // first().
            if (options.sparkle && piece.sparkle && groups.first()) AddSparkle(f, *groups.first(), slot);
            OutfitMeta& outfit = outfits[size_t(i)];
            if (slot == TabType::head) {
                outfit.name = piece.name;
                HeadMeta head;
                head.relatedParts = groups.parts();
                head.coverType = piece.coverType;
                head.turnFaceOff = piece.turnFaceOff;
                outfit.head = std::move(head);
            } else if (slot == TabType::body) {
                BodyMeta body;
                body.relatedParts = groups.parts();
                body.turnOffNeck = piece.turnOffNeck;
                outfit.body = std::move(body);
            } else {
                outfit.legs.relatedParts = groups.parts();
            }
        }
    }

    auto& handler = root.AddComponent<CharacterHandler>();
    // CharacterHandler::Start works from these fields, so they must be filled before it runs.
    handler.playerType = options.playerType;
    handler.metas = std::move(metas);
    handler.outfits = std::move(outfits);
    handler.neck = &neck;
    if (options.idle) root.AddComponent<CharacterIdle>();
    if (options.animator) root.AddComponent<CharacterAnimator>();
    if (options.shadow) {
        // On the hips, so the shadow follows the body once a ragdoll takes it over.
        auto& shadow = rig.bone(B::Hips)->gameObject().AddComponent<eng::BlobShadow>();
        shadow.radius = 0.55f;
        shadow.heightForZeroAlpha = 6.0f;
        // This is the height at build time; code that moves the model vertically afterwards has to
        // set it again, as Place does.
        shadow.groundHeight = root.transform().position().y;
    }
    return handler;
}

eng::Prefab CharacterModel::Prefab(const std::string& name, PlayerType playerType) {
    // Name and type are captured by copy because the function runs later, when the arguments may
    // be gone.
    return eng::Prefab{name, [name, playerType](Transform* parent) -> GameObject& {
                           CharacterModelOptions options;
                           options.playerType = playerType;
                           return Build(name, parent, options).gameObject();
                       }};
}

CharacterHandler& CharacterModel::Place(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                                        PlayerType playerType) {
    CharacterModelOptions options;
    options.playerType = playerType;
    CharacterHandler& handler = Build(name, nullptr, options);
    handler.transform().SetPositionAndRotation(position, rotation);
    // Build took the ground height before the move, so a character placed at y = 3 needs it set to
    // 3 here. The search includes children because the shadow sits on the hips.
    if (auto* shadow = handler.GetComponentInChildren<eng::BlobShadow>()) shadow->groundHeight = position.y;
    return handler;
}

}  // namespace game
