/*
 * Puts the arena together from primitive meshes and box colliders. Scenery (hills, clouds, stand,
 * pitch markings) goes under one "Arena" object, while the invisible walls, the ball's parent and
 * the goal get root objects of their own. Visible grass and the ground collider both have their
 * top at y = 0, so a change to one height needs the other changed too. The returned struct hands
 * out the goal, net, scoring collider, pitch and confetti point.
 */
#include "game/scenes/RozeriZirodArena.h"
#include "game/scenes/SceneParts.h"

#include <array>
#include <cmath>
#include <memory>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace game {
namespace {

using eng::Color;
using eng::GameObject;
using eng::Material;
using eng::MaterialPtr;
using eng::MeshBuilder;
using eng::MeshPtr;
using eng::Transform;

using scene::Flat;
using scene::Part;
using scene::Solid;

// Depth of the play plane; the colliders and the goal are centred on it.
constexpr float Z = RozeriZirodArena::kPlayPlaneZ;




// White net mesh: a grid of soft lines on clear cells.
eng::TexturePtr NetTexture() {
    // 64 texels hold exactly 8 cells of 8, so the pattern repeats without a seam when the texture
    // is tiled.
    constexpr int n = 64, cell = 8;
    auto tex = std::make_shared<eng::Texture>(n, n, glm::vec4(1.0f, 1.0f, 1.0f, 0.08f));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance to the nearest grid line, counted from both sides of the cell: x = 15 gives
            // 15 % 8 = 7 and 8 - 7 = 1, so dx is 1. Lines come out three texels wide, with a
            // strong centre and softer edges.
            const int dx = std::min(x % cell, cell - x % cell), dy = std::min(y % cell, cell - y % cell);
            const int d = std::min(dx, dy);
            if (d <= 1) tex->SetPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, d == 0 ? 0.95f : 0.55f));
        }
    tex->Apply();
    return tex;
}

void BuildSkyProps(Transform* world) {
    // Rolling hills far behind the stand, and soft clouds.
    auto hill = Flat(Color::Hex(0x4CB944));
    hill->rimStrength = 0.2f;
    const glm::vec3 hills[] = {{-16.0f, -2.0f, 40.0f}, {-3.0f, -3.5f, 46.0f}, {12.0f, -2.5f, 42.0f}};
    const float sizes[] = {22.0f, 30.0f, 24.0f};
    // The sphere is one unit across, so a part's scale is its size in world units: the first hill
    // is 22 wide and 12.1 high, and with its centre at y = -2 only the top 4.05 shows above ground
    // level.
    auto sphere = MeshBuilder::Sphere(0.5f, 32, 16);
    for (int i = 0; i < 3; ++i)
        Part("Hill", world, sphere, hill, hills[i], glm::vec3(sizes[i], sizes[i] * 0.55f, sizes[i] * 0.5f));
    auto cloud = Material::Toon(Color::Hex(0xFFFFFF), 0.0f);
    cloud->shadeColor = {0.86f, 0.90f, 1.0f};
    cloud->rimStrength = 0.0f;
    cloud->bands = 2;
    const glm::vec3 clouds[] = {{-7.0f, 7.5f, 55.0f}, {6.5f, 9.0f, 60.0f}, {-1.0f, 10.5f, 66.0f}};
    for (const auto& c : clouds) {
        // Puffs are placed relative to their group, so a cloud moves as a whole by its one
        // position; all of them share one mesh and one material.
        GameObject& group = GameObject::Create("Cloud", world);
        group.transform().SetLocalPosition(c);
        Transform* g = &group.transform();
        Part("Puff", g, sphere, cloud, {0.0f, 0.0f, 0.0f}, {5.5f, 3.6f, 3.0f});
        Part("Puff", g, sphere, cloud, {-2.6f, -0.7f, 0.2f}, {3.8f, 2.6f, 2.6f});
        Part("Puff", g, sphere, cloud, {2.8f, -0.8f, 0.2f}, {4.0f, 2.4f, 2.6f});
    }
}

