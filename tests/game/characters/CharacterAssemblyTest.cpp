// The handler's assembly rules on a small hand-made model: which parts show for each cover type,
// face and neck flags, the start sequence from the saved profile and swapping pieces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/characters/CharacterHandler.h"
#include "game/profile/SavingManager.h"
#include "game/profile/StoredValue.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

using eng::GameObject;

// Two base characters, each with a body part, a face, two kept hair parts and one top hair part;
// outfits whose head covers, face and neck flags come from the test.
class AssemblyTest : public ::testing::Test {
protected:
    // What a test picks for one outfit's head piece; Build copies both values into a HeadMeta.
    struct HeadSpec {
        CoverType cover;
        bool faceOff;
    };

    // Preferences are kept in memory, and the fresh-profile test counts on finding no saved
    // character or outfit there.
    void SetUp() override { eng::Prefs::UseMemory(); }

    // Parts start inactive, so one that a test finds shown was switched on by the handler or by an
    // explicit SetActive in Build.
    GameObject& Part(const std::string& name, GameObject& parent) {
        return GameObject::CreateInactive(name, &parent.transform());
    }

    // Builds the model: one outfit per entry of heads (body i hides the neck when neckOff[i]).
    CharacterHandler& Build(const std::vector<HeadSpec>& heads, const std::vector<bool>& neckOff, PlayerType type) {
        // Build does not step the world. Tests set the costume or the saved profile between Build
        // and the first Step, so that the handler's start finds them.
        GameObject& root = GameObject::Create("Character");
        handler = &root.AddComponent<CharacterHandler>();
        handler->playerType = type;
        for (int c = 0; c < 2; ++c) {
            CharacterMeta meta;
            meta.name = c == 0 ? "Mochi" : "Pip";
            GameObject& own = Part(meta.name, root);
            own.SetActive(true);  // hidden by the handler's start, not by the scene
            GameObject& face = Part("Face", own);
            face.SetActive(true);
            GameObject& side = Part("HairSide", own);
            GameObject& back = Part("HairBack", own);
            GameObject& top = Part("HairTop", own);
            meta.relatedParts = {&own};
            meta.face = &face;
            // The top part is in both lists: full cover hides all three parts, partial cover just
            // this one.
            meta.coverAllHair = {&side, &back, &top};
            meta.coverPartialHair = {&top};
            handler->metas.push_back(meta);
        }
        neck = &GameObject::Create("Neck", &root.transform());
        handler->neck = neck;
        for (size_t i = 0; i < heads.size(); ++i) {
            OutfitMeta outfit;
            outfit.name = "Outfit" + std::to_string(i);
            HeadMeta head;
            head.relatedParts = {&Part("Head" + std::to_string(i), root)};
            head.coverType = heads[i].cover;
            head.turnFaceOff = heads[i].faceOff;
            outfit.head = head;
            BodyMeta body;
            body.relatedParts = {&Part("Body" + std::to_string(i), root)};
            // neckOff may be shorter than heads or empty. The size check comes before the
            // indexing, and an outfit without an entry keeps the neck.
            body.turnOffNeck = i < neckOff.size() && neckOff[i];
            outfit.body = body;
            outfit.legs.relatedParts = {&Part("Legs" + std::to_string(i), root)};
            handler->outfits.push_back(outfit);
        }
        return *handler;
    }

    // A null reference counts as not shown. The flag read is the part's own, so a part can count
    // as shown while its parent is off.
    bool Shown(const eng::Ref<GameObject>& part) const { return part && part->activeSelf(); }
    // The current character's entry. It indexes metas directly, so currentCharacter must be within
    // the list.
    const CharacterMeta& Shown() const { return handler->metas[size_t(handler->currentCharacter)]; }
    // The result follows the order of coverAllHair: side, back, top.
    std::vector<bool> Hair(int character) const {
        std::vector<bool> out;
        for (const auto& h : handler->metas[size_t(character)].coverAllHair) out.push_back(Shown(h));
        return out;
    }
    // Counts shown parts rather than pieces. The two agree because Build gives each piece exactly
    // one part.
    int ShownPieces(TabType slot) const {
        int n = 0;
        for (const auto& o : handler->outfits) {
            // Head and body are dereferenced without a check, which holds for outfits made by
            // Build; one added without a body would break this.
            const Meta& piece = slot == TabType::head ? static_cast<const Meta&>(*o.head)
                                : slot == TabType::body ? static_cast<const Meta&>(*o.body)
                                                        : o.legs;
            for (const auto& p : piece.relatedParts) n += Shown(p) ? 1 : 0;
        }
        return n;
    }

    eng::test::TestWorld world;
    CharacterHandler* handler = nullptr;
    GameObject* neck = nullptr;
};

