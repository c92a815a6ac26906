/*
 * Assembles one swimmer as a root object at the feet position with the character model as its
 * child. The model's rig supplies the bones, the ragdoll is built on that rig, and the ragdoll's
 * bodies are then handed to the gameplay components. The order matters: each step uses what the
 * one before it made.
 */
#include "game/scenes/SwimmerContestantBuilder.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/CharacterRagdoll.h"
#include "game/characters/CharacterRig.h"
#include "game/minigames/deadlysea/Player.h"
#include "game/minigames/deadlysea/PlayerInfo.h"
#include "game/minigames/deadlysea/PlayerPhysics.h"

namespace game {

SwimmerContestant BuildSwimmerContestant(const std::string& name, const glm::vec3& feetPosition,
                                         const SwimmerOptions& options) {
    SwimmerContestant out;
    eng::GameObject& root = eng::GameObject::Create(name);
    root.transform().SetPosition(feetPosition);
    out.root = &root;

    CharacterModelOptions model;
    model.playerType = options.isPlayer ? PlayerType::player : PlayerType::aI;
    model.shadow = false;  // the arena's own Shadow follows the root bone on the floor
    CharacterHandler& handler = CharacterModel::Build("Skin", &root.transform(), model);
    handler.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // face the camera
    handler.transform().SetLocalScale(glm::vec3(options.scale));
    out.handler = &handler;

    auto* rig = handler.GetComponent<CharacterRig>();
    RagdollOptions ragdoll;
    // Kinematic bodies ignore forces and gravity, so the swimmer does not collapse or drift before
    // play switches them over.
    ragdoll.kinematic = true;
    ragdoll.massScale = options.massScale;
    ragdoll.armMassScale = options.armMassScale;
    ragdoll.drag = options.drag;
    ragdoll.angularDrag = 1.5f;
    // Opponents get this tag too; playerType and characterType are what tell the player from an
    // AI.
    ragdoll.tag = "Player";
    ragdoll.maxPartSpeed = options.maxPartSpeed;
    // The swimmers flail in the play plane, as the camera sees them.
    using eng::RigidbodyConstraints;
    // This leaves sliding in x and y and turning about z.
    ragdoll.constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                          RigidbodyConstraints::FreezeRotationY;
    CharacterRagdoll& parts = CharacterRagdoll::Build(*rig, ragdoll);

    auto& info = handler.gameObject().AddComponent<PlayerInfo>();
    info.name = name;
    info.fbxRoot = rig->bone(CharacterBone::Hips);
    // The left and right force bodies are the forearms, so a push there swings the arm and drags
    // the rest of the body along through the joints.
    info.leftForceBody = parts.body(CharacterBone::LowerArmL);
    info.rightForceBody = parts.body(CharacterBone::LowerArmR);
    out.rootBone = rig->bone(CharacterBone::Hips);
    // PlayerPhysics sits on the hips bone's own object and gets the hips body. PlayerInfo and
    // Player are given the same bone, so all three follow one point of the body.
    out.rootBone->gameObject().AddComponent<PlayerPhysics>().body = parts.body(CharacterBone::Hips);

    auto surface = std::make_shared<eng::PhysicMaterial>();
    surface->name = "Swimmer";
    surface->dynamicFriction = surface->staticFriction = 0.3f;
    surface->bounciness = 0.2f;
    auto& player = root.AddComponent<Player>();
    player.characterType = options.isPlayer ? CharacterType::Player : CharacterType::AI;
    // The surface is only handed to Player here; this function puts it on no collider itself.
    player.ragdollPhysicsMaterial = surface;
    player.rootBone = out.rootBone;
    out.player = &player;
    return out;
}

}  // namespace game
