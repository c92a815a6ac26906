/*
 * Assembles a complete toon scene out of simple meshes: camera and sun first, then ground, stage,
 * figure, props and bunting, and last optional filler candies. Mesh parts go through one helper
 * that creates the object, places it relative to its parent and counts it. That running count
 * decides how many fillers are added and is returned at the end, so a mesh added without the
 * helper would be missing from both. Empty group objects are created directly and stay uncounted.
 * The returned struct holds raw pointers to objects in the scene, valid for as long as those
 * objects live.
 */
#include "tools/demo/DemoScene.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace demo {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::MaterialPtr;
using eng::MeshBuilder;
using eng::MeshPtr;
using eng::MeshRenderer;
using eng::Transform;

// Carries the running mesh count and the figure's outline reference from one part to the next
// while a scene is being built.
struct Builder {
    int meshes = 0;
    // Passed as outlineSize to the figure's limbs, body, head and hair, so a small ear and the
    // large skull get the same value. Face details and props keep the default of 0.
    float figureHeight = 1.8f;

    // Position, rotation and scale are local to the parent, so a part follows its group. Mesh and
    // material are taken by value and moved on, which lets callers pass the same pointer for
    // several parts.
    GameObject& Part(const char* name, Transform* parent, MeshPtr mesh, MaterialPtr material, glm::vec3 pos,
                     glm::vec3 scale = glm::vec3(1.0f), glm::vec3 euler = glm::vec3(0.0f), float outlineSize = 0.0f) {
        GameObject& go = GameObject::Create(name, parent);
        go.transform().SetLocalPosition(pos);
        go.transform().SetLocalEulerAngles(euler);
        go.transform().SetLocalScale(scale);
        auto& r = go.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
        r.outlineSize = outlineSize;
        ++meshes;
        return go;
    }
};

// A soft round shadow: white with alpha falling off from the centre.
eng::TexturePtr BlobTexture() {
    constexpr int n = 64;
    auto tex = std::make_shared<eng::Texture>(n, n, glm::vec4(0.0f));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps texel centres to -1..1: x = 0 gives -0.984 and x = 31 gives -0.016, so the blob
            // is symmetric about the middle of the texture.
            float dx = (x + 0.5f) / n * 2.0f - 1.0f, dy = (y + 0.5f) / n * 2.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            // The cut at d >= 1 is needed because alpha is squared below. In a corner 1 - d * d is
            // about -0.94, and its square would come out nearly opaque. Halfway out, d = 0.5 gives
            // 0.75 and a final alpha of about 0.56.
            float a = d >= 1.0f ? 0.0f : 1.0f - d * d;
            tex->SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a * a));
        }
    tex->Apply();
    return tex;
}

MaterialPtr Toon(glm::vec4 c, float outline = 0.02f) { return Material::Toon(c, outline); }

}  // namespace

