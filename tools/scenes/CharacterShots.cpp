// Screenshots of the characters: "characters" (every base character on a bright stage, dressed
// from each rarity tier), "costumes-epic" (a close view of epic pieces) and "portraits" (the
// portrait atlas made at start-up).
#include <glm/gtc/quaternion.hpp>

#include "engine/app/ShotRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/PortraitStudio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/ui/art/ArtSprites.h"
#include "game/ui/art/UiArt.h"

namespace game {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::MeshBuilder;

// Builds three still scenes for the screenshot registry and steps each one briefly before its
// picture is taken. The two stage scenes go through the same helpers: a camera looking towards +z
// with a sun, a floor, pedestals, then figures placed at the very coordinates given to the
// pedestals, so the two must be moved together. The portrait scene uses none of these helpers: it
// asks the studio for twelve looks, bakes them and shows the results as a grid of UI sprites. The
// floor height of -0.6 is written out both in the floor and in the pedestal's column.
eng::Camera& MakeCamera(glm::vec3 position, glm::vec3 target, float fov) {
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.tag = "MainCamera";
    auto& cam = camGo.AddComponent<eng::Camera>();
    cam.fieldOfView = fov;
    cam.clearFlags = eng::CameraClearFlags::Gradient;
    cam.backgroundTop = Color::Hex(0x8FD8FF);
    cam.backgroundBottom = Color::Hex(0xFFE9F4);
    camGo.transform().SetPosition(position);
    camGo.transform().LookAt(target);
    GameObject& sun = GameObject::Create("Sun");
    sun.AddComponent<eng::Light>().intensity = 1.05f;
    // The sun is given no position, so the point it looks at serves as a direction: downwards and
    // towards +z, onto the side the camera sees.
    sun.transform().LookAt(glm::vec3(0.45f, -0.6f, 0.75f));
    return cam;
}

// A round pedestal standing on the floor (y = -0.6), its top at `at`.
GameObject& Pedestal(glm::vec3 at, float radius, uint32_t top, uint32_t rim) {
    GameObject& p = GameObject::Create("Pedestal");
    p.transform().SetPosition(at);
    auto& a = GameObject::Create("Top", &p.transform());
    // Half the disc's height of 0.18, which brings its upper face level with `at`, where the
    // figure's feet go.
    a.transform().SetLocalPosition({0, -0.09f, 0});
    a.AddComponent<eng::MeshRenderer>(MeshBuilder::Cylinder(radius, 0.18f, 48), Material::Toon(Color::Hex(top), 0.01f));
    auto& b = GameObject::Create("Rim", &p.transform());
    b.transform().SetLocalPosition({0, -0.01f, 0});
    b.AddComponent<eng::MeshRenderer>(MeshBuilder::Torus(radius, 0.05f, 48, 10), Material::Toon(Color::Hex(rim), 0.0f));
    // The height left between the disc's underside and the floor. For at.y = 2.3 it is 2.72,
    // centred 1.54 below `at`, so the column ends at 2.3 - 2.9 = -0.6. It needs at.y above -0.42
    // to stay positive.
    const float column = at.y + 0.6f - 0.18f;
    auto& c = GameObject::Create("Column", &p.transform());
    c.transform().SetLocalPosition({0, -0.18f - column * 0.5f, 0});
    c.AddComponent<eng::MeshRenderer>(MeshBuilder::Cylinder(radius + 0.1f, column, 48), Material::Toon(Color::Hex(rim), 0.006f));
    return p;
}

// The half turn makes a figure with yaw 0 face the camera on the -z side, and yaw adds to it in
// degrees. Figures at negative x take a negative yaw and those at positive x a positive one, which
// turns both towards the middle.
CharacterHandler& Dressed(const char* name, glm::vec3 at, float yaw, OutFitAndCharacterIDs ids) {
    CharacterHandler& h = CharacterModel::Place(name, at, glm::quat(glm::radians(glm::vec3(0, 180.0f + yaw, 0))), PlayerType::aI);
    h.SetAICharacterCostume(ids);
    return h;
}

void Floor() {
    GameObject& g = GameObject::Create("Floor");
    auto floor = Material::Toon(Color::Hex(0xFFF4DE), 0.0f);
    floor->rimStrength = 0.0f;
    g.AddComponent<eng::MeshRenderer>(MeshBuilder::Plane(40, 40, 1), floor);
    g.transform().SetPosition({0, -0.6f, 0});
}

PG_SHOT("characters", [](eng::ShotContext& shot) {
    MakeCamera({0.0f, 3.6f, -9.8f}, {0.0f, 2.15f, 0.0f}, 35.0f);
    Floor();
    // Back row raised: the plain and the rare; front row: the epic and the special costume.
    Pedestal({-0.98f, 2.3f, 1.8f}, 0.72f, 0xE4E9F2, 0xB8C2D9);
    Pedestal({0.98f, 2.3f, 1.8f}, 0.72f, 0x9FD0FF, 0x4DA3FF);
    Pedestal({-0.98f, 0.0f, -0.8f}, 0.72f, 0xC9A7FF, 0x8A50FF);
    Pedestal({0.98f, 0.0f, -0.8f}, 0.72f, 0xFFE27A, 0xFFC93C);
    // The ids run head, body, legs, base character: this is head 1, body 4, legs 0 on character 0.
    // The last number goes from 0 to 3 over the four figures, so each base character appears once.
    Dressed("Common", {-0.98f, 2.3f, 1.8f}, -12.0f, {1, 4, 0, 0});
    Dressed("Rare", {0.98f, 2.3f, 1.8f}, 12.0f, {6, 6, 6, 1});
    Dressed("Epic", {-0.98f, 0.0f, -0.8f}, -12.0f, {12, 12, 12, 2});
    Dressed("Special", {0.98f, 0.0f, -0.8f}, 12.0f, {17, 17, 17, 3});
    shot.StepSeconds(0.6);
});

PG_SHOT("costumes-epic", [](eng::ShotContext& shot) {
    MakeCamera({0.0f, 3.2f, -8.4f}, {0.0f, 1.8f, 0.0f}, 35.0f);
    Floor();
    Pedestal({-0.72f, 0.0f, -0.4f}, 0.55f, 0xC9A7FF, 0x8A50FF);
    Pedestal({0.72f, 0.0f, -0.4f}, 0.55f, 0xFFE27A, 0xFFC93C);
    // Set further back and higher than the other two, so its figure shows above the gap between
    // them.
    Pedestal({0.0f, 1.55f, 1.5f}, 0.6f, 0x8FE9F5, 0x42E2F5);
    Dressed("Knight", {-0.72f, 0.0f, -0.4f}, -16.0f, {14, 12, 12, 0});
    Dressed("Wizard", {0.72f, 0.0f, -0.4f}, 16.0f, {16, 15, 15, 1});
    Dressed("Astronaut", {0.0f, 1.55f, 1.5f}, 0.0f, {13, 16, 16, 2});
    shot.StepSeconds(0.7);
});

PG_SHOT("portraits", [](eng::ShotContext& shot) {
    eng::Screen::SetSize(1080, 1920);
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.tag = "MainCamera";
    camGo.AddComponent<eng::Camera>();
    GameObject& sun = GameObject::Create("Sun");
    sun.AddComponent<eng::Light>();
    sun.transform().LookAt(glm::vec3(0.45f, -0.6f, 0.75f));

    // Twelve contestants: every base character in each rarity, on the four HUD colours.
    const glm::vec4 colours[] = {Color::Bytes(138, 80, 255), Color::Hex(0xFF9F1C), Color::Hex(0x1FB5A8), Color::Hex(0xFF5D8F)};
    // The last id equals i % 4, the index that also picks the colour, so a base character keeps
    // the same background in all three of its portraits.
    const OutFitAndCharacterIDs costumes[] = {{0, 0, 0, 0},    {3, 2, 0, 1},    {5, 5, 0, 2},    {1, 1, 0, 3},
                                              {6, 6, 0, 0},    {9, 10, 0, 1},   {8, 7, 0, 2},    {10, 11, 0, 3},
                                              {12, 12, 0, 0},  {16, 15, 0, 1},  {13, 16, 0, 2},  {17, 17, 0, 3}};
    PortraitStudio& studio = PortraitStudio::Get();
    std::vector<int> cells;
    // Every look is requested before the single Bake, and the cell numbers are kept because the
    // grid below fetches its sprites by them.
    for (int i = 0; i < 12; ++i) cells.push_back(studio.Request(costumes[i], colours[i % 4]));
    studio.Bake();

    GameObject& root = GameObject::Create("Canvas");
    eng::RectTransform::Of(root);
    auto& canvas = root.AddComponent<eng::Canvas>();
    auto& back = eng::RectTransform::Of(GameObject::Create("Backdrop", &canvas.transform()));
    // Anchors on opposite corners with no extra size stretch the backdrop over the whole canvas.
    back.SetAnchors({0, 0}, {1, 1});
    back.SetSizeDelta({0, 0});
    back.gameObject().AddComponent<eng::UiImage>().sprite =
        ui::ArtSprites::Sprite(ui::UiArt::Backdrop(Color::Hex(0x52B6FF), Color::Hex(0x8C5CFF)));
    auto& panel = eng::RectTransform::Of(GameObject::Create("Panel", &canvas.transform()));
    panel.SetSizeDelta({984, 1420});
    panel.SetAnchoredPosition({0, -40});
    auto& panelImage = panel.gameObject().AddComponent<eng::UiImage>();
    panelImage.sprite = ui::ArtSprites::Sliced(ui::UiArt::Panel());
    panelImage.type = eng::ImageType::Sliced;
    for (int i = 0; i < 12; ++i) {
        auto& cell = eng::RectTransform::Of(GameObject::Create("Portrait", &panel.transform()));
        cell.SetSizeDelta({290, 290});
        // Three columns and four rows, 310 apart, which leaves gaps of 20 between cells of 290.
        // Cell 0 sits at (-310, 460) and cell 11 at (310, -470).
        cell.SetAnchoredPosition({-310.0f + 310.0f * float(i % 3), 460.0f - 310.0f * float(i / 3)});
        cell.gameObject().AddComponent<eng::UiImage>().sprite = studio.Sprite(cells[size_t(i)]);
    }
    shot.Step(3);
});

}  // namespace
}  // namespace game
