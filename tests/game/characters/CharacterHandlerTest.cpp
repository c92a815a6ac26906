/*
 * Checks the random costume draw and the AI outfit built from it. The draws come from a seeded
 * random state, so runs repeat: one test counts many draws against the rarity shares, another
 * reseeds to replay the draws behind an AI outfit. Tests that draw an AI outfit first fill the
 * handler's character list, since the character index comes from its size.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/core/Random.h"
#include "game/characters/CharacterHandler.h"

using game::CharacterHandler;
using game::OutFitAndCharacterIDs;

namespace {

void GiveBaseCharacters(CharacterHandler& handler, int count) {
    handler.metas.clear();
    for (int i = 0; i < count; ++i) handler.metas.push_back({"character" + std::to_string(i)});
}

TEST(CharacterHandlerTest, RandomCostumeSkipsEachBlocksLastIndexAndKeepsTheRarityShares) {
    eng::Random::InitState(20240309);
    constexpr int kDraws = 100000;
    std::array<int, 18> counts{};
    for (int i = 0; i < kDraws; ++i) {
        const int32_t index = CharacterHandler::GetRandomCostume();
        // Fatal asserts stop the test before a bad index could reach the counts array below.
        ASSERT_GE(index, 0);
        ASSERT_LE(index, 16);
        ASSERT_NE(index, 5);
        ASSERT_NE(index, 11);
        ++counts[size_t(index)];
    }
    const struct {
        int first;
        double share;
    } blocks[] = {{0, 0.70}, {6, 0.25}, {12, 0.05}};
    for (const auto& block : blocks) {
        SCOPED_TRACE(block.first);
        int inBlock = 0;
        for (int k = 0; k < 5; ++k) {
            EXPECT_GT(counts[size_t(block.first + k)], 0);  // every drawable index comes up
            inBlock += counts[size_t(block.first + k)];
        }
        // For the first block 0.70 means about 70,000 of 100,000 draws, and the tolerance lets
        // that move by 1,000 either way, far more than chance does.
        EXPECT_NEAR(double(inBlock) / kDraws, block.share, 0.01);
    }
}

TEST(CharacterHandlerTest, AiCostumeNeverGivesTheLastBaseCharacter) {
    CharacterHandler handler;
    GiveBaseCharacters(handler, 4);
    eng::Random::InitState(7);
    std::set<int32_t> seen;
    for (int i = 0; i < 5000; ++i) seen.insert(handler.RandomizeCharacterForAI().characterID);
    EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2}));
}

TEST(CharacterHandlerTest, AiCostumeDrawsHeadBodyAndLegsInOrderAndLeavesTheCharacterAlone) {
    CharacterHandler handler;
    GiveBaseCharacters(handler, 4);
    handler.SetAICharacterCostume({9, 8, 7, 3});

    bool piecesDiffer = false;
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        eng::Random::InitState(seed);
        const OutFitAndCharacterIDs ids = handler.RandomizeCharacterForAI();
        // The same seed replays the same sequence, so three direct draws must equal head, body and
        // legs. Drawing the character ahead of them would shift the sequence and break the match.
        eng::Random::InitState(seed);
        const int32_t head = CharacterHandler::GetRandomCostume();
        const int32_t body = CharacterHandler::GetRandomCostume();
        const int32_t legs = CharacterHandler::GetRandomCostume();
        EXPECT_EQ(ids.head, head);
        EXPECT_EQ(ids.body, body);
        EXPECT_EQ(ids.legs, legs);
        // If the three pieces matched for each seed, a swapped draw order would go unnoticed.
        piecesDiffer = piecesDiffer || ids.head != ids.body || ids.body != ids.legs;
    }
    EXPECT_TRUE(piecesDiffer);
    EXPECT_EQ(handler.GetCurrentHead(), 9);
    EXPECT_EQ(handler.GetCurrentBody(), 8);
    EXPECT_EQ(handler.currentLegs, 7);
    EXPECT_EQ(handler.CurrentCharacter(), 3);
}

TEST(CharacterHandlerTest, SetAICharacterCostumeStoresAllFourIndices) {
    CharacterHandler handler;
    handler.SetAICharacterCostume({12, 6, 0, 2});
    EXPECT_EQ(handler.currentHead, 12);
    EXPECT_EQ(handler.currentBody, 6);
    EXPECT_EQ(handler.currentLegs, 0);
    EXPECT_EQ(handler.currentCharacter, 2);
}

}  // namespace