TEST_F(AssemblyTest, HairAndFaceFollowTheWornHeadPiece) {
    // Hair parts in order: side, back, top (only top is partially covered).
    const struct {
        HeadSpec head;
        std::vector<bool> hair;
        bool face;
    } cases[] = {
        {{CoverType::none, false}, {true, true, true}, true},
        {{CoverType::partial, false}, {true, true, false}, true},
        {{CoverType::all, false}, {false, false, false}, true},
        {{CoverType::all, true}, {false, false, false}, false},
        {{CoverType::none, true}, {true, true, true}, false},
    };
    std::vector<HeadSpec> heads;
    // One outfit per case, so outfit i wears the head of case i.
    for (const auto& c : cases) heads.push_back(c.head);
    Build(heads, {}, PlayerType::aI);
    world.Step(1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        // The cases run on one handler, so each starts from the state the last one left. The final
        // case must bring the hair back after full cover while the face stays off.
        handler->ChooseOutfit(i, TabType::head);
        EXPECT_EQ(Hair(0), cases[i].hair);
        EXPECT_EQ(Shown(Shown().face), cases[i].face);
        EXPECT_EQ(ShownPieces(TabType::head), 1);  // the previous head piece went off
        EXPECT_TRUE(Shown(handler->outfits[size_t(i)].head->relatedParts[0]));
    }
}

TEST_F(AssemblyTest, StraightFromAllToPartialToNone) {
    Build({{CoverType::none, false}, {CoverType::partial, false}, {CoverType::all, false}}, {}, PlayerType::aI);
    // The first number is the head's outfit and the last the character: outfit 2 has full cover,
    // and character 1 is the one whose hair is checked.
    handler->SetAICharacterCostume({2, 0, 0, 1});
    world.Step(1);
    EXPECT_EQ(Hair(1), (std::vector<bool>{false, false, false}));
    handler->ChooseOutfit(1, TabType::head);
    // Going from full to partial cover must switch side and back on again, not just leave the top
    // part off.
    EXPECT_EQ(Hair(1), (std::vector<bool>{true, true, false}));
    handler->ChooseOutfit(0, TabType::head);
    EXPECT_EQ(Hair(1), (std::vector<bool>{true, true, true}));
}

TEST_F(AssemblyTest, NeckFollowsTheWornBodyPiece) {
    Build({{CoverType::none, false}, {CoverType::none, false}}, {false, true}, PlayerType::aI);
    world.Step(1);
    EXPECT_TRUE(neck->activeSelf());
    handler->ChooseOutfit(1, TabType::body);
    EXPECT_FALSE(neck->activeSelf());
    EXPECT_EQ(ShownPieces(TabType::body), 1);
    handler->ChooseOutfit(0, TabType::body);
    EXPECT_TRUE(neck->activeSelf());
    // Wearing the neckless body at start hides the neck too.
    handler->SetAICharacterCostume({0, 1, 0, 0});
    // The neck was on just before, so finding it off below is the work of this call with body 1,
    // not a leftover.
    handler->CharacterPartsEnabler(true, 0);
    EXPECT_FALSE(neck->activeSelf());
}

TEST_F(AssemblyTest, FreshPlayerProfileWritesDefaultsAndShowsCharacterZeroInCostumeZero) {
    Build({{CoverType::none, false}, {CoverType::partial, false}}, {}, PlayerType::player);
    world.Step(1);
    EXPECT_EQ(SavingManager::CurrentCharacter(), 0);
    // The handler's start wrote this text, as the test saved nothing beforehand.
    EXPECT_EQ(SavingManager::CurrentOutfit(), "0-0-0");
    EXPECT_TRUE(Shown(handler->metas[0].relatedParts[0]));
    EXPECT_FALSE(Shown(handler->metas[1].relatedParts[0]));  // the scene had it on; start hides it
    EXPECT_TRUE(Shown(handler->outfits[0].head->relatedParts[0]));
    EXPECT_TRUE(Shown(handler->outfits[0].body->relatedParts[0]));
    EXPECT_TRUE(Shown(handler->outfits[0].legs.relatedParts[0]));
}

TEST_F(AssemblyTest, SavedOutfitPicksEachSlotFromItsOwnCostume) {
    // Eighteen outfits fill three rarity blocks of six and make index 12 wearable.
    std::vector<HeadSpec> heads(18, {CoverType::none, false});
    Build(heads, {}, PlayerType::player);
    SavingManager::CurrentCharacter(1);
    // The fields are head, body and legs. Three different numbers show up any mix-up between the
    // slots.
    SavingManager::CurrentOutfit("7-3-12");
    world.Step(1);
    EXPECT_EQ(handler->CurrentCharacter(), 1);
    EXPECT_TRUE(Shown(handler->outfits[7].head->relatedParts[0]));
    EXPECT_TRUE(Shown(handler->outfits[3].body->relatedParts[0]));
    EXPECT_TRUE(Shown(handler->outfits[12].legs.relatedParts[0]));
    // A total of three means that no piece of another outfit was left on.
    EXPECT_EQ(ShownPieces(TabType::head) + ShownPieces(TabType::body) + ShownPieces(TabType::legs), 3);
    EXPECT_FALSE(Shown(handler->metas[0].relatedParts[0]));
    // The rarity arrays hold the blocks of six in order.
    EXPECT_EQ(handler->commonOutfits[3].name, "Outfit3");
    // Blocks start at 0, 6 and 12, so rare 0 is outfit 6 and epic 5 is outfit 12 + 5 = 17.
    EXPECT_EQ(handler->rareOutfits[0].name, "Outfit6");
    EXPECT_EQ(handler->epicOutfits[5].name, "Outfit17");
}

