/*
 * Puts together a round that runs without a real mini-game. Build makes the contestants first,
 * then the arena, the HUD and the scripted mini-game, and last the controller, because the
 * controller is handed references to the pieces made before it. Register wraps Build for the scene
 * manager. Once the scene is live, Controller and Hud find their objects through the controller's
 * static instance, while MiniGame reads a file-level reference that Build sets.
 */
#include "tools/scenes/RoundTestScene.h"

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterHandler.h"
#include "game/core/CommonUIController.h"
#include "game/core/MiniGameCommonController.h"
#include "game/core/RoundHud.h"
#include "tools/scenes/ScriptedMiniGame.h"
#include "game/core/TournamentEconomy.h"
#include "game/core/TournamentTracker.h"

namespace game {

using eng::GameObject;
using eng::Material;
using eng::MeshBuilder;
using eng::MeshRenderer;
using eng::Transform;

namespace {

// Overwritten by each Build, so it refers to the scripted mini-game of the scene built last.
eng::Ref<ScriptedMiniGame> liveMiniGame;

// Position and scale are local to `parent`, so the parts of a figure move with it. Mesh and
// material are taken by value and moved on, which lets a caller pass one material to several
// parts, as the stripe loop does.
GameObject& Part(const char* name, Transform& parent, eng::MeshPtr mesh, eng::MaterialPtr material, glm::vec3 pos,
                 glm::vec3 scale = glm::vec3(1.0f)) {
    GameObject& go = GameObject::Create(name, &parent);
    go.transform().SetLocalPosition(pos);
    go.transform().SetLocalScale(scale);
    go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return go;
}

void BuildArena() {
    GameObject& camObject = GameObject::Create("Main Camera");
    camObject.tag = "MainCamera";
    auto& cam = camObject.AddComponent<eng::Camera>();
    cam.fieldOfView = 35.0f;
    cam.backgroundTop = eng::Color::Hex(0x7FD3FF);
    cam.backgroundBottom = eng::Color::Hex(0xC9F0FF);
    // The contestants stand along x at z = 0. The camera is 12.5 units in front of them on the
    // negative z side and looks slightly down, from height 2.9 to 2.3.
    camObject.transform().SetPosition({0.0f, 2.9f, -12.5f});
    camObject.transform().LookAt({0.0f, 2.3f, 0.0f});

    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<eng::Light>();
    light.color = {1.0f, 0.98f, 0.93f};
    // LookAt takes a point, not a direction, so the wanted direction is added to the sun's own
    // position: towards +x, down, and away from the camera.
    sun.transform().LookAt(sun.transform().position() + glm::vec3(0.45f, -0.6f, 0.75f));

    GameObject& world = GameObject::Create("Arena");
    auto grass = Material::Toon(eng::Color::Hex(0x6BD35A), 0.0f);
    grass->rimStrength = 0.0f;
    Part("Ground", world.transform(), MeshBuilder::Plane(60.0f, 60.0f, 1), grass, {0.0f, 0.0f, 10.0f});
    auto stripe = Material::Toon(eng::Color::Hex(0x4CB944), 0.0f);
    stripe->rimStrength = 0.0f;
    // Stripes 2 units deep are set 4 apart, at z = -6, -2, 2, 6, 10 and 14, which leaves equal
    // bands of ground between them. Centred at y = 0.01 with a height of 0.02, their tops lie just
    // above the ground plane and don't fight with it for the same depth.
    for (int i = 0; i < 6; ++i)
        Part("Stripe", world.transform(), MeshBuilder::Box({60.0f, 0.02f, 2.0f}), stripe, {0.0f, 0.01f, -6.0f + i * 4.0f});
    auto hill = Material::Toon(eng::Color::Hex(0x4CB944), 0.0f);
    const glm::vec3 hills[] = {{-9.0f, -1.5f, 24.0f}, {3.0f, -2.0f, 28.0f}, {12.0f, -1.2f, 22.0f}};
    // The centres are below ground level, so only the flattened caps of the stretched spheres show
    // above the plane.
    for (const auto& h : hills) Part("Hill", world.transform(), MeshBuilder::Sphere(0.5f, 32, 16), hill, h, {12.0f, 6.0f, 7.0f});
}

// A simple round figure in a contestant's colour: bean body, big head, eyes.
GameObject& Figure(const std::string& name, glm::vec3 position, glm::vec4 color) {
    GameObject& figure = GameObject::Create(name);
    figure.transform().SetPosition(position);
    Transform& f = figure.transform();
    auto body = Material::Toon(color, 0.02f);
    auto skin = Material::Toon(eng::Color::Hex(0xFFC7A1), 0.02f);
    auto eye = Material::Toon(eng::Color::Hex(0x1B1F3B), 0.0f);
    Part("Body", f, MeshBuilder::Capsule(0.42f, 1.05f, 28, 8), body, {0.0f, 0.62f, 0.0f});
    Part("Head", f, MeshBuilder::Sphere(0.55f, 32, 20), skin, {0.0f, 1.62f, 0.0f});
    // Mirrors one eye to x = -0.18 and 0.18. The negative z puts both on the side of the head that
    // faces the camera.
    for (float side : {-1.0f, 1.0f})
        Part("Eye", f, MeshBuilder::Sphere(0.5f, 16, 10), eye, {side * 0.18f, 1.66f, -0.48f}, {0.12f, 0.18f, 0.07f});
    return figure;
}

}  // namespace

void RoundTestScene::Build(const RoundTestSceneConfig& config) {
    const int n = (config.minigameType == MiniGame::DuveroVev || config.minigameType == MiniGame::DudurEdeZadir) ? 4 : 2;

    std::vector<Transform*> figures;
    std::vector<eng::Ref<CharacterHandler>> ai;
    eng::Ref<CharacterHandler> player;
    // Four contestants stand closer together than two, so that the row still fits the view.
    const float spacing = n == 2 ? 2.8f : 1.7f;
    for (int i = 0; i < n; ++i) {
        const std::string name = i == 0 ? "Player" : "AI " + std::to_string(i);
        // Centres the row on x = 0: two contestants stand at -1.4 and 1.4, four at -2.55, -0.85,
        // 0.85 and 2.55.
        const float x = (i - (n - 1) * 0.5f) * spacing;
        // Without figures a bare object is still made, since the controller needs a
        // CharacterHandler for each contestant.
        GameObject& figure = config.withFigures ? Figure(name, {x, 0.0f, 0.0f}, RoundHud::ContestantColor(i))
                                                : GameObject::Create(name);
        auto& handler = figure.AddComponent<CharacterHandler>();
        handler.metas = {{"a"}, {"b"}, {"c"}, {"d"}};
        handler.playerType = i == 0 ? PlayerType::player : PlayerType::aI;
        // Contestant 0 is kept apart as the player, so `ai` ends up with n - 1 handlers, in the
        // order of their names.
        if (i == 0)
            player = &handler;
        else
            ai.push_back(&handler);
        figures.push_back(&figure.transform());
    }
    if (config.withFigures) BuildArena();

    RoundHudConfig hudConfig;
    hudConfig.contestants = n;
    // `figures` is filled in both modes, but the HUD gets the transforms only when there are
    // bodies to go with them.
    if (config.withFigures) hudConfig.characters = figures;
    CommonUIController& hud = RoundHud::Build(hudConfig);

    GameObject& managerObject = GameObject::Create("MiniGame");
    auto& miniGame = managerObject.AddComponent<ScriptedMiniGame>();
    miniGame.contestants = n;
    miniGame.startingScore = config.startingScore;
    liveMiniGame = &miniGame;

    GameObject& controllerObject = GameObject::Create("MiniGameCommonController");
    auto& round = controllerObject.AddComponent<MiniGameCommonController>();
    // These fields are assigned after AddComponent has returned, so the controller can't count on
    // them while it is being added.
    round.minigameType = config.minigameType;
    round.roundDuration = config.roundDuration;
    round.miniGame = &miniGame;
    round.commonUIController = &hud;
    round.characters = ai;
    round.player_CharacterHandler = player;
    // Nothing is created here: the lambda is stored, and when run it makes a tracker under the
    // given parent and applies the tournament economy's values to it.
    round.tournamentTrackerTemplate = eng::Prefab{"TournamentTracker", [](Transform* parent) -> GameObject& {
                                                      GameObject& object = GameObject::Create("TournamentTracker", parent);
                                                      auto& tracker = object.AddComponent<TournamentTracker>();
                                                      TournamentEconomy::Get().ApplyTo(tracker);
                                                      return object;
                                                  }};
}

void RoundTestScene::Register(const RoundTestSceneConfig& config) {
    eng::SceneManager::Register(kBuildIndex, kSceneName, [config](eng::Scene&) { Build(config); });
    eng::SceneManager::Register(1, MiniGameCommonController::kMainMenuScene, [](eng::Scene&) { GameObject::Create("Menu"); });
}

MiniGameCommonController* RoundTestScene::Controller() { return MiniGameCommonController::instance.get(); }

// Goes through the controller, so the result is null both without a round and with a round that
// has no HUD.
CommonUIController* RoundTestScene::Hud() {
    auto* round = Controller();
    return round ? round->commonUIController.get() : nullptr;
}

ScriptedMiniGame* RoundTestScene::MiniGame() { return liveMiniGame.get(); }

}  // namespace game
