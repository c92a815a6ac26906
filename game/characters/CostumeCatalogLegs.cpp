// Legs pieces. They hang on the Pelvis node under the hips (the pelvis is a capsule of radius
// 0.27 and height 0.38, 0.88 deep, scaled to each build), the upper legs (thigh down the bone's -Y for 0.26) and the lower legs (shin for
// 0.22, the foot at -0.19, the sole touching the ground at about -0.25).
#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/characters/CostumeCatalog.h"
#include "game/characters/CostumeShapes.h"

namespace game {

using namespace costume;

namespace {

// Base layer for the lower body. The hip capsule is 0.018 wider than the pelvis and a little
// deeper (0.9 against 0.88), so the body does not show through. The leg is given on the left bone
// with the last argument true, as in the other helpers here.
void Shorts(CostumePiece& p, Paint paint) {
    Add(p, {S(B::Pelvis, K::Capsule, {0.288f, 0.36f, 0, 0}, {0, -0.03f, 0}, paint, {1.0f, 1.0f, 0.9f}),
            S(B::UpperLegL, K::Capsule, {0.128f, 0.20f, 0, 0}, {0, -0.04f, 0}, paint, glm::vec3(1), {}, true)});
}

// Starts from Shorts and adds the legs, so a piece must not call both. The longer thigh tube is
// 0.124 wide against the shorts' 0.128 and lies just beneath them, which keeps the two surfaces
// from coinciding. The shin tube begins above the knee and overlaps the thigh, covering the joint.
void Trousers(CostumePiece& p, Paint paint, Paint shins) {
    Shorts(p, paint);
    Add(p, {S(B::UpperLegL, K::Capsule, {0.124f, 0.30f, 0, 0}, {0, -0.09f, 0}, paint, glm::vec3(1), {}, true),
            S(B::LowerLegL, K::Capsule, {0.115f, 0.22f, 0, 0}, {0, -0.07f, 0}, shins, glm::vec3(1), {}, true)});
}

void Sneakers(CostumePiece& p, Paint upper, Paint sole) {
    // The sphere of radius 0.5 is one unit across, so its scale reads as the shoe's width, height
    // and length. The sole's underside is at -0.215 - 0.03 = -0.245, just above the ground at
    // about -0.25; both parts sit 0.05 forward to leave room for the toes.
    Add(p, {S(B::LowerLegL, K::Sphere, {0.5f, 0, 0, 0}, {0, -0.17f, 0.05f}, upper, {0.25f, 0.17f, 0.35f}, {}, true),
            S(B::LowerLegL, K::RoundedBox, {0.25f, 0.06f, 0.36f, 0.03f}, {0, -0.215f, 0.05f}, sole, glm::vec3(1), {}, true)});
}

void Boots(CostumePiece& p, Paint paint, Paint trim) {
    // The shaft's 0.125 radius goes over the 0.115 shin of Trousers, so boots can be added to
    // either kind of legwear. The shaft ends at -0.10 + 0.09 = -0.01, where the trim ring hides
    // its edge, and the sole's underside is at -0.225 - 0.025 = -0.25.
    Add(p, {S(B::LowerLegL, K::Cylinder, {0.125f, 0.18f, 0, 0}, {0, -0.10f, 0}, paint, glm::vec3(1), {}, true),
            S(B::LowerLegL, K::Sphere, {0.5f, 0, 0, 0}, {0, -0.18f, 0.05f}, paint, {0.26f, 0.17f, 0.36f}, {}, true),
            S(B::LowerLegL, K::RoundedBox, {0.26f, 0.05f, 0.37f, 0.025f}, {0, -0.225f, 0.05f}, trim, glm::vec3(1), {}, true),
            S(B::LowerLegL, K::Torus, {0.125f, 0.03f, 0, 0}, {0, -0.01f, 0}, trim, glm::vec3(1), {}, true)});
}

// Returns the ring instead of adding it, so several can go into one Add list. The height y is
// measured from the knee, negative going down the shin. The outer edge, 0.112 + 0.03 = 0.142,
// stands clear of the trousers' 0.115.
PartShape KneeBand(float y, Paint paint) {
    return S(B::LowerLegL, K::Torus, {0.112f, 0.03f, 0, 0}, {0, y, 0}, paint, glm::vec3(1), {}, true);
}

}  // namespace

// Follows the head table's layout of three blocks of six, but index 0 is dressed here, in shorts
// and sneakers. Each piece is layered from the helpers above, with its own extras added before or
// after the footwear.
std::array<CostumePiece, CostumeCatalog::kCount> CostumeCatalog::BuildLegs() {
    std::array<CostumePiece, kCount> l;

    // ---- Common ----
    l[0].name = "Blue Shorts";
    Shorts(l[0], Matte(0x4DA3FF));
    Sneakers(l[0], Matte(0xFF5D8F), Matte(0xFFF8EC));
    l[1].name = "Red Shorts";
    Shorts(l[1], Matte(0xFF4B4B));
    Sneakers(l[1], Matte(0x2B2F5C), Matte(0xFFF8EC));
    l[2].name = "Jeans";
    Trousers(l[2], Matte(0x3B6FD8), Matte(0x3B6FD8));
    Sneakers(l[2], Matte(0xFFF8EC), Matte(0xFF8C42));
    l[3].name = "Cargo Shorts";
    Shorts(l[3], Matte(0xC9A26B));
    // The pocket reaches out to -0.12 - 0.03 = -0.15, which is 0.022 beyond the thigh cloth at
    // 0.128; its inner half is buried in the leg.
    Add(l[3], {S(B::UpperLegL, K::RoundedBox, {0.06f, 0.09f, 0.1f, 0.02f}, {-0.12f, -0.06f, 0.0f}, Matte(0xB08850), glm::vec3(1), {}, true)});
    Boots(l[3], Matte(0x8D5A3B), Matte(0x5E3A24));
    l[4].name = "Track Pants";
    Trousers(l[4], Matte(0x3DDC84), Matte(0x3DDC84));
    Sneakers(l[4], Matte(0xFFF8EC), Matte(0x4DA3FF));
    l[5].name = "Skirt";
    // The flared part is 0.31 wide at the top, just outside the 0.30 hip capsule, and widens to
    // 0.40 at the hem. Both use the same 0.9 depth so that they meet evenly all round.
    Add(l[5], {S(B::Pelvis, K::Capsule, {0.30f, 0.36f, 0, 0}, {0, -0.02f, 0}, Matte(0xFF7FB6), {1.0f, 1.0f, 0.9f}),
               S(B::Pelvis, K::Cylinder, {0.40f, 0.22f, 0.31f, 0}, {0, -0.12f, 0}, Matte(0xFF7FB6), {1.0f, 1.0f, 0.9f})});
    Sneakers(l[5], Matte(0xFFD23F), Matte(0xFFF8EC));

    // ---- Rare ----
    l[6].name = "Striped Socks";
    Shorts(l[6], Matte(0x2B2F5C));
    Add(l[6], {S(B::LowerLegL, K::Capsule, {0.108f, 0.24f, 0, 0}, {0, -0.08f, 0}, Pattern(Finish::Stripes, 0xFFFFFF, 0xFF4B4B),
                 glm::vec3(1), {}, true)});
    Sneakers(l[6], Matte(0xFF4B4B), Matte(0xFFF8EC));
    l[7].name = "Tartan Kilt";
    // The pouch is set at z 0.31 because the kilt's front at that height is about 0.33 * 0.9 =
    // 0.30 deep; the box is half sunk and half proud.
    Add(l[7], {S(B::Pelvis, K::Capsule, {0.30f, 0.36f, 0, 0}, {0, -0.02f, 0}, Pattern(Finish::Checks, 0x2EAF5C, 0x1F6F9E), {1.0f, 1.0f, 0.9f}),
               S(B::Pelvis, K::Cylinder, {0.39f, 0.26f, 0.31f, 0}, {0, -0.12f, 0}, Pattern(Finish::Checks, 0x2EAF5C, 0x1F6F9E),
                 {1.0f, 1.0f, 0.9f}),
               S(B::Pelvis, K::Torus, {0.305f, 0.03f, 0, 0}, {0, 0.02f, 0}, Matte(0x5E3A24), {1.0f, 1.0f, 0.9f}),
               S(B::Pelvis, K::RoundedBox, {0.12f, 0.12f, 0.05f, 0.02f}, {0, -0.06f, 0.31f}, Matte(0xFFF8EC))});
    Boots(l[7], Matte(0x2B2F5C), Matte(0xFFC93C));
    l[8].name = "Rolled Jeans";
    Trousers(l[8], Matte(0x3B6FD8), Matte(0x3B6FD8));
    Add(l[8], {S(B::LowerLegL, K::Torus, {0.118f, 0.045f, 0, 0}, {0, -0.15f, 0}, Pattern(Finish::Checks, 0xFF4B4B, 0xFFF8EC), glm::vec3(1), {},
                 true),
               S(B::Pelvis, K::Torus, {0.305f, 0.035f, 0, 0}, {0, 0.06f, 0}, Matte(0x8D5A3B), {1.0f, 1.0f, 0.9f})});
    Sneakers(l[8], Matte(0xFFF8EC), Matte(0xFF4B4B));
    l[9].name = "Sport Shorts";
    Shorts(l[9], Matte(0x2EC4B6));
    // The two bands are 0.05 apart with tubes of 0.03, so they overlap by 0.01 and form one
    // two-coloured sock top.
    Add(l[9], {S(B::UpperLegL, K::Capsule, {0.03f, 0.22f, 0, 0}, {-0.12f, -0.04f, 0}, Matte(0xFFF8EC), glm::vec3(1), {}, true),
               S(B::LowerLegL, K::Capsule, {0.108f, 0.22f, 0, 0}, {0, -0.08f, 0}, Matte(0xFFF8EC), glm::vec3(1), {}, true),
               KneeBand(0.0f, Matte(0x2EC4B6)), KneeBand(-0.05f, Matte(0xFFD23F))});
    Sneakers(l[9], Matte(0xFFD23F), Matte(0x2B2F5C));
    l[10].name = "Rain Boots";
    Shorts(l[10], Matte(0xFF8C42));
    Boots(l[10], Pattern(Finish::Dots, 0xFFD23F, 0xFFFFFF), Matte(0xFF8C42));
    l[11].name = "Ninja Pants";
    Trousers(l[11], Matte(0x2B2F5C), Matte(0x2B2F5C));
    // At 0.08 apart these bands leave a 0.02 strip of trouser between them and read as separate
    // wraps.
    Add(l[11], {KneeBand(-0.02f, Pattern(Finish::Stripes, 0xFF4B4B, 0xFFF8EC)), KneeBand(-0.10f, Pattern(Finish::Stripes, 0xFF4B4B, 0xFFF8EC)),
                S(B::Pelvis, K::Torus, {0.31f, 0.045f, 0, 0}, {0, 0.04f, 0}, Matte(0xFF4B4B), {1.0f, 1.0f, 0.9f})});
    Sneakers(l[11], Matte(0x2B2F5C), Matte(0xFF4B4B));

    // ---- Epic ----
    l[12].name = "Golden Greaves";
    l[12].sparkle = true;
    Trousers(l[12], Metal(0xFFC93C), Metal(0xFFE27A));
    Add(l[12], {S(B::LowerLegL, K::Dome, {0.14f, 110, 0, 0}, {0, 0.0f, 0.03f}, Metal(0xFFE27A), {1.0f, 0.8f, 1.0f}, {}, true),
                S(B::Pelvis, K::Torus, {0.31f, 0.05f, 0, 0}, {0, 0.04f, 0}, Metal(0xFFC93C), {1.0f, 1.0f, 0.9f})});
    Boots(l[12], Metal(0xFFC93C), Metal(0xFFE27A));
    l[13].name = "Rocket Boots";
    l[13].sparkle = true;
    Trousers(l[13], Gloss(0xF4F6FF), Gloss(0xF4F6FF));
    Boots(l[13], Gloss(0xFF3F6E), Metal(0xD8DEE9));
    // The 180 degree turn points the flames down. The larger one spans -0.22 to -0.38, so it
    // starts inside the sole and hangs 0.13 below it.
    Add(l[13], {S(B::LowerLegL, K::Cone, {0.09f, 0.16f, 0, 0}, {0, -0.30f, -0.02f}, Glow(0xFFB02E), glm::vec3(1), {180, 0, 0}, true),
                S(B::LowerLegL, K::Cone, {0.05f, 0.10f, 0, 0}, {0, -0.28f, -0.02f}, Glow(0xFFF1A8), glm::vec3(1), {180, 0, 0}, true)});
    l[14].name = "Flame Pants";
    l[14].sparkle = true;
    // Indigo to match the jacket: on near-black cloth the gloss highlight read as a grey stain.
    Trousers(l[14], Gloss(0x3B3F8C), Gloss(0x3B3F8C));
    for (int i = 0; i < 6; ++i) {
        // Here 0 degrees is straight ahead, because x takes the sine and z the cosine. Six steps
        // from -100 to 100 degrees wrap the front and sides of the shin and leave the back bare.
        const float a = glm::radians(-100.0f + 40.0f * float(i));
        // The yaw equals the position angle, so the flattened side of each cone lies against the
        // shin. For i = 2 the angle is -20, giving x -0.038 and z 0.103.
        Add(l[14], {S(B::LowerLegL, K::Cone, {0.05f, (i % 2) ? 0.16f : 0.12f, 0, 0}, {std::sin(a) * 0.11f, -0.08f, std::cos(a) * 0.11f},
                      Glow(0xFF7A1A), {1.0f, 1.0f, 0.5f}, {0, glm::degrees(a), 0}, true)});
    }
    Sneakers(l[14], Gloss(0x2B2F5C), Glow(0xFFB02E));
    l[15].name = "Royal Tights";
    l[15].sparkle = true;
    Trousers(l[15], Gloss(0xFFFFFF), Gloss(0xFFFFFF));
    // At 0.315 this capsule is wider than the 0.288 hips laid down by Trousers, so the purple
    // hides the white there and only the legs stay white.
    Add(l[15], {S(B::Pelvis, K::Capsule, {0.315f, 0.34f, 0, 0}, {0, 0.0f, 0}, Gloss(0x7B3FF2), {1.0f, 1.0f, 0.9f}),
                S(B::Pelvis, K::Torus, {0.31f, 0.035f, 0, 0}, {0, -0.14f, 0}, Metal(0xFFC93C), {1.0f, 1.0f, 0.9f})});
    Boots(l[15], Metal(0xFFC93C), Glow(0xFF3F6E));
    l[16].name = "Moon Boots";
    l[16].sparkle = true;
    Trousers(l[16], Gloss(0xF4F6FF), Gloss(0xF4F6FF));
    Add(l[16], {S(B::UpperLegL, K::Capsule, {0.025f, 0.26f, 0, 0}, {-0.125f, -0.08f, 0}, Glow(0x42E2F5), glm::vec3(1), {}, true)});
    Boots(l[16], Gloss(0xD8DEE9), Glow(0x42E2F5));
    l[17].name = "Dragon Tail";
    l[17].sparkle = true;
    Trousers(l[17], Pattern(Finish::Dots, 0x1FB57A, 0x7CF0B0), Pattern(Finish::Dots, 0x1FB57A, 0x7CF0B0));
    // A turn of -112 degrees points the tail backward and 22 degrees below level. Its base lands
    // near z -0.48 + 0.28 = -0.20, inside the hips, whose back is at about -0.26, so the joint
    // stays covered.
    Add(l[17], {S(B::Pelvis, K::Cone, {0.13f, 0.60f, 0, 0}, {0.0f, -0.06f, -0.48f}, Gloss(0x1FB57A), {1.0f, 1.0f, 0.8f}, {-112, 0, 0}),
                S(B::Pelvis, K::Cone, {0.05f, 0.14f, 0, 0}, {0.0f, 0.06f, -0.40f}, Glow(0xFF8C42), glm::vec3(1), {-20, 0, 0}),
                S(B::Pelvis, K::Cone, {0.045f, 0.12f, 0, 0}, {0.0f, -0.02f, -0.62f}, Glow(0xFF8C42), glm::vec3(1), {-40, 0, 0})});
    Boots(l[17], Gloss(0x1FB57A), Metal(0xFFC93C));
    // Turned 90 degrees to point forward, the claws span z 0.19 to 0.29 while the boot's toe ends
    // at 0.23, so they are rooted in the boot. Both sides of the same foot are listed.
    Add(l[17], {S(B::LowerLegL, K::Cone, {0.035f, 0.10f, 0, 0}, {0.06f, -0.20f, 0.24f}, Metal(0xFFC93C), glm::vec3(1), {90, 0, 0}, true),
                S(B::LowerLegL, K::Cone, {0.035f, 0.10f, 0, 0}, {-0.06f, -0.20f, 0.24f}, Metal(0xFFC93C), glm::vec3(1), {90, 0, 0}, true)});
    return l;
}

const std::array<CostumePiece, CostumeCatalog::kCount>& CostumeCatalog::Pieces(TabType slot) {
    // The first call builds all three tables, whichever slot it asks for; later calls only hand
    // out references, which stay valid while the program runs. Initialisation of these statics is
    // thread-safe.
    static const auto heads = BuildHeads();
    static const auto bodies = BuildBodies();
    static const auto legs = BuildLegs();
    switch (slot) {
        case TabType::head: return heads;
        case TabType::body: return bodies;
        case TabType::legs: return legs;
    }
    // Reached only by a slot value outside the three cases, which then gets the head table.
    return heads;
}

}  // namespace game
