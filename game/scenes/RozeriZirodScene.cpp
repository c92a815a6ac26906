#include "game/scenes/RozeriZirodScene.h"

#include "engine/core/Engine.h"
#include "game/scenes/AutoplayScreens.h"

#include <array>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "game/characters/CharacterHandler.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/ResultScreensScene.h"
#include "game/core/RoundHud.h"
#include "game/minigames/soccer/AIController.h"
#include "game/minigames/soccer/FootBall.h"
#include "game/minigames/soccer/GoalCelebration.h"
#include "game/minigames/soccer/Human.h"
#include "game/minigames/soccer/PlayerController.h"
#include "game/minigames/soccer/SoccerManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/JumpingContestantBuilder.h"
#include "game/scenes/RozeriZirodArena.h"
#include "game/scenes/RozeriZirodFraming.h"
#include "game/scenes/RoundSetup.h"
#include "game/scenes/TournamentTrackerTemplate.h"

namespace game {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::MeshBuilder;

constexpr float Z = RozeriZirodArena::kPlayPlaneZ;
constexpr float kBallRadius = 0.42f;

// White leather with orange patches around the twelve corners of an icosahedron.
eng::TexturePtr BallTexture() {
    constexpr int w = 128, h = 64;
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::array<glm::vec3, 12> corners = {glm::vec3{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                         {0, -1, t},          {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                         {t, 0, -1},          {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& c : corners) c = glm::normalize(c);
    auto tex = std::make_shared<eng::Texture>(w, h, Color::Hex(0xFFFFFF));
    const glm::vec4 orange = Color::Hex(0xFF8C42), seam = Color::Hex(0xE8E4F0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f) / w * glm::two_pi<float>(), v = (y + 0.5f) / h * glm::pi<float>();
            const glm::vec3 d{std::sin(v) * std::cos(u), std::cos(v), std::sin(v) * std::sin(u)};
            float best = -1.0f;
            for (const auto& c : corners) best = std::max(best, glm::dot(d, c));
            if (best > 0.93f)
                tex->SetPixel(x, y, orange);
            else if (best > 0.915f)
                tex->SetPixel(x, y, seam);
        }
    tex->Apply();
    return tex;
}

// The goal flash's picture: clear in the middle, rising to full strength at the edges.
eng::TexturePtr FlashTexture() {
    constexpr int n = 64;
    auto tex = std::make_shared<eng::Texture>(n, n, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const glm::vec2 d = (glm::vec2(x + 0.5f, y + 0.5f) / float(n) - 0.5f) * 2.0f;
            const float r = std::max(std::abs(d.x), std::abs(d.y)) * 0.6f + glm::length(d) * 0.4f;
            const float t = std::clamp((r - 0.62f) / 0.4f, 0.0f, 1.0f);
            tex->SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, t * t * (3.0f - 2.0f * t)));
        }
    tex->Apply();
    return tex;
}

eng::Camera& BuildCamera(eng::Transform*& shake, std::shared_ptr<Material>& flash) {
    // A rig holds the camera's place; the camera inside it shakes on goals.
    GameObject& rig = GameObject::Create("CameraRig");
    GameObject& camGo = GameObject::Create("Main Camera", &rig.transform());
    camGo.tag = "MainCamera";
    auto& cam = camGo.AddComponent<eng::Camera>();
    cam.fieldOfView = 35.0f;
    cam.clearFlags = eng::CameraClearFlags::Gradient;
    cam.backgroundTop = Color::Hex(0x7FD3FF);
    cam.backgroundBottom = Color::Hex(0xC9F0FF);
    cam.farClipPlane = 200.0f;
    shake = &camGo.transform();
    // Raised and tilted down so the pitch shows its depth; placed for the screen's shape so both
    // walls, the front line and a contestant at the roof fit below the HUD's top bar.
    auto& framing = rig.AddComponent<RozeriZirodFraming>();
    framing.camera = &cam;
    framing.boxMin = {-RozeriZirodArena::kHalfWidth - 0.15f, 0.0f, Z - 0.3f};
    framing.boxMax = {RozeriZirodArena::kRightWallX + 0.15f, RozeriZirodArena::kCeiling + 0.8f, Z + 0.3f};
    framing.frontZ = -3.2f;  // the front touchline; the boards before it show where the screen has room
    framing.boardsZ = RozeriZirodArena::kFrontBoardsZ - 0.5f * RozeriZirodArena::kFrontBoardDepth;
    framing.hasBoards = true;
    // The player's marker with the player's head against the roof (the head's top is 1.4 units
    // over the body's centre, which the marker follows).
    framing.markerY = RozeriZirodArena::kCeiling - 1.4f + RoundHud::kMarkerLift;
    framing.markerAbove = 0.5f * RoundHud::kMarkerSize;

    // The goal flash: a screen-filling tint just in front of the camera.
    // The goal flash: a glow of the scorer's colour around the picture's edges (the middle, where
    // the play is, stays clear), on a quad just in front of the camera sized to the view.
    flash = Material::Unlit(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    flash->texture = FlashTexture();
    flash->transparent = true;
    flash->renderQueue = 1000;
    GameObject& quad = GameObject::Create("GoalFlash", &camGo.transform());
    quad.transform().SetLocalPosition({0.0f, 0.0f, 1.0f});
    quad.AddComponent<eng::MeshRenderer>(MeshBuilder::Quad(1.0f, 1.0f), flash).drawOutline = false;
    framing.flashQuad = &quad.transform();
    framing.Frame();
    return cam;
}

FootBall& BuildBall(eng::Transform* pitch) {
    GameObject& go = GameObject::Create("Ball", pitch);
    go.transform().SetLocalPosition(FootBall::kResetPosition);
    auto& body = go.AddComponent<eng::Rigidbody>();
    body.SetMass(0.45f);
    body.SetDrag(0.05f);
    body.SetAngularDrag(0.3f);
    body.SetContinuous(true);
    using eng::RigidbodyConstraints;
    body.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationY);
    auto& shape = go.AddComponent<eng::SphereCollider>();
    shape.SetRadius(kBallRadius);
    auto bouncy = std::make_shared<eng::PhysicMaterial>();
    bouncy->name = "Ball";
    bouncy->bounciness = 0.75f;
    // Slippery, so that nobody can come to rest on top of the ball.
    bouncy->dynamicFriction = bouncy->staticFriction = 0.0f;
    bouncy->frictionCombine = eng::PhysicMaterialCombine::Minimum;
    bouncy->bounceCombine = eng::PhysicMaterialCombine::Maximum;
    shape.SetMaterial(bouncy);

    GameObject& mesh = GameObject::Create("BallMesh", &go.transform());
    auto leather = Material::Toon(glm::vec4(1.0f), 0.03f);
    leather->texture = BallTexture();
    leather->gloss = 0.3f;
    leather->shadeColor = {0.78f, 0.76f, 0.92f};
    mesh.AddComponent<eng::MeshRenderer>(MeshBuilder::Sphere(kBallRadius, 32, 20), leather);
    auto& shadow = mesh.AddComponent<eng::BlobShadow>();
    shadow.radius = 0.5f;
    shadow.heightForZeroAlpha = 8.0f;

    auto& ball = go.AddComponent<FootBall>();
    ball.rigidBody = &body;
    ball.maximumVelocity = RozeriZirodScene::kBallMaximumVelocity;
    ball.ball = &mesh;
    return ball;
}

}  // namespace

