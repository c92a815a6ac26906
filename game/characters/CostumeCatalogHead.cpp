// Head pieces. Head-bone space: the skull is a sphere of radius 0.42 at the origin (hair reaches
// about 0.47), the face looks along +Z. Caps tilt back so their rim clears the brows.
#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/characters/CostumeCatalog.h"
#include "game/characters/CostumeShapes.h"

namespace game {

using namespace costume;

// Builds the head table by value; Pieces keeps the finished copy. The index is the piece's
// identity: 0 to 5 are the common pieces, 6 to 11 the rare ones and 12 to 17 the epic ones, so
// moving an entry changes which piece an index stands for and can put it in another block. One
// piece may be filled by several Add calls, as the two crowns are.
std::array<CostumePiece, CostumeCatalog::kCount> CostumeCatalog::BuildHeads() {
    std::array<CostumePiece, kCount> h;
    const B H = B::Head;

    // ---- Common: simple shapes, solid colours ----
    h[0].name = "Bare";  // nothing on the head: the default
    h[1].name = "Red Cap";
    h[1].coverType = CoverType::partial;
    // At radius 0.49 the dome stands 0.02 outside the hair. Squashed to 0.86 in height it tops
    // out, before the tilt, at 0.14 + 0.49 * 0.86 = 0.56, so the button at 0.57 sits about half
    // sunk. Changing the height scale means moving the button as well.
    Add(h[1], {S(H, K::Dome, {0.49f, 92, 0, 0}, {0, 0.14f, -0.03f}, Matte(0xFF4B4B), {1.0f, 0.86f, 1.02f}, {-14, 0, 0}),
               // The peak dips forward, so it reads as a peak and not as a slot across the brow.
               S(H, K::RoundedBox, {0.46f, 0.05f, 0.30f, 0.025f}, {0, 0.22f, 0.49f}, Matte(0xE03A3A), glm::vec3(1), {14, 0, 0}),
               S(H, K::Sphere, {0.05f, 0, 0, 0}, {0, 0.57f, -0.06f}, Matte(0xFFF8EC))});
    h[2].name = "Beanie";
    h[2].coverType = CoverType::partial;
    // The backward tilt carries the top of the dome back by about 0.50 * sin(12) = 0.10, from z
    // -0.03 to -0.13. The pompom at z -0.12 follows it; centred over the skull it would sit off
    // the crown. The ring shares the dome's tilt so that it stays on the rim.
    Add(h[2], {S(H, K::Dome, {0.49f, 95, 0, 0}, {0, 0.12f, -0.03f}, Matte(0x4DA3FF), {1.0f, 1.02f, 1.02f}, {-12, 0, 0}),
               S(H, K::Torus, {0.475f, 0.065f, 0, 0}, {0, 0.15f, -0.03f}, Matte(0x2F7BEA), {1.0f, 1.0f, 1.02f}, {-12, 0, 0}),
               S(H, K::Sphere, {0.12f, 0, 0, 0}, {0, 0.65f, -0.12f}, Matte(0xFFF8EC))});
    h[3].name = "Sweatband";
    Add(h[3], {S(H, K::Torus, {0.445f, 0.06f, 0, 0}, {0, 0.20f, 0.0f}, Matte(0x3DDC84), {1.0f, 1.0f, 1.0f}, {-12, 0, 0})});
    h[4].name = "Bucket Hat";
    h[4].coverType = CoverType::partial;
    // The flattened sphere has the same 0.38 radius as the narrow top of the cylinder, and its
    // centre at 0.50 lies just under that top at 0.38 + 0.26 / 2 = 0.51, so it closes the crown
    // with a rounded lid.
    Add(h[4], {S(H, K::Cylinder, {0.44f, 0.26f, 0.38f, 0}, {0, 0.38f, -0.02f}, Matte(0x6BD35A), glm::vec3(1), {-8, 0, 0}),
               S(H, K::Sphere, {0.38f, 0, 0, 0}, {0, 0.50f, -0.03f}, Matte(0x6BD35A), {1.0f, 0.3f, 1.0f}, {-8, 0, 0}),
               S(H, K::Cylinder, {0.60f, 0.035f, 0.54f, 0}, {0, 0.26f, -0.01f}, Matte(0x4CB944), glm::vec3(1), {-8, 0, 0})});
    h[5].name = "Party Hat";
    // The pompom is placed by hand on the leaning tip. Half the cone's height is 0.22, so a 14
    // degree lean puts the tip at x 0.10 + 0.22 * sin(14) = 0.153 and y 0.62 + 0.22 * cos(14) =
    // 0.833. A new lean or height needs a new pompom position.
    Add(h[5], {S(H, K::Cone, {0.17f, 0.44f, 0, 0}, {0.10f, 0.62f, -0.02f}, Matte(0xFFD23F), glm::vec3(1), {0, 0, -14}),
               S(H, K::Sphere, {0.075f, 0, 0, 0}, {0.155f, 0.85f, -0.02f}, Matte(0xFF3FA4))});

    // ---- Rare: patterns, trims, accessories ----
    h[6].name = "Propeller Beanie";
    h[6].coverType = CoverType::partial;
    // The pole runs from 0.58 to 0.74, so its foot is buried in the dome and the blades sit at its
    // very top. Pole, blades and hub share z -0.12 to stay in line over the tilted crown.
    Add(h[6], {S(H, K::Dome, {0.49f, 95, 0, 0}, {0, 0.12f, -0.03f}, Pattern(Finish::Stripes, 0xFF3FA4, 0xFFD23F), {1.0f, 1.0f, 1.02f}, {-12, 0, 0}),
               S(H, K::Torus, {0.475f, 0.055f, 0, 0}, {0, 0.15f, -0.03f}, Matte(0x2EC4B6), {1.0f, 1.0f, 1.02f}, {-12, 0, 0}),
               S(H, K::Cylinder, {0.025f, 0.16f, 0, 0}, {0, 0.66f, -0.12f}, Matte(0xFFF8EC)),
               S(H, K::RoundedBox, {0.46f, 0.03f, 0.10f, 0.015f}, {0, 0.74f, -0.12f}, Matte(0x4DA3FF), glm::vec3(1), {0, 30, 8}),
               S(H, K::Sphere, {0.045f, 0, 0, 0}, {0, 0.76f, -0.12f}, Matte(0xFF4B4B))});
    h[7].name = "Football Helmet";
    h[7].coverType = CoverType::all;
    // The 32 degree tilt lifts the front of the shell off the face while the back reaches further
    // down the neck. The stripe is an arc turned 90 degrees about Y, which makes it run front to
    // back instead of ear to ear.
    Add(h[7], {S(H, K::Dome, {0.53f, 118, 0, 0}, {0, 0.06f, -0.06f}, Matte(0x4DA3FF), {1.0f, 0.98f, 1.0f}, {-32, 0, 0}),
               S(H, K::Arc, {0.535f, 0.05f, 25, 155}, {0, 0.06f, -0.06f}, Matte(0xFFF8EC), glm::vec3(1), {0, 90, 0}),
               S(H, K::Arc, {0.50f, 0.028f, 200, 340}, {0, -0.01f, 0.06f}, Matte(0xFFD23F), {1.0f, 0.7f, 1.0f}, {0, 0, 0}),
               S(H, K::Arc, {0.44f, 0.028f, 210, 330}, {0, 0.07f, 0.14f}, Matte(0xFFD23F), {1.0f, 0.7f, 1.0f}, {0, 0, 0}),
               S(H, K::Sphere, {0.08f, 0, 0, 0}, {0.50f, -0.02f, -0.04f}, Matte(0xFFF8EC), {0.5f, 1.0f, 1.0f}, {}, true)});
    h[8].name = "Pirate Hat";
    h[8].coverType = CoverType::partial;
    // Brim and gold trim carry the same scale and tilt, so the trim stays on the brim's oval: 0.62
    // and 0.60 become 0.65 and 0.63 across, 0.45 and 0.43 front to back. Scaling one without the
    // other would pull the trim off the edge.
    Add(h[8], {S(H, K::Dome, {0.47f, 90, 0, 0}, {0, 0.22f, -0.03f}, Matte(0x2B2F5C), {1.05f, 0.75f, 1.0f}, {-8, 0, 0}),
               S(H, K::Cylinder, {0.62f, 0.05f, 0.60f, 0}, {0, 0.26f, -0.03f}, Matte(0x2B2F5C), {1.05f, 1.0f, 0.72f}, {-8, 0, 0}),
               S(H, K::Torus, {0.60f, 0.028f, 0, 0}, {0, 0.29f, -0.03f}, Matte(0xFFC93C), {1.05f, 1.0f, 0.72f}, {-8, 0, 0}),
               S(H, K::Sphere, {0.07f, 0, 0, 0}, {0, 0.44f, 0.40f}, Matte(0xFFF8EC), {1.0f, 1.0f, 0.4f}, {-20, 0, 0}),
               // The patch is wider than the eye and stands in front of its highlights (smaller and
               // flatter, the eye's shine showed through and it read as one huge pupil). Flat cloth:
               // a rim light round its edge made it a monocle.
               S(H, K::Sphere, {0.5f, 0, 0, 0}, {0.15f, 0.01f, 0.41f}, Paint{eng::Color::Hex(0x2B2F5C), Finish::Unlit, glm::vec4(1), false},
                 {0.25f, 0.25f, 0.10f})});
    h[9].name = "Headphones";
    // Turning the cup 90 degrees about Z lays its axis along X. Its inner face is then at -0.47 +
    // 0.05 = -0.42, exactly the skull's radius, so it touches the head without a gap; the ring and
    // the cap follow on its outer side.
    Add(h[9], {S(H, K::Arc, {0.50f, 0.045f, 15, 165}, {0, 0.02f, 0.0f}, Matte(0xFF8C42)),
               S(H, K::Cylinder, {0.15f, 0.10f, 0, 0}, {-0.47f, 0.0f, 0.0f}, Matte(0xFF8C42), glm::vec3(1), {0, 0, 90}, true),
               S(H, K::Torus, {0.13f, 0.035f, 0, 0}, {-0.525f, 0.0f, 0.0f}, Matte(0xFFF8EC), glm::vec3(1), {0, 0, 90}, true),
               S(H, K::Sphere, {0.06f, 0, 0, 0}, {-0.535f, 0.0f, 0.0f}, Matte(0x2EC4B6), {0.6f, 1.0f, 1.0f}, {}, true)});
    h[10].name = "Viking Helmet";
    h[10].coverType = CoverType::partial;
    // Horn and gold collar share the 52 degree turn, which keeps the collar square to the horn.
    // The horn's base works out at about (-0.36, 0.31), inside the dome, so no open end shows.
    Add(h[10], {S(H, K::Dome, {0.50f, 88, 0, 0}, {0, 0.13f, -0.03f}, Matte(0xB8C2D9), {1.0f, 0.92f, 1.02f}, {-10, 0, 0}),
                // Plain gold: a checker stretched round a thin band came out as blotches.
                S(H, K::Torus, {0.50f, 0.05f, 0, 0}, {0, 0.14f, -0.03f}, Matte(0xFFC93C), {1.0f, 1.0f, 1.02f}, {-10, 0, 0}),
                S(H, K::Cylinder, {0.04f, 0.50f, 0, 0}, {0, 0.40f, 0.05f}, Matte(0xFFC93C), {1.0f, 1.0f, 0.6f}, {-10, 0, 0}),
                S(H, K::Cone, {0.09f, 0.36f, 0, 0}, {-0.50f, 0.42f, -0.02f}, Matte(0xFFF4DE), glm::vec3(1), {0, 0, 52}, true),
                S(H, K::Torus, {0.085f, 0.03f, 0, 0}, {-0.40f, 0.33f, -0.02f}, Matte(0xFFC93C), glm::vec3(1), {0, 0, 52}, true)});
    h[11].name = "Chef Hat";
    h[11].coverType = CoverType::partial;
    // The puffs start below the top of the cylinder at 0.47 + 0.15 = 0.62: the largest one reaches
    // down to 0.72 - 0.24 * 0.8 = 0.53. That overlap is what joins them to the hat.
    Add(h[11], {S(H, K::Cylinder, {0.36f, 0.30f, 0.38f, 0}, {0, 0.47f, -0.03f}, Matte(0xFFFFFF), glm::vec3(1), {-8, 0, 0}),
                // A plain red band: a checker stretched round it came out as smears.
                S(H, K::Torus, {0.39f, 0.06f, 0, 0}, {0, 0.30f, -0.01f}, Matte(0xFF4B4B), glm::vec3(1), {-8, 0, 0}),
                S(H, K::Sphere, {0.24f, 0, 0, 0}, {0, 0.72f, -0.06f}, Matte(0xFFFFFF), {1.0f, 0.8f, 1.0f}),
                S(H, K::Sphere, {0.19f, 0, 0, 0}, {-0.22f, 0.67f, -0.05f}, Matte(0xFFFFFF), {1.0f, 0.85f, 1.0f}, {}, true),
                S(H, K::Sphere, {0.18f, 0, 0, 0}, {0, 0.68f, 0.17f}, Matte(0xFFFFFF), {1.0f, 0.85f, 1.0f})});

    // ---- Epic: gold and silver, glass, glow, twinkles ----
    h[12].name = "Crown";
    h[12].sparkle = true;
    Add(h[12], {S(H, K::Cylinder, {0.34f, 0.18f, 0.38f, 0}, {0, 0.48f, -0.02f}, Metal(0xFFC93C), glm::vec3(1), {-6, 0, 0}),
                S(H, K::Torus, {0.34f, 0.035f, 0, 0}, {0, 0.40f, -0.02f}, Metal(0xFFE27A), glm::vec3(1), {-6, 0, 0})});
    for (int i = 0; i < 5; ++i) {
        // Five points 72 degrees apart fill the circle. Z uses the negated sine, so -90 degrees
        // faces forward: i = 0 gives x 0 and z 0.36 - 0.02 = 0.34, putting one point over the
        // middle of the face.
        const float a = glm::radians(-90.0f + 72.0f * float(i));
        const glm::vec3 p(std::cos(a) * 0.36f, 0.64f, -std::sin(a) * 0.36f - 0.02f);
        // Each spike is 0.20 tall around y 0.64, so its tip is at 0.74 and the bead, 0.12 above
        // the centre, caps it at 0.76.
        Add(h[12], {S(H, K::Cone, {0.09f, 0.20f, 0, 0}, p, Metal(0xFFC93C)),
                    S(H, K::Sphere, {0.04f, 0, 0, 0}, p + glm::vec3(0, 0.12f, 0), Glow(0xFFF1A8))});
    }
    Add(h[12], {S(H, K::Sphere, {0.06f, 0, 0, 0}, {0, 0.48f, 0.36f}, Glow(0xFF3F6E), {1, 1, 0.6f}),
                S(H, K::Sphere, {0.045f, 0, 0, 0}, {-0.24f, 0.48f, 0.26f}, Glow(0x42E2F5), {1, 1, 0.6f}, {0, -40, 0}, true)});
    h[13].name = "Space Helmet";
    h[13].sparkle = true;
    // The antenna parts lie on one line from the glass centre (0, 0.06), 25 degrees off vertical.
    // At the rib's radius 0.645 that gives x 0.645 * sin(25) = 0.273 and y 0.06 + 0.645 * cos(25)
    // = 0.645 for the foot; the rod's centre is 0.12 further out and the bulb sits past its end.
    // Moving the antenna means working out all three again.
    Add(h[13], {S(H, K::Sphere, {0.64f, 0, 0, 0}, {0, 0.06f, 0.0f}, Glass(0xBFEFFF, 0.28f)),
                S(H, K::Torus, {0.40f, 0.09f, 0, 0}, {0, -0.42f, 0.0f}, Gloss(0xFFFFFF)),
                S(H, K::Torus, {0.40f, 0.035f, 0, 0}, {0, -0.34f, 0.0f}, Glow(0x42E2F5)),
                // A metal rib over the glass gives the dome a readable edge and the antenna a foot:
                // the antenna stands on the rib along the dome's normal, so it never floats.
                S(H, K::Arc, {0.645f, 0.032f, 18, 162}, {0, 0.06f, 0.0f}, Metal(0xD8DEE9)),
                S(H, K::Sphere, {0.055f, 0, 0, 0}, {0.273f, 0.645f, 0.0f}, Metal(0xD8DEE9)),
                S(H, K::Cylinder, {0.022f, 0.24f, 0, 0}, {0.324f, 0.754f, 0.0f}, Metal(0xD8DEE9), glm::vec3(1), {0, 0, -25}),
                S(H, K::Sphere, {0.06f, 0, 0, 0}, {0.383f, 0.88f, 0.0f}, Glow(0xFF5D8F))});
    h[14].name = "Knight Helmet";
    h[14].coverType = CoverType::all;
    // No other head piece sets this flag; the steel sphere encloses the whole skull, face
    // included.
    h[14].turnFaceOff = true;
    h[14].sparkle = true;
    // The slit's arc is turned 90 degrees about X, so its 90 degree mark points along +Z and 58 to
    // 122 spans 32 degrees to either side of straight ahead. The plumes are spheres of radius 0.5,
    // one unit across, so their scale is simply their full size.
    Add(h[14], {S(H, K::Sphere, {0.52f, 0, 0, 0}, {0, 0.04f, 0.0f}, Metal(0xD8DEE9), {1.0f, 1.02f, 1.0f}),
                // The visor slit follows the helmet's curve just outside it (a flat bar half sunk in
                // the sphere showed as broken dashes).
                S(H, K::Arc, {0.525f, 0.042f, 58, 122}, {0, 0.04f, 0.0f}, Glow(0x42E2F5), {1.0f, 1.0f, 0.75f}, {90, 0, 0}),
                S(H, K::Arc, {0.53f, 0.04f, 20, 160}, {0, 0.04f, 0.0f}, Metal(0xFFC93C), glm::vec3(1), {0, 90, 0}),
                S(H, K::Torus, {0.50f, 0.04f, 0, 0}, {0, -0.18f, 0.0f}, Metal(0xFFC93C)),
                S(H, K::Cylinder, {0.05f, 0.12f, 0, 0}, {0, 0.55f, 0.0f}, Metal(0xFFC93C)),
                S(H, K::Sphere, {0.5f, 0, 0, 0}, {0, 0.72f, -0.14f}, Glow(0xFF3F6E), {0.16f, 0.30f, 0.42f}, {-30, 0, 0}),
                S(H, K::Sphere, {0.5f, 0, 0, 0}, {0, 0.68f, -0.30f}, Glow(0xFF7A3D), {0.13f, 0.24f, 0.36f}, {-55, 0, 0})});
    h[15].name = "Halo";
    h[15].sparkle = true;
    // Both rings share radius and tilt. The thin white one reaches y 0.79 against 0.785 for the
    // gold one, so it shows as a bright line along the top.
    Add(h[15], {S(H, K::Torus, {0.30f, 0.045f, 0, 0}, {0, 0.74f, -0.04f}, Glow(0xFFE27A), glm::vec3(1), {-12, 0, 0}),
                S(H, K::Torus, {0.30f, 0.02f, 0, 0}, {0, 0.77f, -0.04f}, Glow(0xFFFFFF), glm::vec3(1), {-12, 0, 0})});
    h[16].name = "Wizard Hat";
    h[16].coverType = CoverType::partial;
    h[16].sparkle = true;
    // The cone spans y 0.26 to 1.06, starting at the brim. At the band's height, 0.32, its radius
    // has shrunk to 0.40 * (1 - 0.06 / 0.80) = 0.37, which the band's 0.375 matches.
    Add(h[16], {S(H, K::Cone, {0.40f, 0.80f, 0, 0}, {0.02f, 0.66f, -0.04f}, Gloss(0x5B3FA8), glm::vec3(1), {-6, 0, -8}),
                S(H, K::Cylinder, {0.58f, 0.04f, 0.56f, 0}, {0, 0.27f, -0.02f}, Gloss(0x4B2E83), glm::vec3(1), {-6, 0, 0}),
                S(H, K::Torus, {0.375f, 0.045f, 0, 0}, {0, 0.32f, -0.02f}, Metal(0xFFC93C), glm::vec3(1), {-6, 0, 0}),
                S(H, K::Star, {0.09f, 0, 0, 0}, {-0.06f, 0.62f, 0.25f}, Paint{eng::Color::Hex(0xFFF1A8), Finish::Unlit, glm::vec4(1), false}, glm::vec3(1), {-20, 0, 0}),
                S(H, K::Star, {0.06f, 0, 0, 0}, {0.13f, 0.86f, 0.10f}, Paint{eng::Color::Hex(0x42E2F5), Finish::Unlit, glm::vec4(1), false}, glm::vec3(1), {-30, 20, 0}),
                S(H, K::Sphere, {0.06f, 0, 0, 0}, {0.10f, 1.05f, -0.12f}, Glow(0xFFE27A))});
    h[17].name = "Flame Crown";
    h[17].coverType = CoverType::partial;
    h[17].sparkle = true;
    Add(h[17], {S(H, K::Torus, {0.40f, 0.05f, 0, 0}, {0, 0.28f, -0.02f}, Metal(0xFFC93C), glm::vec3(1), {-10, 0, 0})});
    for (int i = 0; i < 7; ++i) {
        const float a = glm::radians(-90.0f + 51.4f * float(i));
        // The front flame is the tallest; the rest alternate between 0.36 for odd and 0.30 for
        // even indices.
        const float tall = (i == 0) ? 0.46f : (i % 2 ? 0.36f : 0.30f);
        // Raising the centre by 0.35 of the height, not half of it, sinks taller flames slightly
        // deeper: the bases lie at 0.40 - 0.15 * tall, about 0.33 to 0.36, close to the top of the
        // gold ring at 0.33.
        const glm::vec3 p(std::cos(a) * 0.30f, 0.40f + tall * 0.35f, -std::sin(a) * 0.30f - 0.04f);
        const glm::vec3 tilt(-std::sin(a) * -18.0f, 0, std::cos(a) * -18.0f);
        // The pale core is pushed 0.05 outward from the ring's centre. Sharing the flame's axis,
        // this smaller cone would be hidden inside it; moved out, it breaks through the outer
        // face.
        Add(h[17], {S(H, K::Cone, {0.13f, tall, 0, 0}, p, Glow(0xFF7A1A), glm::vec3(1), tilt),
                    S(H, K::Cone, {0.07f, tall * 0.6f, 0, 0}, p + glm::vec3(0, -0.02f, 0) + glm::vec3(std::cos(a), 0, -std::sin(a)) * 0.05f,
                      Glow(0xFFE27A), glm::vec3(1), tilt)});
    }
    return h;
}

}  // namespace game