void BuildStand(Transform* world) {
    // Tiers of a stand behind the pitch, with fans in bright shirts and advertising boards.
    // Built at full size, then set back and scaled down so it stays a low band behind the pitch.
    GameObject& stand = GameObject::Create("Stand", world);
    stand.transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    // Numbers below are in the stand's own space. Local z = 9 lands at 5 + 0.7 * 9 = 11.3 in the
    // world, well behind the back touchline at 6.2.
    stand.transform().SetLocalScale(glm::vec3(0.7f));
    Transform* s = &stand.transform();
    constexpr int kTiers = 4;
    const std::array<glm::vec4, 2> tiers = {Color::Hex(0x4DA3FF), Color::Hex(0x2F7BEA)};
    for (int row = 0; row < kTiers; ++row) {
        // y is the top of the tier, where the fans stand, so the box is centred 0.65 lower. The
        // steps of 1.3 up and 1.6 back equal the box's height and depth, which leaves no gaps
        // between tiers.
        const float y = 0.9f + 1.3f * row, z = 9.0f + 1.6f * row;
        Part("Tier", s, MeshBuilder::RoundedBox({30.0f, 1.3f, 1.6f}, 0.25f, 3),
             Flat(tiers[static_cast<size_t>(row % 2)], 0.004f), {0.0f, y - 0.65f, z});
    }
    // A rail along the top tier.
    Part("Rail", s, MeshBuilder::RoundedBox({30.0f, 0.25f, 0.25f}, 0.1f, 3), Flat(Color::Hex(0xFFF8EC)),
         {0.0f, 0.9f + 1.3f * kTiers + 0.2f, 9.0f + 1.6f * kTiers - 0.6f});
    // Floodlights on both sides of the stand.
    auto steel = Flat(Color::Hex(0xFFF8EC), 0.01f);
    auto lamp = Material::Toon(Color::Hex(0xFFF6C8), 0.01f);
    lamp->emission = {0.55f, 0.5f, 0.3f};
    for (float x : {-8.6f, 8.6f}) {
        // The centre is at half the mast's length, which puts its foot at y = 0.
        Part("Mast", s, MeshBuilder::Cylinder(0.22f, 12.5f, 12), steel, {x, 6.25f, 18.0f});
        Part("Lamps", s, MeshBuilder::RoundedBox({3.4f, 1.8f, 0.4f}, 0.2f, 3), lamp, {x, 13.1f, 17.8f},
             glm::vec3(1.0f), {-15.0f, 0.0f, 0.0f});
    }
    // Bunting along the rail.
    const std::array<glm::vec4, 4> flags = {Color::Hex(0xFF3FA4), Color::Hex(0xFFD23F), Color::Hex(0x42E2F5),
                                            Color::Hex(0xFF8C42)};
    // A cone with three sides, flattened to a fifth of its depth and turned upside down, reads as
    // a hanging triangle. The 22 of them, 1.4 apart, run from -14.7 to 14.7 and so fill the
    // 30-wide rail.
    auto pennant = MeshBuilder::Cone(0.35f, 0.7f, 3);
    for (int i = 0; i < 22; ++i) {
        auto mat = Flat(flags[static_cast<size_t>(i % 4)], 0.0f);
        Part("Pennant", s, pennant, mat,
             {-14.7f + 1.4f * i, 0.9f + 1.3f * kTiers - 0.25f, 9.0f + 1.6f * kTiers - 0.7f},
             {1.0f, 1.0f, 0.2f}, {0.0f, 0.0f, 180.0f});
    }
    const std::array<glm::vec4, 6> shirts = {Color::Hex(0xFF3FA4), Color::Hex(0xFFD23F),
                                             Color::Hex(0xFF8C42), Color::Hex(0x8A50FF),
                                             Color::Hex(0xFF5D8F), Color::Hex(0xFFFFFF)};
    // One material per shirt colour, shared by the 44 fans instead of made for each.
    std::array<MaterialPtr, 6> fanMats;
    for (size_t i = 0; i < shirts.size(); ++i) fanMats[i] = Flat(shirts[i]);
    auto fanMesh = MeshBuilder::Capsule(0.32f, 1.0f, 12, 4);
    auto headMesh = MeshBuilder::Sphere(0.26f, 12, 8);
    auto skin = Flat(Color::Hex(0xFFC7A1));
    // The draws are taken in a fixed order, position and then shirt for each fan, so an extra draw
    // anywhere in the loop changes every fan after it.
    eng::RandomStream looks(7);  // the same crowd every time
    for (int row = 0; row < kTiers; ++row) {
        const float y = 0.9f + 1.3f * row, z = 9.0f + 1.6f * row - 0.2f;
        for (int i = 0; i < 11; ++i) {
            // Odd rows shift by 1.3, half the spacing, so fans look out between the heads in
            // front. The furthest possible x is -13 + 26 + 1.3 + 0.3 = 14.6, still on the tier,
            // which ends at 15.
            const float x = -13.0f + 2.6f * i + (row % 2) * 1.3f + looks.Range(-0.3f, 0.3f);
            // The integer Range has to leave out its upper end here, as the valid indices are 0 to
            // 5.
            const auto& mat = fanMats[static_cast<size_t>(looks.Range(0, static_cast<int>(fanMats.size())))];
            Part("Fan", s, fanMesh, mat, {x, y + 0.45f, z});
            Part("FanHead", s, headMesh, skin, {x, y + 1.15f, z - 0.05f});
        }
    }
    // Advertising boards along the back line.
    const std::array<glm::vec4, 4> boards = {Color::Hex(0xFFD23F), Color::Hex(0xFF3FA4), Color::Hex(0x42E2F5),
                                             Color::Hex(0xFF8C42)};
    // Boards 3.7 wide at steps of 4 leave gaps of 0.3, and local z = 7 keeps them in front of the
    // first tier, whose face is at 8.2.
    for (int i = 0; i < 8; ++i)
        Part("Board", s, MeshBuilder::RoundedBox({3.7f, 0.9f, 0.25f}, 0.12f, 3), Flat(boards[i % 4], 0.01f),
             {-14.0f + 4.0f * i, 0.45f, 7.0f});
}