// A saved outfit that is not three wearable indices is no outfit at all: the default one is worn,
// with one warning (the stored text stays as it is).
TEST_F(AssemblyTest, DamagedSavedOutfitOrCharacterReadsAsTheDefault) {
    // Clears what earlier tests may have logged, so that the warnings counted below do not depend
    // on test order.
    StoredValue::ForgetLogged();
    eng::LogCapture log;
    std::vector<HeadSpec> heads(18, {CoverType::none, false});
    Build(heads, {}, PlayerType::player);
    // Damaged in two ways: there are two fields instead of three, and the second is no number.
    SavingManager::CurrentOutfit("4-x");
    SavingManager::CurrentCharacter(-5);
    world.Step(1);
    EXPECT_EQ(handler->currentHead, 0);
    EXPECT_EQ(handler->currentBody, 0);
    EXPECT_EQ(handler->currentLegs, 0);
    EXPECT_EQ(handler->CurrentCharacter(), 0);
    // One warning for the outfit and one for the character.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 2);
    EXPECT_EQ(SavingManager::CurrentOutfit(), "4-x");
}

TEST_F(AssemblyTest, ChooseCharacterByNameAndUnknownNames) {
    Build({{CoverType::none, false}}, {}, PlayerType::aI);
    world.Step(1);
    int requests = 0;
    // Declared after requests, so the token is destroyed before the counter its callback refers
    // to.
    const auto token = CharacterHandler::setCharacterRequested.Subscribe([&] { ++requests; });
    handler->ChooseCharacter("Pip");
    EXPECT_EQ(handler->CurrentCharacter(), 1);
    EXPECT_TRUE(Shown(handler->metas[1].relatedParts[0]));
    EXPECT_FALSE(Shown(handler->metas[0].relatedParts[0]));
    // An unknown name leaves the index at 1 but still switches the parts of both characters off.
    handler->ChooseCharacter("Nobody");
    EXPECT_EQ(handler->CurrentCharacter(), 1);  // keeps its last value
    EXPECT_FALSE(Shown(handler->metas[0].relatedParts[0]));
    EXPECT_FALSE(Shown(handler->metas[1].relatedParts[0]));
    // The unknown name raised the event too.
    EXPECT_EQ(requests, 2);
}

TEST_F(AssemblyTest, AddOutfitAppendsOrReplacesPartsKeepingFlags) {
    Build({{CoverType::all, true}}, {true}, PlayerType::aI);
    OutfitMeta replacement;
    HeadMeta head;
    head.relatedParts = {&Part("NewHead", handler->gameObject())};
    // Differs from the full cover of the existing outfit, so the checks below can tell whose flags
    // were kept.
    head.coverType = CoverType::none;
    replacement.head = head;
    replacement.legs.relatedParts = {&Part("NewLegs", handler->gameObject())};
    // Index 0 is already taken, so this replaces parts: the new head and legs come in while the
    // old cover and face flags stay.
    handler->AddOutfit(replacement, 0);
    ASSERT_EQ(handler->TotalOutfits(), 1);
    EXPECT_EQ(handler->outfits[0].head->relatedParts[0]->name, "NewHead");
    EXPECT_EQ(handler->outfits[0].head->coverType, CoverType::all);
    EXPECT_TRUE(handler->outfits[0].head->turnFaceOff);
    EXPECT_EQ(handler->outfits[0].body->relatedParts[0]->name, "Body0");  // no body given: kept
    EXPECT_TRUE(handler->outfits[0].body->turnOffNeck);
    EXPECT_EQ(handler->outfits[0].legs.relatedParts[0]->name, "NewLegs");
    // Index 1 equals the count, so the outfit is appended, and with no old entry to keep flags
    // from it brings its own cover type.
    handler->AddOutfit(replacement, 1);
    ASSERT_EQ(handler->TotalOutfits(), 2);
    EXPECT_EQ(handler->outfits[1].head->coverType, CoverType::none);
}

TEST_F(AssemblyTest, AnOutfitIndexOutsideTheListIsRefusedWithoutChange) {
    eng::LogCapture log;
    Build({{CoverType::none, false}}, {}, PlayerType::aI);
    world.Step(1);
    // With one outfit, 0 is the sole valid index. The request must leave the worn legs both
    // recorded and shown.
    handler->ChooseOutfit(18, TabType::legs);
    EXPECT_EQ(handler->currentLegs, 0);
    EXPECT_TRUE(Shown(handler->outfits[0].legs.relatedParts[0]));
    // The capture began before Build, so this also proves that start logged no warning.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

}  // namespace
}  // namespace game
