// Body pieces. They hang on the Torso node (the bean body is a capsule of radius 0.30 and height
// 0.74 centred 0.20 above it, 0.88 deep) and on the arm bones (the upper arm runs down its bone's
// -Y for 0.24, the lower arm for 0.2, the hand at -0.16). The Torso node is scaled to each base
// character's build, so these pieces fit every body.
#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/characters/CostumeCatalog.h"
#include "game/characters/CostumeShapes.h"

namespace game {

using namespace costume;

namespace {

// Builds the eighteen body costumes from simple shapes. Each entry gets a name and its flags, then
// a call to Shirt for the cloth layer, then in most cases Add calls for what lies over it. Ring
// and Cuff return single trim shapes for hems, collars, belts and sleeve ends. Paired shapes are
// given once, on a left arm bone or at negative x, with the last argument true; where the two
// sides differ, both are written out. Offsets are chosen against the shirt's surface, so changing
// its size moves trims in or out of the cloth.
const B T = B::Torso;

// A shirt body with short (or long) sleeves.
void Shirt(CostumePiece& p, Paint body, Paint sleeve, bool longSleeves = false, bool sleeves = true) {
    // The shirt must stay outside the body: radius 0.318 against 0.30, and in depth 0.318 x 0.9 =
    // 0.286 against 0.30 x 0.88 = 0.264. Trims on the chest are placed around that 0.286.
    Add(p, {S(T, K::Capsule, {0.318f, 0.76f, 0, 0}, {0, 0.21f, 0}, body, {1.0f, 1.0f, 0.9f})});
    // A sleeveless shirt ends here, so longSleeves has no effect when sleeves is false.
    if (!sleeves) return;
    // The short sleeve is a ball at the shoulder and a capsule from 0.03 to -0.15 (-0.06 plus and
    // minus 0.09), which covers a little over half of the upper arm.
    Add(p, {S(B::UpperArmL, K::Sphere, {0.118f, 0, 0, 0}, {0, -0.01f, 0}, sleeve, glm::vec3(1), {}, true),
            S(B::UpperArmL, K::Capsule, {0.102f, 0.18f, 0, 0}, {0, -0.06f, 0}, sleeve, glm::vec3(1), {}, true)});
    // Long sleeves add one capsule on each arm bone, so the cloth bends with the elbow. The lower
    // one ends at -0.05 - 0.09 = -0.14, short of the hand at -0.16.
    if (longSleeves)
        Add(p, {S(B::UpperArmL, K::Capsule, {0.097f, 0.26f, 0, 0}, {0, -0.10f, 0}, sleeve, glm::vec3(1), {}, true),
                S(B::LowerArmL, K::Capsule, {0.092f, 0.18f, 0, 0}, {0, -0.05f, 0}, sleeve, glm::vec3(1), {}, true)});
}

// A ring around the body (hems, belts), at height y of the Torso node.
PartShape Ring(float y, float radius, float tube, Paint paint) {
    // Uses the same 0.9 depth as the shirt, so a ring follows its oval. A hem of radius 0.30 and
    // tube 0.03 reaches 0.33, just past the shirt's 0.318.
    return S(T, K::Torus, {radius, tube, 0, 0}, {0, y, 0}, paint, {1.0f, 1.0f, 0.9f});
}

// Pick the arm bone to suit the sleeve: the upper cuff at -0.14 sits near the end of a short
// sleeve (-0.15), the lower one at -0.12 near the end of a long one (-0.14).
PartShape Cuff(Paint paint, bool lower = false) {
    return lower ? S(B::LowerArmL, K::Torus, {0.095f, 0.03f, 0, 0}, {0, -0.12f, 0}, paint, glm::vec3(1), {}, true)
                 : S(B::UpperArmL, K::Torus, {0.104f, 0.03f, 0, 0}, {0, -0.14f, 0}, paint, glm::vec3(1), {}, true);
}

}  // namespace

// The position in the array is the outfit index, and RarityOf derives the rarity from it, so
// moving an entry across 6 or 12 changes its rarity.
std::array<CostumePiece, CostumeCatalog::kCount> CostumeCatalog::BuildBodies() {
    std::array<CostumePiece, kCount> b;

    // ---- Common ----
    b[0].name = "Purple Tee";
    Shirt(b[0], Matte(0x8A50FF), Matte(0x8A50FF));
    b[1].name = "Red Tee";
    Shirt(b[1], Matte(0xFF4B4B), Matte(0xFF4B4B));
    b[2].name = "Tank Top";
    Shirt(b[2], Matte(0x3DDC84), Matte(0x3DDC84), false, false);
    // With no sleeves to frame it, the neckline is drawn as a ring near the top of the shirt.
    Add(b[2], {Ring(0.52f, 0.25f, 0.035f, Matte(0x22B864))});
    b[3].name = "Hoodie";
    b[3].turnOffNeck = true;
    Shirt(b[3], Matte(0xFFD23F), Matte(0xFFD23F), true);
    Add(b[3], {S(T, K::Torus, {0.20f, 0.085f, 0, 0}, {0, 0.56f, -0.05f}, Matte(0xFFC21F), {1.0f, 1.0f, 1.0f}, {-10, 0, 0}),
               S(T, K::RoundedBox, {0.34f, 0.14f, 0.06f, 0.03f}, {0, 0.02f, 0.27f}, Matte(0xFFC21F), glm::vec3(1), {-6, 0, 0}),
               S(T, K::Capsule, {0.014f, 0.14f, 0, 0}, {-0.06f, 0.42f, 0.27f}, Matte(0xFFF8EC), glm::vec3(1), {8, 0, 0}, true)});
    b[4].name = "Polo";
    Shirt(b[4], Matte(0x4DA3FF), Matte(0x4DA3FF));
    Add(b[4], {S(T, K::Torus, {0.16f, 0.045f, 0, 0}, {0, 0.56f, 0.02f}, Matte(0xFFF8EC), {1.0f, 1.0f, 1.0f}, {-14, 0, 0}),
               Ring(-0.12f, 0.30f, 0.03f, Matte(0x2F7BEA))});
    b[5].name = "Turtleneck";
    b[5].turnOffNeck = true;
    Shirt(b[5], Matte(0xFF8C42), Matte(0xFF8C42), true);
    Add(b[5], {S(T, K::Cylinder, {0.16f, 0.14f, 0.15f, 0}, {0, 0.58f, 0}, Matte(0xF27A2E)), Ring(0.56f, 0.16f, 0.04f, Matte(0xF27A2E))});

    // ---- Rare ----
    b[6].name = "Sailor Shirt";
    Shirt(b[6], Pattern(Finish::Stripes, 0xFFFFFF, 0x2F4FBF), Pattern(Finish::Stripes, 0xFFFFFF, 0x2F4FBF));
    // The cone is turned 180 degrees about X so that its point hangs down, and flattened to 0.4 in
    // depth to lie on the chest like a scarf end.
    Add(b[6], {S(T, K::Cone, {0.12f, 0.22f, 0, 0}, {0, 0.44f, 0.29f}, Matte(0xFF4B4B), {1.0f, 1.0f, 0.4f}, {180, 0, 0}),
               S(T, K::Torus, {0.17f, 0.04f, 0, 0}, {0, 0.55f, 0.03f}, Matte(0xFF4B4B), glm::vec3(1), {-16, 0, 0})});
    b[7].name = "Hero Cape";
    Shirt(b[7], Matte(0x2F7BEA), Matte(0x2F7BEA));
    // The cape's near face is at -0.33 + 0.02 = -0.31 before its tilt, behind the shirt's back at
    // -0.286. The star at 0.295 stands just in front of the chest.
    Add(b[7], {S(T, K::RoundedBox, {0.62f, 0.86f, 0.04f, 0.02f}, {0, 0.10f, -0.33f}, Matte(0xFF3F55), glm::vec3(1), {-9, 0, 0}),
               S(T, K::Torus, {0.2f, 0.045f, 0, 0}, {0, 0.55f, -0.02f}, Matte(0xFF3F55), glm::vec3(1), {-10, 0, 0}),
               S(T, K::Star, {0.13f, 0, 0, 0}, {0, 0.30f, 0.295f}, Paint{eng::Color::Hex(0xFFD23F), Finish::Unlit, glm::vec4(1), false},
                 glm::vec3(1), {0, 180, 0}),
               Ring(-0.08f, 0.30f, 0.04f, Matte(0xFFD23F))});
    b[8].name = "Overalls";
    b[8].tone = eng::Color::Hex(0x3B6FD8);  // the denim bib, not the shirt under it
    Shirt(b[8], Matte(0xFFF8EC), Matte(0xFFF8EC));
    // The layers step outward: the bib's front is at 0.25 + 0.05 = 0.30, past the shirt's 0.286,
    // and the pocket's at 0.31 + 0.02 = 0.33. Moving one back by a few hundredths would hide it.
    Add(b[8], {S(T, K::RoundedBox, {0.40f, 0.34f, 0.10f, 0.05f}, {0, 0.10f, 0.25f}, Matte(0x3B6FD8)),
               S(T, K::Capsule, {0.035f, 0.46f, 0, 0}, {-0.13f, 0.38f, 0.22f}, Matte(0x3B6FD8), glm::vec3(1), {-24, 0, 0}, true),
               S(T, K::Sphere, {0.04f, 0, 0, 0}, {-0.13f, 0.24f, 0.31f}, Matte(0xFFC93C), glm::vec3(1), {}, true),
               S(T, K::RoundedBox, {0.16f, 0.1f, 0.04f, 0.02f}, {0, 0.10f, 0.31f}, Pattern(Finish::Checks, 0x3B6FD8, 0x6F9BF0)),
               Ring(-0.06f, 0.305f, 0.07f, Matte(0x3B6FD8))});
    b[9].name = "Team Jersey";
    Shirt(b[9], Matte(0x2EC4B6), Matte(0x2EC4B6));
    Add(b[9], {Ring(-0.13f, 0.30f, 0.035f, Matte(0xFFF8EC)), Ring(0.52f, 0.18f, 0.04f, Matte(0xFFF8EC)), Cuff(Matte(0xFFF8EC)),
               S(T, K::RoundedBox, {0.05f, 0.22f, 0.03f, 0.012f}, {0.0f, 0.22f, 0.29f}, Matte(0xFFF8EC)),
               S(T, K::RoundedBox, {0.05f, 0.22f, 0.03f, 0.012f}, {-0.08f, 0.22f, 0.28f}, Matte(0xFFF8EC), glm::vec3(1), {0, -14, 0}, true),
               S(T, K::Capsule, {0.04f, 0.7f, 0, 0}, {-0.31f, 0.18f, 0.0f}, Matte(0xFFD23F), glm::vec3(1), {0, 0, 0}, true)});
    b[10].name = "Aloha Shirt";
    Shirt(b[10], Pattern(Finish::Dots, 0xFF8C42, 0xFFF4DE), Pattern(Finish::Dots, 0xFF8C42, 0xFFF4DE));
    // Ten balls, 36 degrees apart, form a garland. Angle 0 is the front, where the height is 0.53
    // - 0.05 = 0.48; at 180 degrees it is 0.58, so the garland dips on the chest. The even count
    // lets the two colours alternate all the way round.
    for (int i = 0; i < 10; ++i) {
        const float a = glm::radians(36.0f * float(i));
        Add(b[10], {S(T, K::Sphere, {0.055f, 0, 0, 0}, {std::sin(a) * 0.22f, 0.53f - 0.05f * std::cos(a), std::cos(a) * 0.20f + 0.02f},
                      Matte(i % 2 ? 0xFF3FA4 : 0xFFD23F))});
    }
    b[11].name = "Puffer Vest";
    b[11].tone = eng::Color::Hex(0xFF5D8F);  // the vest, not the shirt under it
    b[11].turnOffNeck = true;
    Shirt(b[11], Matte(0xFFF8EC), Matte(0xFFF8EC), true);
    // The vest's radius of 0.335 clears the shirt's 0.318, and it adds nothing on the arms, so the
    // shirt's sleeves stay in view.
    Add(b[11], {S(T, K::Capsule, {0.335f, 0.72f, 0, 0}, {0, 0.19f, 0}, Pattern(Finish::Stripes, 0xFF5D8F, 0xFF7FA6), {1.0f, 1.0f, 0.9f}),
                S(T, K::Cylinder, {0.19f, 0.12f, 0.17f, 0}, {0, 0.58f, 0}, Matte(0xFF5D8F)),
                S(T, K::Capsule, {0.016f, 0.6f, 0, 0}, {0, 0.18f, 0.305f}, Matte(0xFFC93C))});

    // ---- Epic ----
    b[12].name = "Golden Armour";
    b[12].turnOffNeck = true;
    // Set on each piece from here to the end, the epic block, and on none before it.
    b[12].sparkle = true;
    Shirt(b[12], Metal(0xFFC93C), Metal(0xFFC93C), true);
    Add(b[12], {S(B::UpperArmL, K::Dome, {0.17f, 100, 0, 0}, {0, 0.02f, 0}, Metal(0xFFE27A), {1.0f, 0.9f, 1.0f}, {0, 0, 20}, true),
                S(T, K::Cylinder, {0.19f, 0.12f, 0.17f, 0}, {0, 0.58f, 0}, Metal(0xFFE27A)),
                S(T, K::Arc, {0.30f, 0.03f, 200, 340}, {0, 0.56f, 0.06f}, Metal(0xFFF1A8), {1.0f, 0.8f, 1.0f}, {0, 0, 0}),
                S(T, K::Sphere, {0.075f, 0, 0, 0}, {0, 0.28f, 0.30f}, Glow(0x42E2F5), {1, 1, 0.55f}),
                Ring(-0.08f, 0.31f, 0.045f, Metal(0xFFE27A))});
    b[13].name = "Angel Wings";
    b[13].sparkle = true;
    Shirt(b[13], Gloss(0xFFFFFF), Gloss(0xFFFFFF));
    Add(b[13], {Ring(-0.10f, 0.30f, 0.04f, Glow(0xFFE27A)), Ring(0.53f, 0.19f, 0.035f, Glow(0xFFE27A))});
    // Three feathers fan out, each shorter, lower and further from the middle than the last:
    // lengths 0.56, 0.46 and 0.36 with rolls of -30, -8 and 14 degrees. The sphere has a diameter
    // of 1, so its scale is directly its size.
    for (int i = 0; i < 3; ++i) {
        const float len = 0.56f - 0.1f * float(i);
        Add(b[13], {S(T, K::Sphere, {0.5f, 0, 0, 0}, {-0.30f - 0.05f * float(i), 0.42f - 0.12f * float(i), -0.36f},
                      Glow(0xF4F0FF), {len, 0.17f, 0.05f}, {0, 18, -30.0f + 22.0f * float(i)}, true)});
    }
    b[14].name = "Flame Jacket";
    b[14].sparkle = true;
    // Indigo rather than navy: on near-black cloth the gloss highlight read as a grey stain.
    Shirt(b[14], Gloss(0x3B3F8C), Gloss(0x3B3F8C), true);
    // Nine flames run from -80 to 80 degrees in steps of 20, around the front and sides only; i =
    // 4 is the middle one at angle 0. Each is yawed by its own angle so that its thin side faces
    // outward.
    for (int i = 0; i < 9; ++i) {
        const float a = glm::radians(-80.0f + 20.0f * float(i));
        // Half the height is added to y below, so tall and short flames share a base at -0.10.
        const float tall = (i % 2) ? 0.22f : 0.16f;
        Add(b[14], {S(T, K::Cone, {0.07f, tall, 0, 0}, {std::sin(a) * 0.29f, -0.10f + tall * 0.5f, std::cos(a) * 0.26f}, Glow(0xFF7A1A),
                      {1.0f, 1.0f, 0.5f}, {0, glm::degrees(a), 0})});
    }
    Add(b[14], {Cuff(Glow(0xFFB02E), true), S(T, K::Torus, {0.18f, 0.05f, 0, 0}, {0, 0.55f, 0.0f}, Glow(0xFFB02E), glm::vec3(1), {-12, 0, 0})});
    b[15].name = "Royal Robe";
    b[15].turnOffNeck = true;
    b[15].sparkle = true;
    Shirt(b[15], Gloss(0x7B3FF2), Gloss(0x7B3FF2), true);
    Add(b[15], {S(T, K::RoundedBox, {0.70f, 0.92f, 0.04f, 0.02f}, {0, 0.08f, -0.34f}, Gloss(0xE0203F), glm::vec3(1), {-8, 0, 0}),
                // A plain fur collar: dots stretched round the thick torus came out as ragged blotches.
                S(T, K::Torus, {0.23f, 0.10f, 0, 0}, {0, 0.55f, -0.01f}, Gloss(0xFFF8EC), glm::vec3(1), {-10, 0, 0}),
                S(T, K::Capsule, {0.03f, 0.56f, 0, 0}, {0, 0.12f, 0.30f}, Metal(0xFFC93C)), Ring(-0.12f, 0.31f, 0.04f, Metal(0xFFC93C)),
                Cuff(Metal(0xFFC93C), true)});
    b[16].name = "Space Suit";
    b[16].turnOffNeck = true;
    b[16].sparkle = true;
    Shirt(b[16], Gloss(0xF4F6FF), Gloss(0xF4F6FF), true);
    // The chest box reaches 0.27 + 0.04 = 0.31, where the two lights are centred, so half of each
    // shows. They are listed separately because their colours differ.
    Add(b[16], {S(T, K::RoundedBox, {0.30f, 0.22f, 0.08f, 0.04f}, {0, 0.24f, 0.27f}, Gloss(0xD8DEE9)),
                S(T, K::RoundedBox, {0.08f, 0.05f, 0.04f, 0.02f}, {-0.07f, 0.27f, 0.31f}, Glow(0x42E2F5)),
                S(T, K::RoundedBox, {0.08f, 0.05f, 0.04f, 0.02f}, {0.07f, 0.27f, 0.31f}, Glow(0xFF5D8F)),
                S(T, K::Cylinder, {0.20f, 0.10f, 0.19f, 0}, {0, 0.58f, 0}, Metal(0xFF8C42)),
                S(T, K::RoundedBox, {0.36f, 0.46f, 0.16f, 0.07f}, {0, 0.20f, -0.32f}, Gloss(0xD8DEE9)),
                Cuff(Glow(0x42E2F5), true)});
    b[17].name = "Dragon Wings";
    b[17].sparkle = true;
    Shirt(b[17], Pattern(Finish::Dots, 0x1FB57A, 0x7CF0B0), Pattern(Finish::Dots, 0x1FB57A, 0x7CF0B0));
    // The belly plate reaches 0.17 + 0.20 x 0.6 = 0.29, barely past the shirt. The wings are cones
    // flattened to 0.12 in depth, and the metal rib shares the larger one's 58 degree roll and
    // 0.62 length so that it runs along it.
    Add(b[17], {S(T, K::Capsule, {0.20f, 0.5f, 0, 0}, {0, 0.12f, 0.17f}, Glow(0xFFD23F), {1.0f, 1.0f, 0.6f}),
                S(T, K::Cone, {0.24f, 0.62f, 0, 0}, {-0.38f, 0.46f, -0.34f}, Glow(0xFF5D3D), {1.0f, 1.0f, 0.12f}, {0, 10, 58}, true),
                S(T, K::Cone, {0.16f, 0.44f, 0, 0}, {-0.30f, 0.28f, -0.33f}, Glow(0xFF8C42), {1.0f, 1.0f, 0.12f}, {0, 10, 80}, true),
                S(T, K::Capsule, {0.03f, 0.62f, 0, 0}, {-0.38f, 0.48f, -0.36f}, Metal(0xFFC93C), glm::vec3(1), {0, 0, 58}, true)});
    return b;
}

}  // namespace game