void BuildPitch(Transform* world) {
    // Mown stripes across the pitch (stripes run front to back) and a lighter verge around it.
    const auto light = Flat(Color::Hex(0x6BD35A)), dark = Flat(Color::Hex(0x4CB944));
    // 25 stripes, each as wide as the step between them, cover x from -20 to 20, the same width as
    // the ground collider.
    auto stripe = MeshBuilder::Box({1.6f, 0.1f, 60.0f});
    for (int i = -12; i <= 12; ++i)
        Part("Stripe", world, stripe, (i % 2 == 0) ? light : dark, {1.6f * i, -0.05f, -14.0f});
    // White lines (flat boxes just above the grass).
    auto line = Flat(Color::Hex(0xFFFFFF));
    // Shade colour equal to the lit colour keeps the lines white in shadow.
    line->shadeColor = {1.0f, 1.0f, 1.0f};
    // Line boxes are 0.02 high, so this centre puts their underside at 0.002, just clear of the
    // grass; at the same height the two surfaces would flicker.
    const float y = 0.012f, w = 0.12f;
    const float front = -3.0f, back = 6.2f, mid = (front + back) * 0.5f;
    // The touchlines run from the left wall to the back of the net.
    const float left = -RozeriZirodArena::kHalfWidth, right = RozeriZirodArena::kGoalBackX;
    // The extra 0.12 is one line width, half of it at each end, so the touchlines close the outer
    // corner with the line at the left wall.
    for (float z : {front, back})
        Part("Touchline", world, MeshBuilder::Box({right - left + 0.12f, 0.02f, w}), line, {0.5f * (left + right), y, z});
    for (float x : {-RozeriZirodArena::kHalfWidth, 0.0f, RozeriZirodArena::kGoalMouthX})
        Part("Line", world, MeshBuilder::Box({w, 0.02f, back - front}), line, {x, y, mid});
    // Squashed to a fifth of its height, the ring lies almost flat like the other markings.
    Part("CentreCircle", world, MeshBuilder::Torus(1.6f, 0.06f, 48, 6), line, {0.0f, y, mid},
         {1.0f, 0.2f, 1.0f});
    Part("CentreSpot", world, MeshBuilder::Cylinder(0.14f, 0.02f, 16), line, {0.0f, y, mid});
    // The goal area in front of the goal.
    const float boxX = RozeriZirodArena::kGoalMouthX - 1.6f;
    // The goal area is 5.2 deep around the middle of the pitch, from z = -1 to 4.2; its side lines
    // are 1.6 long and end exactly at the goal mouth.
    Part("BoxLine", world, MeshBuilder::Box({w, 0.02f, 5.2f}), line, {boxX, y, mid});
    for (float z : {mid - 2.6f, mid + 2.6f})
        Part("BoxLine", world, MeshBuilder::Box({1.6f, 0.02f, w}), line, {boxX + 0.8f, y, z});
    // Advertising boards along the front of the pitch, low enough that the play plane shows over
    // them; on tall screens they close the picture's foot.
    const std::array<glm::vec4, 4> boards = {Color::Hex(0xFF3FA4), Color::Hex(0x42E2F5), Color::Hex(0xFFD23F),
                                             Color::Hex(0xFF8C42)};
    auto board = MeshBuilder::RoundedBox({2.9f, 0.8f, RozeriZirodArena::kFrontBoardDepth}, 0.12f, 3);
    auto trim = Flat(Color::Hex(0xFFF8EC), 0.01f);
    for (int i = 0; i < 6; ++i) {
        const float x = -7.5f + 3.0f * i;
        // The trim's front face is 0.145 nearer the camera than the board's centre, so a
        // kFrontBoardDepth above 0.29 would swallow it.
        Part("FrontBoard", world, board, Flat(boards[static_cast<size_t>(i % 4)], 0.01f), {x, 0.4f, RozeriZirodArena::kFrontBoardsZ});
        Part("FrontBoardTrim", world, MeshBuilder::Box({2.5f, 0.12f, 0.05f}), trim,
             {x, 0.42f, RozeriZirodArena::kFrontBoardsZ - 0.12f});
    }
    // Corner flags on the left.
    auto pole = Flat(Color::Hex(0xFFF8EC), 0.02f);
    auto flag = Flat(Color::Hex(0xFF3FA4), 0.02f);
    flag->doubleSided = true;
    for (float z : {front, back}) {
        const float x = -RozeriZirodArena::kHalfWidth;
        Part("FlagPole", world, MeshBuilder::Cylinder(0.05f, 1.6f, 10), pole, {x, 0.8f, z});
        // A quarter turn about z lays the cone along x, pointing in over the pitch.
        Part("Flag", world, MeshBuilder::Cone(0.28f, 0.5f, 3), flag, {x + 0.26f, 1.4f, z}, {1.0f, 1.0f, 0.2f},
             {0.0f, 0.0f, -90.0f});
    }
}

}  // namespace