// The base scene has 72 mesh parts, so a minMeshes of 72 or less, zero included, adds nothing. The
// stage comes before the props and the figure before its limbs because the children need their
// parent's transform.
DemoScene BuildDemoScene(int minMeshes) {
    Builder b;
    DemoScene out;

    // ---- Camera: side view from slightly above, narrow field of view ----
    GameObject& camGo = GameObject::Create("Main Camera");
    camGo.tag = "MainCamera";
    auto& cam = camGo.AddComponent<eng::Camera>();
    cam.fieldOfView = 35.0f;
    cam.clearFlags = eng::CameraClearFlags::Gradient;
    cam.backgroundTop = Color::Hex(0x7FD3FF);
    cam.backgroundBottom = Color::Hex(0xC9F0FF);
    camGo.transform().SetPosition({0.0f, 2.3f, -5.8f});
    // Aim after placing the camera, since the direction depends on its position. Dropping 1.05
    // over a distance of 5.8 tilts the view down by about 10 degrees.
    camGo.transform().LookAt({0.0f, 1.25f, 0.0f});
    out.camera = &cam;

    // ---- Light: warm sun from the upper left, in front ----
    GameObject& sun = GameObject::Create("Sun");
    auto& light = sun.AddComponent<eng::Light>();
    light.intensity = 1.0f;
    light.color = {1.0f, 0.98f, 0.93f};
    // Looking at its own position plus an offset makes the offset the light's direction, wherever
    // the sun stands. Positive z points away from the camera, so the light falls on the sides the
    // viewer sees.
    sun.transform().LookAt(sun.transform().position() + glm::vec3(0.45f, -0.6f, 0.75f));

    // ---- Ground, distant hills and clouds ----
    GameObject& world = GameObject::Create("World");
    Transform* w = &world.transform();
    auto grass = Toon(Color::Hex(0x6BD35A), 0.0f);
    grass->rimStrength = 0.0f;
    b.Part("Ground", w, MeshBuilder::Plane(60.0f, 60.0f, 1), grass, {0.0f, 0.0f, 10.0f});
    auto hill = Toon(Color::Hex(0x4CB944), 0.0f);
    hill->rimStrength = 0.25f;
    const glm::vec3 hills[] = {{-7.0f, -1.2f, 18.0f}, {2.0f, -1.6f, 22.0f}, {9.0f, -1.0f, 17.0f}};
    // The spheres have a diameter of 1, so these are widths in world units. The first hill is 9
    // wide and 4.5 high; centred at y = -1.2, its top reaches 1.05 and the rest is below ground.
    const float hillSizes[] = {9.0f, 12.0f, 8.0f};
    for (int i = 0; i < 3; ++i)
        b.Part("Hill", w, MeshBuilder::Sphere(0.5f, 32, 16), hill, hills[i],
               glm::vec3(hillSizes[i], hillSizes[i] * 0.5f, hillSizes[i] * 0.6f));
    auto cloud = Material::Toon(Color::Hex(0xFFFFFF), 0.0f);
    cloud->shadeColor = {0.86f, 0.90f, 1.0f};
    cloud->rimStrength = 0.0f;
    cloud->bands = 2;
    const glm::vec3 clouds[] = {{-2.4f, 4.1f, 12.0f}, {3.0f, 4.7f, 14.0f}};
    for (const auto& c : clouds) {
        GameObject& group = GameObject::Create("Cloud", w);
        group.transform().SetLocalPosition(c);
        b.Part("Puff", &group.transform(), MeshBuilder::Sphere(0.5f, 20, 12), cloud, {0.0f, 0.0f, 0.0f}, {2.2f, 1.5f, 1.4f});
        b.Part("Puff", &group.transform(), MeshBuilder::Sphere(0.5f, 20, 12), cloud, {-1.0f, -0.25f, 0.1f}, {1.5f, 1.1f, 1.1f});
        b.Part("Puff", &group.transform(), MeshBuilder::Sphere(0.5f, 20, 12), cloud, {1.1f, -0.3f, 0.1f}, {1.6f, 1.0f, 1.1f});
    }

    // ---- The stage: a round sunflower platform with a tangerine rim ----
    GameObject& stage = GameObject::Create("Stage");
    Transform* s = &stage.transform();
    // A height of 0.36 centred at 0.18 puts the top surface at 0.36. The rim, the figure and the
    // props rely on that height, and BuildEffectsScene keeps its own copy of it.
    b.Part("Platform", s, MeshBuilder::Cylinder(2.3f, 0.36f, 64), Toon(Color::Hex(0xFFD23F), 0.008f), {0.0f, 0.18f, 0.0f});
    b.Part("Rim", s, MeshBuilder::Torus(2.3f, 0.09f, 64, 12), Toon(Color::Hex(0xFF8C42), 0.0f), {0.0f, 0.36f, 0.0f});
    b.Part("Step", s, MeshBuilder::Cylinder(2.6f, 0.14f, 64), Toon(Color::Hex(0xFF3FA4), 0.008f), {0.0f, 0.07f, 0.0f});

    // ---- The figure: big round head, bean body, stubby limbs ----
    const float top = 0.36f;  // stage height
    GameObject& figure = GameObject::Create("Figure");
    // The root sits at the feet, so part offsets below are heights above the stage floor, not
    // above the ground.
    figure.transform().SetPosition({0.0f, top, 0.0f});
    figure.transform().SetEulerAngles({0.0f, 12.0f, 0.0f});
    Transform* f = &figure.transform();
    out.figure = &figure;
    const float H = b.figureHeight;
    const glm::vec4 skin = Color::Hex(0xFFC7A1);
    const glm::vec4 shirt = Color::Hex(0x8A50FF);
    const glm::vec4 shorts = Color::Hex(0x4DA3FF);
    out.bodyColor = shirt;
    auto skinMat = Toon(skin);
    auto shirtMat = Toon(shirt);
    auto shortsMat = Toon(shorts);
    auto shoeMat = Toon(Color::Hex(0xFF5D8F));
    auto hairMat = Toon(Color::Hex(0xFF8C42));
    hairMat->gloss = 0.35f;

    // Blob shadow under the feet.
    auto shadow = Material::Unlit(Color::Hex(0x1B1F3B, 0.35f));
    shadow->texture = BlobTexture();
    shadow->transparent = true;
    // Keeps the flat quad visible whichever side its rotation turns upwards.
    shadow->doubleSided = true;
    // Raised 0.012 above the floor, because a quad in the same plane as the platform's top would
    // flicker against it.
    b.Part("BlobShadow", f, MeshBuilder::Quad(1.4f, 1.0f), shadow, {0.0f, 0.012f, 0.05f}, glm::vec3(1.0f), {90.0f, 0.0f, 0.0f});

    // Legs and shoes.
    for (float side : {-1.0f, 1.0f}) {
        b.Part("Leg", f, MeshBuilder::Capsule(0.11f, 0.42f, 20, 6), shortsMat, {side * 0.15f, 0.26f, 0.0f}, glm::vec3(1.0f),
               glm::vec3(0.0f), H);
        // Half of the 0.15 height below a centre at 0.085 leaves the sole 0.01 above the floor.
        b.Part("Shoe", f, MeshBuilder::Sphere(0.5f, 20, 12), shoeMat, {side * 0.16f, 0.085f, -0.05f}, {0.24f, 0.15f, 0.32f},
               glm::vec3(0.0f), H);
    }
    // Bean body.
    GameObject& body = b.Part("Body", f, MeshBuilder::Capsule(0.31f, 0.78f, 32, 10), shirtMat, {0.0f, 0.78f, 0.0f},
                              {1.0f, 1.0f, 0.88f}, glm::vec3(0.0f), H);
    out.body = &body.transform();
    // A belly stripe (shorts top) for shape.
    b.Part("Waist", f, MeshBuilder::Capsule(0.315f, 0.40f, 32, 8), shortsMat, {0.0f, 0.52f, 0.0f}, {1.0f, 1.0f, 0.88f},
           glm::vec3(0.0f), H);
    // Arms: stubby, waving.
    b.Part("ArmL", f, MeshBuilder::Capsule(0.09f, 0.42f, 20, 6), skinMat, {-0.38f, 0.86f, 0.0f}, glm::vec3(1.0f),
           {0.0f, 0.0f, -35.0f}, H);
    // 145 is -35 plus a half turn, so both arms slant the same way. On the left side the outer end
    // then points down, on the right side it points up, which makes the wave.
    b.Part("ArmR", f, MeshBuilder::Capsule(0.09f, 0.42f, 20, 6), skinMat, {0.40f, 1.10f, 0.0f}, glm::vec3(1.0f),
           {0.0f, 0.0f, 145.0f}, H);
    // The sleeves cover the spots where the inner ends of the arms meet the body.
    b.Part("SleeveL", f, MeshBuilder::Sphere(0.5f, 20, 12), shirtMat, {-0.30f, 0.98f, 0.0f}, glm::vec3(0.22f),
           glm::vec3(0.0f), H);
    b.Part("SleeveR", f, MeshBuilder::Sphere(0.5f, 20, 12), shirtMat, {0.30f, 0.98f, 0.0f}, glm::vec3(0.22f),
           glm::vec3(0.0f), H);

    // Head, about 1.3 x the body's width.
    GameObject& head = GameObject::Create("Head", f);
    // An empty group at the head's centre: skull, hair and face are placed relative to it and move
    // or turn together.
    head.transform().SetLocalPosition({0.0f, 1.52f, 0.0f});
    Transform* hd = &head.transform();
    b.Part("Skull", hd, MeshBuilder::Sphere(0.42f, 40, 28), skinMat, {0.0f, 0.0f, 0.0f}, {1.0f, 0.94f, 0.96f},
           glm::vec3(0.0f), H);
    for (float side : {-1.0f, 1.0f})
        b.Part("Ear", hd, MeshBuilder::Sphere(0.5f, 16, 10), skinMat, {side * 0.41f, 0.02f, 0.02f}, {0.12f, 0.16f, 0.09f},
               glm::vec3(0.0f), H);
    // Hair: a cap of tufts.
    b.Part("Hair", hd, MeshBuilder::Sphere(0.43f, 40, 20), hairMat, {0.0f, 0.10f, 0.09f}, {1.05f, 0.88f, 1.0f},
           {-20.0f, 0.0f, 0.0f}, H);
    // A swept fringe over the forehead and a curl on the crown.
    b.Part("Fringe", hd, MeshBuilder::Sphere(0.5f, 24, 14), hairMat, {0.10f, 0.25f, -0.25f}, {0.50f, 0.20f, 0.30f},
           {-35.0f, 0.0f, -14.0f}, H);
    b.Part("Fringe", hd, MeshBuilder::Sphere(0.5f, 24, 14), hairMat, {-0.16f, 0.24f, -0.24f}, {0.32f, 0.18f, 0.28f},
           {-35.0f, 0.0f, 22.0f}, H);
    b.Part("Curl", hd, MeshBuilder::Torus(0.07f, 0.03f, 20, 8), hairMat, {0.02f, 0.43f, -0.02f}, glm::vec3(1.0f),
           {0.0f, 0.0f, 90.0f}, H);
    // Face, looking at the camera (-Z).
    auto eyeMat = Toon(Color::Hex(0x1B1F3B), 0.0f);
    eyeMat->rimStrength = 0.0f;
    eyeMat->gloss = 0.6f;
    auto highlight = Material::Unlit(Color::Hex(0xFFFFFF));
    auto blush = Material::Unlit(Color::Hex(0xFF7A8A, 0.75f));
    blush->transparent = true;
    auto mouthMat = Toon(Color::Hex(0xC2185B), 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        // Depths here are tight. At x = 0.14 the skull's surface lies near z = -0.38 and the eye's
        // front at -0.39, so moving the eye back by little more than 0.01 buries it in the skin.
        b.Part("Eye", hd, MeshBuilder::Sphere(0.5f, 20, 14), eyeMat, {side * 0.14f, 0.0f, -0.36f}, {0.10f, 0.15f, 0.06f});
        // The -0.02 is not multiplied by side, so both highlights sit on the same side of their
        // eyes, as if from one light.
        b.Part("Sparkle", hd, MeshBuilder::Sphere(0.5f, 12, 8), highlight, {side * 0.14f - 0.02f, 0.035f, -0.395f},
               glm::vec3(0.04f));
        // The opposite yaw on the two sides turns the flat ovals outwards to follow the curve of
        // the cheeks.
        b.Part("Blush", hd, MeshBuilder::Sphere(0.5f, 16, 10), blush, {side * 0.25f, -0.11f, -0.31f}, {0.12f, 0.06f, 0.03f},
               {0.0f, side * -35.0f, 0.0f});
    }
    b.Part("Mouth", hd, MeshBuilder::Sphere(0.5f, 16, 10), mouthMat, {0.0f, -0.15f, -0.37f}, {0.11f, 0.06f, 0.04f});

    // ---- Props: a ball and candies on the stage ----
    auto ballWhite = Toon(Color::Hex(0xFFFFFF));
    auto ballOrange = Toon(Color::Hex(0xFF8C42));
    // Lifted by its own radius, so the ball just touches the floor.
    b.Part("Ball", s, MeshBuilder::Sphere(0.26f, 28, 18), ballOrange, {0.64f, top + 0.26f, -0.95f});
    b.Part("BallShadow", s, MeshBuilder::Quad(0.62f, 0.62f), shadow, {0.64f, top + 0.01f, -0.95f}, glm::vec3(1.0f),
           {90.0f, 0.0f, 0.0f});
    b.Part("BallBand", s, MeshBuilder::Torus(0.245f, 0.035f, 28, 8), ballWhite, {0.64f, top + 0.26f, -0.95f}, glm::vec3(1.0f),
           {-20.0f, 0.0f, -25.0f});
    // Also reused for flags, confetti and extra candies through an index modulo 4; a change in the
    // number of colours has to be carried into those places and the candy loop.
    const glm::vec4 candyColors[] = {Color::Hex(0xFF3FA4), Color::Hex(0x2EC4B6), Color::Hex(0xFFD23F), Color::Hex(0xFF8C42)};
    const glm::vec3 candySpots[] = {{-1.15f, 0.0f, 0.5f}, {-0.78f, 0.0f, -1.1f}, {0.30f, 0.0f, -1.85f}, {1.25f, 0.0f, 0.9f}};
    for (int i = 0; i < 4; ++i) {
        auto mat = Toon(candyColors[i]);
        mat->gloss = 0.5f;
        // Lifted by 0.13 with a radius of 0.14, so the candy sinks 0.01 into the floor instead of
        // seeming to hover.
        b.Part("Candy", s, MeshBuilder::Sphere(0.14f, 20, 12), mat, candySpots[i] + glm::vec3(0.0f, top + 0.13f, 0.0f));
        b.Part("Wrapper", s, MeshBuilder::Cone(0.09f, 0.14f, 12), mat, candySpots[i] + glm::vec3(0.2f, top + 0.13f, 0.0f),
               glm::vec3(1.0f), {0.0f, 0.0f, 90.0f});
    }

    // ---- Party bunting across the sky, and confetti in the air ----
    GameObject& bunting = GameObject::Create("Bunting");
    // BuildEffectsScene finds this group by the name "Bunting" and deactivates it. Flags, string
    // and confetti hang under it so that they disappear together. The group stays at the origin,
    // so local positions equal world positions.
    Transform* bt = &bunting.transform();
    auto string = Toon(Color::Hex(0xFFF8EC), 0.0f);
    const glm::vec3 from(-1.9f, 3.05f, 1.2f), to(1.9f, 3.05f, 1.2f);
    constexpr int kFlags = 9;
    for (int i = 0; i < kFlags; ++i) {
        // Centres the flags in nine equal spans: t runs from 0.056 to 0.944, with flag 4 exactly
        // in the middle and none on the string's ends.
        const float t = (i + 0.5f) / kFlags;
        glm::vec3 p = glm::mix(from, to, t);
        // The parabola is 0 at both ends and 0.12 at t = 0.5, where the string hangs at 2.93.
        p.y -= 0.12f * 4.0f * t * (1.0f - t);  // the string sags
        auto flagMat = Toon(candyColors[i % 4], 0.04f);
        flagMat->doubleSided = true;
        // The half turn points the cone down, and lowering it by half its 0.34 height brings its
        // base up to the string. Three sides squashed to a quarter of the depth read as a flat
        // pennant.
        b.Part("Flag", bt, MeshBuilder::Cone(0.16f, 0.34f, 3), flagMat, p - glm::vec3(0.0f, 0.17f, 0.0f), {1.0f, 1.0f, 0.25f},
               {0.0f, 0.0f, 180.0f});
    }
    // The string: short straight pieces following the sag.
    auto stringPoint = [&](float t) {
        glm::vec3 p = glm::mix(from, to, t);
        // Must stay the same as the sag used for the flags, or they come away from the string.
        p.y -= 0.12f * 4.0f * t * (1.0f - t);
        return p;
    };
    // A height of 1 lets the y scale below serve directly as the piece's length, so one mesh fits
    // all eight pieces.
    auto stringMesh = MeshBuilder::Cylinder(0.012f, 1.0f, 8);
    for (int i = 0; i < 8; ++i) {
        // Neighbouring pieces share an end point, which leaves no gap. The first runs from (-1.9,
        // 3.05) to about (-1.425, 2.998) and is 0.478 long.
        const glm::vec3 a = stringPoint(i / 8.0f), c = stringPoint((i + 1) / 8.0f);
        GameObject& piece = b.Part("String", bt, stringMesh, string, (a + c) * 0.5f, {1.0f, glm::length(c - a), 1.0f});
        // Replaces the zero rotation set by Part with the one that turns the cylinder's y axis
        // onto the segment. Both vectors must have unit length, hence the normalize.
        piece.transform().SetLocalRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(c - a)));
    }
    const glm::vec3 confetti[] = {{-0.80f, 2.50f, -0.5f}, {0.75f, 2.70f, -0.3f}, {-0.62f, 1.90f, -1.0f},
                                  {0.80f, 1.75f, -0.8f},  {0.35f, 2.85f, 0.2f},  {-0.30f, 2.72f, -0.6f}};
    for (int i = 0; i < 6; ++i)
        b.Part("Confetti", bt, MeshBuilder::Box({0.09f, 0.05f, 0.012f}), Toon(candyColors[(i + 1) % 4], 0.0f), confetti[i],
               glm::vec3(1.0f), {15.0f * i, 40.0f * i, 25.0f + 50.0f * i});

    // ---- Extra candies, for benchmarks that want a fuller frame ----
    if (minMeshes > b.meshes) {
        // The count is topped up, not added to: minMeshes = 100 gives 28 extras, four full rows of
        // seven. Part raises b.meshes, and that is what ends the loop.
        GameObject& extras = GameObject::Create("Extras");
        auto candyMesh = MeshBuilder::Sphere(0.14f, 20, 12);
        // Floating candies in rows behind the stage, all in view.
        for (int i = 0; b.meshes < minMeshes; ++i) {
            // Odd rows shift by half a column. For i = 9, col is 2 and row is 1, which gives x =
            // -0.3, y = 1.12 and z = 2.85.
            const int col = i % 7, row = i / 7;
            auto mat = Toon(candyColors[i % 4]);
            b.Part("ExtraCandy", &extras.transform(), candyMesh, mat,
                   {-1.8f + 0.6f * col + 0.3f * (row % 2), 0.7f + 0.42f * row, 2.6f + 0.25f * (row % 3)});
        }
    }
    // Read after the extras, so it equals the larger of 72 and minMeshes.
    out.meshCount = b.meshes;
    return out;
}

}  // namespace demo
