// How the characters read at a glance: an opponent never wears a shirt that passes for the
// player's, and no base character's hair covers its own face.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/Color.h"
#include "game/characters/BaseCharacterCatalog.h"
#include "game/characters/CostumeCatalog.h"
#include "game/characters/CostumeContrast.h"

namespace game {
namespace {

using eng::Color;

TEST(CostumeContrast, TonesThatPassForTheSameShirtLookAlike) {
    struct Case {
        uint32_t a, b;
        bool alike;
    };
    const Case cases[] = {
        {0x8A50FF, 0x7B3FF2, true},   // two purples
        {0x4DA3FF, 0x2F7BEA, true},   // two blues
        {0xFFFFFF, 0xFFF8EC, true},   // white and cream
        {0x2B2F5C, 0x1B1F3B, true},   // two near-blacks
        {0x8A50FF, 0xFF4B4B, false},  // purple and red
        {0xFFFFFF, 0xFFD23F, false},  // white and yellow
        {0x2B2F5C, 0x4DA3FF, false},  // navy and bright blue
        {0xFF4B4B, 0xFF5D8F, true},   // hues wrap round: red and pink-red
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " / " + std::to_string(c.b));
        EXPECT_EQ(CostumeContrast::LookAlike(Color::Hex(c.a), Color::Hex(c.b)), c.alike);
        EXPECT_EQ(CostumeContrast::LookAlike(Color::Hex(c.b), Color::Hex(c.a)), c.alike);
    }
}

TEST(CostumeContrast, TheTonesOfLayeredPiecesAreTheirOuterLayer) {
    // Overalls and the puffer vest read as their bib and vest, not as the shirt under them.
    EXPECT_FALSE(CostumeContrast::LookAlike(CostumeContrast::ShirtTone(8), Color::Hex(0xFFF8EC)));
    EXPECT_FALSE(CostumeContrast::LookAlike(CostumeContrast::ShirtTone(11), Color::Hex(0xFFF8EC)));
    EXPECT_TRUE(CostumeContrast::LookAlike(CostumeContrast::ShirtTone(0), Color::Hex(0x8A50FF)));
}

// Every body the player can wear against every body an AI can draw: the opponent ends up in a
// body of the same rarity block that an AI may wear, in a colour apart from the player's whenever
// that block has one.
TEST(CostumeContrast, AnOpponentsBodyMovesApartFromThePlayersWithinItsRarity) {
    auto drawable = [](int32_t i) { return i % 6 != 5; };
    for (int32_t player = 0; player < CostumeCatalog::kCount; ++player) {
        for (int32_t drawn = 0; drawn < CostumeCatalog::kCount; ++drawn) {
            if (!drawable(drawn)) continue;
            SCOPED_TRACE("player " + std::to_string(player) + ", drawn " + std::to_string(drawn));
            std::vector<OutFitAndCharacterIDs> ai{{3, drawn, 7, 2}};
            CostumeContrast::DressApart(ai, player);
            const int32_t body = ai[0].body;
            EXPECT_EQ(body / 6, drawn / 6);
            EXPECT_TRUE(drawable(body));
            EXPECT_EQ(ai[0].head, 3);
            EXPECT_EQ(ai[0].legs, 7);
            EXPECT_EQ(ai[0].characterID, 2);
            const auto alike = [&](int32_t b) {
                return CostumeContrast::LookAlike(CostumeContrast::ShirtTone(b), CostumeContrast::ShirtTone(player));
            };
            bool blockHasOther = false;
            for (int32_t b = drawn / 6 * 6; b < drawn / 6 * 6 + 5; ++b) blockHasOther = blockHasOther || !alike(b);
            if (!alike(drawn)) {
                EXPECT_EQ(body, drawn);  // nothing to fix: the draw stands
            } else if (blockHasOther) {
                EXPECT_FALSE(alike(body));
            }
        }
    }
}

TEST(CostumeContrast, OpponentsAlsoDressApartFromEachOther) {
    // Three opponents who all drew the player's purple tee.
    std::vector<OutFitAndCharacterIDs> ai{{0, 0, 0, 0}, {0, 0, 0, 1}, {0, 0, 0, 2}};
    CostumeContrast::DressApart(ai, 0);
    const std::vector<int32_t> bodies{0, ai[0].body, ai[1].body, ai[2].body};
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t j = i + 1; j < bodies.size(); ++j)
            EXPECT_FALSE(CostumeContrast::LookAlike(CostumeContrast::ShirtTone(bodies[i]), CostumeContrast::ShirtTone(bodies[j])))
                << bodies[i] << " and " << bodies[j];
}

// How far p lies outside an ellipsoid hair part, in units of its radii (< 1: inside).
float Outside(const PartShape& s, glm::vec3 p) {
    const glm::quat q(glm::radians(s.euler));
    const glm::vec3 local = glm::inverse(q) * (p - s.position);
    return glm::length(local / (s.scale * s.dims.x));
}

// The face's features sit on the skull's front; a hair shell nearly concentric with the skull
// covers them and leaves a ragged patch of face between the two surfaces.
TEST(BaseCharacters, NoHairPartCoversTheFace) {
    for (const BaseCharacterLook& look : BaseCharacterCatalog::All()) {
        const float z = 0.37f * look.skullScale.z;
        const std::vector<glm::vec3> features{{0.15f, 0.0f, z},    {-0.15f, 0.0f, z},    {0.15f, 0.165f, z},
                                              {-0.15f, 0.165f, z}, {0.255f, -0.1f, z - 0.05f}, {-0.255f, -0.1f, z - 0.05f},
                                              {0.0f, -0.1f, z + 0.03f}};
        std::vector<PartShape> hair = look.hairKept;
        hair.insert(hair.end(), look.hairTop.begin(), look.hairTop.end());
        for (const PartShape& s : hair) {
            if (s.kind != ShapeKind::Sphere) continue;
            for (const glm::vec3& f : features) {
                SCOPED_TRACE(look.name + " at " + std::to_string(f.x) + "," + std::to_string(f.y));
                EXPECT_GT(Outside(s, f), 1.05f);
            }
        }
    }
}

}  // namespace
}  // namespace game