RozeriZirodArena BuildRozeriZirodArena() {
    RozeriZirodArena out;
    GameObject& world = GameObject::Create("Arena");
    Transform* w = &world.transform();
    BuildSkyProps(w);
    BuildStand(w);
    BuildPitch(w);

    // ---- Colliders: ground, walls, roof ----
    auto turf = scene::Surface("Turf", 0.6f, 0.3f);
    auto wall = scene::Surface("Wall", 0.1f, 0.6f);
    GameObject& bounds = GameObject::Create("Bounds");
    Transform* b = &bounds.transform();
    // Each solid is 2 thick with its centre one unit outside the play area, so the inner faces lie
    // exactly at y = 0, kHalfWidth, kRightWallX and kCeiling. Keep the offset at half the
    // thickness when changing either.
    Solid("Ground", b, {0.0f, -1.0f, Z}, {40.0f, 2.0f, 8.0f}, turf);
    const float H = RozeriZirodArena::kHalfWidth;
    Solid("WallLeft", b, {-H - 1.0f, 8.0f, Z}, {2.0f, 20.0f, 8.0f}, wall);
    Solid("WallRight", b, {RozeriZirodArena::kRightWallX + 1.0f, 8.0f, Z}, {2.0f, 20.0f, 8.0f}, wall);
    Solid("Roof", b, {0.0f, RozeriZirodArena::kCeiling + 1.0f, Z}, {40.0f, 2.0f, 8.0f}, wall);

    // ---- The pitch: the ball's parent, placed so the ball's kick-off point lies in the play plane ----
    GameObject& pitch = GameObject::Create("Pitch");
    // A child at local z = 2.2 ends up exactly at Z.
    pitch.transform().SetPosition({0.0f, 0.0f, Z - 2.2f});
    out.pitch = &pitch.transform();

    // ---- The goal: white posts and crossbar, a net, and the scoring collider inside ----
    GameObject& goal = GameObject::Create("Goal");
    out.goal = &goal;
    Transform* g = &goal.transform();
    const float mouth = RozeriZirodArena::kGoalMouthX, backX = RozeriZirodArena::kGoalBackX;
    const float top = RozeriZirodArena::kGoalHeight, depthHalf = 2.1f, r = 0.11f;
    const float backTop = top - 0.7f;
    auto white = Material::Toon(Color::Hex(0xFFFFFF), 0.03f);
    white->shadeColor = {0.82f, 0.84f, 0.95f};
    white->gloss = 0.25f;
    // The cylinder is one unit long, so its y scale sets the length of every post and bar, and the
    // x and z scales set the thickness.
    auto post = MeshBuilder::Cylinder(r, 1.0f, 16);
    for (float dz : {-depthHalf, depthHalf}) {
        // The post rises to top + r, level with the upper side of the crossbar, whose centre is at
        // top.
        Part("Post", g, post, white, {mouth, (top + r) * 0.5f, Z + dz}, {1.0f, top + r, 1.0f});
        Part("BackPost", g, post, white, {backX, backTop * 0.5f, Z + dz}, {0.7f, backTop, 0.7f});
        // The bar from the crossbar down to the back post.
        const glm::vec3 a{mouth, top, Z + dz}, c{backX, backTop, Z + dz};
        GameObject& strut = Part("Strut", g, post, white, (a + c) * 0.5f, {0.7f, glm::length(c - a), 0.7f});
        // This quaternion turns the cylinder's own y axis onto the direction from a to c; with the
        // midpoint as position and the distance as length, the strut meets both ends.
        strut.transform().SetLocalRotation(glm::quat(glm::vec3(0.0f, 1.0f, 0.0f), glm::normalize(c - a)));
    }
    Part("Crossbar", g, post, white, {mouth, top, Z}, {1.0f, 2.0f * depthHalf + r, 1.0f},
         {90.0f, 0.0f, 0.0f});
    Part("BackBar", g, post, white, {backX, backTop, Z}, {0.7f, 2.0f * depthHalf, 0.7f}, {90.0f, 0.0f, 0.0f});

    GameObject& net = GameObject::Create("Net", g);
    // The net's origin is on the ground midway between mouth and back, so the panels can be moved
    // or scaled together through out.net while the frame stays still.
    net.transform().SetLocalPosition({(mouth + backX) * 0.5f, 0.0f, Z});
    out.net = &net.transform();
    Transform* n = &net.transform();
    auto netMat = Material::Unlit(glm::vec4(1.0f));
    netMat->texture = NetTexture();
    netMat->transparent = true;
    netMat->doubleSided = true;
    const float netW = backX - mouth;
    const float cx = 0.0f;  // net panels are placed relative to the net's centre
    // Back panel (facing the mouth), side panels (facing the camera), roof (slanted).
    Part("NetBack", n, MeshBuilder::Quad(2.0f * depthHalf, backTop), netMat,
         {cx + netW * 0.5f, backTop * 0.5f, 0.0f}, glm::vec3(1.0f), {0.0f, 90.0f, 0.0f});
    for (float dz : {-depthHalf, depthHalf}) {
        Part("NetSide", n, MeshBuilder::Quad(netW, backTop), netMat, {cx, backTop * 0.5f, dz});
    }
    // The roof is the long side of a right triangle that drops 0.7 over the net's depth: a netW of
    // 2.4 would give a length of 2.5 and an angle of about 16.3 degrees. The angle is used negated
    // so the back end tips down.
    const float roofLen = std::sqrt(netW * netW + (top - backTop) * (top - backTop));
    const float roofAngle = glm::degrees(std::atan2(top - backTop, netW));
    Part("NetRoof", n, MeshBuilder::Quad(roofLen, 2.0f * depthHalf), netMat,
         {cx, (top + backTop) * 0.5f, 0.0f}, glm::vec3(1.0f), {90.0f, 0.0f, -roofAngle});

    // Colliders: the crossbar and roof turn the ball away; the scoring collider sits behind the line.
    auto bar = std::make_shared<eng::PhysicMaterial>();
    bar->name = "Goalframe";
    bar->bounciness = 0.6f;
    bar->dynamicFriction = bar->staticFriction = 0.2f;
    Solid("CrossbarCollider", g, {mouth, top, Z}, {2.0f * r + 0.1f, 2.0f * r + 0.1f, 6.0f}, bar);
    // Same length and slant as the net's roof, raised by half its thickness so the underside stays
    // close to the visible net.
    Solid("RoofCollider", g, {(mouth + backX) * 0.5f, (top + backTop) * 0.5f + 0.1f, Z},
          {roofLen, 0.2f, 6.0f}, bar, {0.0f, 0.0f, -roofAngle});
    // The box starts 0.7 behind the mouth and ends at backX, so a ball only touching the line does
    // not reach it. Its top stays 0.1 under the back bar. backX must be more than 0.7 beyond the
    // mouth, or the width would not be positive.
    GameObject& scoring =
        Solid("GoalTop", g, {mouth + 0.7f + (backX - mouth - 0.7f) * 0.5f, (backTop - 0.1f) * 0.5f, Z},
              {backX - mouth - 0.7f, backTop - 0.1f, 6.0f}, bar);
    scoring.tag = "goalTop";
    out.goalTop = &scoring;
    out.confettiPoint = {mouth + 0.4f, top + 0.6f, Z - 0.5f};
    return out;
}

}  // namespace game