void RozeriZirodScene::Build() {
    eng::RenderSettings::ambientColor = {0.10f, 0.10f, 0.14f};
    eng::Transform* shake = nullptr;
    std::shared_ptr<Material> flash;
    BuildCamera(shake, flash);

    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<eng::Light>();
    light.intensity = 1.05f;
    light.color = {1.0f, 0.98f, 0.93f};
    sun.transform().LookAt(glm::vec3(0.4f, -0.7f, 0.6f));

    const RozeriZirodArena arena = BuildRozeriZirodArena();
    FootBall& ball = BuildBall(arena.pitch);

    // ---- The mini-game manager ----
    GameObject& managerGo = GameObject::Create("SoccerManager");
    auto& soccer = managerGo.AddComponent<SoccerManager>();
    soccer.footBall = &ball;
    ball.soccerManager = &soccer;

    // ---- The contestants: the player on the left, the opponent on the right ----
    const glm::vec3 gravity{0.0f, kContestantGravity, 0.0f};
    JumpingContestant player = BuildJumpingContestant("Player", "Player", {-1.9f, 0.0f, Z}, PlayerLook());
    auto& playerController = player.root->AddComponent<PlayerController>();
    playerController.rigidBody = player.mainBody;
    playerController.Gravity = gravity;
    playerController.soccerManager = &soccer;
    CharacterHandler& playerHandler = HandlerOf(player, PlayerType::player);
    if (Autoplay()) {
        eng::Engine::Current().Service<AutoplayScreens>();  // answers the screens between rounds
        // A person at a skill level (--skill) heads for the ball when it is above; else the opponents' logic.
        eng::Ref<Human> me(&playerController);
        eng::Ref<eng::Transform> target(&ball.transform());
        if (!AddHumanPilot(*player.root, [me, target]() -> PilotSight {
                if (!me || !target) return {};
                const glm::vec3 at = me->BodyPosition(), aim = target->position();
                return {at.y < aim.y, at.x, aim.x, false};
            })) {
            auto& autopilot = player.root->AddComponent<AIController>();
            autopilot.human = &playerController;
            autopilot.target = &ball.transform();
        }
    }

    // The opponent starts far enough from the goal that its name board stays clear of the crossbar.
    JumpingContestant opponent = BuildJumpingContestant("AI 1", "agent", {1.2f, 0.0f, Z}, OpponentLook());
    auto& opponentHuman = opponent.root->AddComponent<Human>();
    opponentHuman.rigidBody = opponent.mainBody;
    opponentHuman.Gravity = gravity;
    auto& opponentAI = opponent.root->AddComponent<AIController>();
    opponentAI.human = &opponentHuman;
    opponentAI.target = &ball.transform();
    CharacterHandler& opponentHandler = HandlerOf(opponent, PlayerType::aI);

    // ---- The round controller and the HUD ----
    BuildRound({MiniGame::RozeriZirod, &soccer, kRoundDuration, &playerHandler, {&opponentHandler},
                {&player.root->transform(), &opponent.root->transform()}, "TAP LEFT OR RIGHT TO JUMP!"});

    // ---- Goal celebration ----
    GameObject& effects = GameObject::Create("GoalEffects");
    effects.transform().SetPosition(arena.confettiPoint);
    auto& confetti = effects.AddComponent<eng::ParticleSystem>();
    eng::ParticlePresets::Confetti(confetti, 180);
    // Sized for a stadium seen from afar.
    confetti.startSize = {0.24f, 0.38f};
    confetti.startSpeed = {9.0f, 15.0f};
    confetti.radius = 0.6f;
    confetti.angle = 55.0f;
    confetti.playOnAwake = false;
    auto& celebration = effects.AddComponent<GoalCelebration>();
    celebration.soccerManager = &soccer;
    celebration.confetti = &confetti;
    celebration.cameraShake = shake;
    celebration.net = arena.net;
    celebration.flash = flash;
}

}  // namespace game
