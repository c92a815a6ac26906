// The real character model: every costume piece builds on the right bones, rarities read from
// their finishes, re-dressing swaps parts without making objects, idle life, and the portrait
// atlas's bookkeeping (headless: cells hold their backdrop only).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/characters/BaseCharacterCatalog.h"
#include "game/characters/CharacterHandler.h"
#include "game/characters/CharacterIdle.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/CharacterRig.h"
#include "game/characters/CostumeCatalog.h"
#include "game/characters/CostumeSparkle.h"
#include "game/characters/PortraitMaker.h"
#include "game/characters/PortraitStudio.h"
#include "game/profile/SavingManager.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

using eng::GameObject;
using eng::Transform;
using B = CharacterBone;

// Counts the object itself plus its whole subtree, without looking at whether an object is
// switched on, so changing costume by toggling parts leaves the number as it was.
int CountObjects(const GameObject& go) {
    int n = 1;
    for (const auto& child : go.children()) n += CountObjects(*child);
    return n;
}

// Head and body are reached through a pointer that must be set, while legs sit in the outfit by
// value. The returned reference points into the outfit's data, so it must not outlive it.
const Meta& Piece(const OutfitMeta& outfit, TabType slot) {
    if (slot == TabType::head) return *outfit.head;
    if (slot == TabType::body) return *outfit.body;
    return outfit.legs;
}

class ModelTest : public ::testing::Test {
protected:
    // Preferences go to memory before a test body builds a character, so a handler that saves its
    // outfit does not touch stored settings.
    void SetUp() override { eng::Prefs::UseMemory(); }
    eng::LogCapture log;
    eng::test::TestWorld world;
};

TEST_F(ModelTest, SkeletonHasElevenSeparateBonesUnderTheRoot) {
    CharacterHandler& h = CharacterModel::Build("Contestant", nullptr);
    const CharacterRig* rig = h.GetComponent<CharacterRig>();
    ASSERT_NE(rig, nullptr);
    // A set drops duplicates, so its final size equals the bone count only if no two slots of the
    // rig share a transform.
    std::set<const Transform*> bones;
    for (size_t i = 0; i < kRagdollBoneCount; ++i) {
        const Transform* bone = rig->bones[i].get();
        ASSERT_NE(bone, nullptr) << CharacterBoneName(B(i));
        EXPECT_EQ(bone->gameObject().name, CharacterBoneName(B(i)));
        EXPECT_EQ(&bone->root(), &h.transform());
        EXPECT_TRUE(bone->IsChildOf(*rig->bone(B::Hips)));
        bones.insert(bone);
    }
    EXPECT_EQ(bones.size(), kRagdollBoneCount);
    EXPECT_EQ(h.transform().parent(), nullptr);  // contestants are root objects
    // Limbs hang from the trunk: arms from the spine, legs from the hips, forearms from arms.
    EXPECT_EQ(rig->bone(B::UpperArmL)->parent(), rig->bone(B::Spine));
    EXPECT_EQ(rig->bone(B::LowerLegR)->parent(), rig->bone(B::UpperLegR));
    EXPECT_EQ(rig->bone(B::UpperLegL)->parent(), rig->bone(B::Hips));
    EXPECT_EQ(h.metas.size(), BaseCharacterCatalog::All().size());
    EXPECT_GE(h.metas.size(), 4u);
}

TEST_F(ModelTest, EveryCostumePieceBuildsSwitchedOffOnItsSlotsBones) {
    CharacterHandler& h = CharacterModel::Build("Contestant", nullptr);
    const CharacterRig& rig = *h.GetComponent<CharacterRig>();
    // A fatal check, because the loops below index outfits 0 to 17 directly.
    ASSERT_EQ(h.TotalOutfits(), 18);
    const Transform& head = *rig.bone(B::Head);
    const Transform& spine = *rig.bone(B::Spine);
    const Transform& hips = *rig.bone(B::Hips);
    for (TabType slot : {TabType::head, TabType::body, TabType::legs}) {
        for (int i = 0; i < 18; ++i) {
            SCOPED_TRACE(std::string(TabTypeName(slot)) + " " + std::to_string(i));
            const Meta& piece = Piece(h.outfits[size_t(i)], slot);
            // The catalog decides what must exist: a piece with no shapes must have no parts, and
            // a piece with shapes must have some.
            const bool empty = CostumeCatalog::Pieces(slot)[size_t(i)].shapes.empty();
            EXPECT_EQ(piece.HasParts(), !empty);
            if (empty) {
                EXPECT_TRUE(slot == TabType::head && i == 0);  // only the bare head is empty
            }
            for (const auto& part : piece.relatedParts) {
                ASSERT_TRUE(part);
                EXPECT_FALSE(part->activeSelf());
                // The part has just been found switched off, so the search has to be told to
                // include inactive objects.
                EXPECT_FALSE(part->GetComponentsInChildren<eng::MeshRenderer>(true).empty());
                const Transform& t = part->transform();
                // Being a child counts at any depth, and the bones nest: the spine lies under the
                // hips. A shirt part would therefore pass a plain hips test, which is why legs
                // also rule out the spine and bodies rule out the head.
                switch (slot) {
                    case TabType::head: EXPECT_TRUE(t.IsChildOf(head)); break;
                    case TabType::body: EXPECT_TRUE(t.IsChildOf(spine) && !t.IsChildOf(head)); break;
                    case TabType::legs: EXPECT_TRUE(t.IsChildOf(hips) && !t.IsChildOf(spine)); break;
                }
            }
        }
    }
}

// A player should tell the rarity from across the room: commons are plain matte colours, rares
// carry a pattern or several colours, epics shine (gloss, metal, glow or glass) and twinkle.
TEST_F(ModelTest, RarityShowsInTheFinishes) {
    auto shines = [](Finish f) { return f == Finish::Glossy || f == Finish::Metal || f == Finish::Glow || f == Finish::Glass; };
    auto patterned = [](Finish f) { return f == Finish::Stripes || f == Finish::Dots || f == Finish::Checks; };
    for (TabType slot : {TabType::head, TabType::body, TabType::legs}) {
        const auto& pieces = CostumeCatalog::Pieces(slot);
        for (int i = 0; i < 18; ++i) {
            SCOPED_TRACE(std::string(TabTypeName(slot)) + " " + std::to_string(i) + " " + pieces[size_t(i)].name);
            const CostumePiece& p = pieces[size_t(i)];
            EXPECT_FALSE(p.name.empty());
            bool anyShine = false, anyPattern = false;
            // Each colour is packed into one integer so the set can count distinct ones. Channels
            // are scaled to 0-255 and cut to whole numbers: red 1.0, green 0.5, blue 0 gives 255,
            // 127, 0, or 0xFF7F00.
            std::set<uint32_t> colours;
            for (const auto& s : p.shapes) {
                anyShine = anyShine || shines(s.paint.finish);
                anyPattern = anyPattern || patterned(s.paint.finish);
                colours.insert(uint32_t(s.paint.color.r * 255) << 16 | uint32_t(s.paint.color.g * 255) << 8 |
                               uint32_t(s.paint.color.b * 255));
            }
            // A piece without shapes leaves both flags false and the colour set empty, so it can
            // pass only as a common.
            switch (CostumeCatalog::RarityOf(i)) {
                case Rarity::common:
                    EXPECT_FALSE(anyShine);
                    EXPECT_FALSE(anyPattern);
                    EXPECT_FALSE(p.sparkle);
                    break;
                case Rarity::rare:
                    EXPECT_FALSE(anyShine);
                    // A rare in one plain colour fails, but one colour with stripes passes, and so
                    // do two plain colours. Sparkle is not checked for rares.
                    EXPECT_TRUE(anyPattern || colours.size() >= 2);
                    break;
                case Rarity::epic:
                    EXPECT_TRUE(anyShine);
                    EXPECT_TRUE(p.sparkle);
                    break;
            }
        }
    }
    // The twinkles are built on the model.
    CharacterHandler& h = CharacterModel::Build("Contestant", nullptr);
    EXPECT_NE(h.outfits[12].head->relatedParts[0]->GetComponent<CostumeSparkle>(), nullptr);
}

TEST_F(ModelTest, HelmetsCoveringAllHairAlsoHideTheEarsAndClosedOnesTheFace) {
    CharacterHandler& h = CharacterModel::Build("Contestant", nullptr, {PlayerType::aI});
    for (int c = 0; c < int(h.metas.size()); ++c) {
        SCOPED_TRACE(c);
        // Costume values run head, body, legs, character, so this changes the head and the base
        // character and leaves body and legs at 0.
        h.WearCostume({14, 0, 0, c});  // the knight helmet: all hair, face off
        for (const auto& part : h.metas[size_t(c)].coverAllHair) EXPECT_FALSE(part->activeSelf());
        EXPECT_FALSE(h.metas[size_t(c)].face->activeSelf());
        h.WearCostume({1, 0, 0, c});  // a cap: the crown hair goes, the rest stays
        // The cap follows the helmet on the same model, so this also proves that hair and face
        // hidden by one head piece come back with the next. Only parts listed in both hair groups
        // may stay off.
        for (const auto& part : h.metas[size_t(c)].coverAllHair) {
            const auto& partial = h.metas[size_t(c)].coverPartialHair;
            const bool covered = std::find(partial.begin(), partial.end(), part) != partial.end();
            EXPECT_EQ(part->activeSelf(), !covered);
        }
        EXPECT_TRUE(h.metas[size_t(c)].face->activeSelf());
    }
}

TEST_F(ModelTest, RedressingSwapsPartsWithoutMakingOrLeakingObjects) {
    CharacterHandler& h = CharacterModel::Build("Contestant", nullptr, {PlayerType::aI});
    h.SetAICharacterCostume({0, 0, 0, 0});
    world.Step(2);
    // The baseline is taken after the first costume is on and two steps have run, so objects made
    // during start-up are part of it and do not look like a leak later.
    const int objects = CountObjects(h.gameObject());
    // Checks both directions: for head 12, the parts of head 12 must be on and those of the other
    // 17 heads off. The same goes for bodies, legs and base characters, so a piece left on from
    // the previous look fails here.
    auto worn = [&](const OutFitAndCharacterIDs& ids) {
        // Exactly the worn pieces and character are on.
        for (int i = 0; i < 18; ++i)
            for (TabType slot : {TabType::head, TabType::body, TabType::legs}) {
                const int wornIndex = slot == TabType::head ? ids.head : slot == TabType::body ? ids.body : ids.legs;
                for (const auto& part : Piece(h.outfits[size_t(i)], slot).relatedParts)
                    EXPECT_EQ(part->activeSelf(), i == wornIndex) << TabTypeName(slot) << " " << i;
            }
        for (int c = 0; c < int(h.metas.size()); ++c)
            for (const auto& part : h.metas[size_t(c)].relatedParts) EXPECT_EQ(part->activeSelf(), c == ids.characterID) << c;
    };
    // Each look changes the base character as well. The third returns to the bare head, which has
    // no parts, so there the check demands that the parts of the other heads are off.
    const OutFitAndCharacterIDs looks[] = {{12, 7, 3, 2}, {7, 17, 16, 3}, {0, 0, 0, 1}, {17, 12, 6, 0}};
    for (const auto& ids : looks) {
        h.WearCostume(ids);
        world.Step(2);
        worn(ids);
        EXPECT_EQ(h.CurrentCostume(), ids);
        EXPECT_EQ(CountObjects(h.gameObject()), objects);
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Warning) + log.Count(eng::LogLevel::Error), 0);
}

TEST_F(ModelTest, EachBaseCharacterFitsTheTorsoToItsBuild) {
    CharacterHandler& h = CharacterModel::Build("Contestant", nullptr, {PlayerType::aI});
    const CharacterRig& rig = *h.GetComponent<CharacterRig>();
    std::set<float> widths;
    for (int c = 0; c < int(h.metas.size()); ++c) {
        h.WearCostume({0, 0, 0, c});
        // The comparison is exact and runs on one model through each character in turn, so the
        // torso scale must be replaced on each change. Multiplying it onto the previous one would
        // fail from the second character on, unless the first scale was 1.
        EXPECT_EQ(rig.bone(B::Torso)->localScale(), BaseCharacterCatalog::All()[size_t(c)].torsoScale);
        // Two after each change means the eye list is renewed with the character and does not
        // grow.
        EXPECT_EQ(rig.eyes().size(), 2u);
        widths.insert(rig.bone(B::Torso)->localScale().x);
    }
    EXPECT_GE(widths.size(), 3u);  // builds differ
}

TEST_F(ModelTest, IdleBreathesTwoPercentEveryTwoSecondsAndBlinks) {
    CharacterHandler& h = CharacterModel::Build("Contestant", nullptr, {PlayerType::aI});
    const CharacterRig& rig = *h.GetComponent<CharacterRig>();
    auto& idle = *h.GetComponent<CharacterIdle>();
    world.Step(1);
    float lo = 1.0f, hi = 1.0f, closed = 1.0f;
    std::vector<float> samples;
    // The loop takes 360 steps. With 120 steps to two seconds that is six seconds, or three full
    // breaths, which also leaves time for a blink.
    for (int i = 0; i < 6 * 60; ++i) {
        world.Step(1);
        const float s = rig.breath->localScale().y;
        lo = std::min(lo, s);
        hi = std::max(hi, s);
        // These samples come from the idle component, while lo and hi read the scale that reaches
        // the rig, so both ends of the path are covered. The later comparison starts at 0, 37, 74
        // and so on up to 222, which hits different points of the breath.
        samples.push_back(idle.breath());
        closed = std::min(closed, rig.eyes()[0]->localScale().y);
    }
    // The allowance of 0.002 is there because a step need not land exactly on the peak.
    EXPECT_NEAR(hi, 1.02f, 0.002f);
    EXPECT_NEAR(lo, 0.98f, 0.002f);
    // Two seconds apart the breath is at the same point.
    for (size_t i = 0; i + 120 < samples.size(); i += 37) EXPECT_NEAR(samples[i], samples[i + 120], 0.02f);
    EXPECT_LT(closed, 0.3f);  // a blink happened
    // Switching off has to write the resting scale back, since the last step may have left the
    // chest anywhere between 0.98 and 1.02.
    h.gameObject().SetActive(false);
    EXPECT_EQ(rig.breath->localScale(), glm::vec3(1.0f));  // left at rest
}

TEST_F(ModelTest, PrefabAndPlaceMakeRootContestants) {
    eng::Prefab prefab = CharacterModel::Prefab("AI 1", PlayerType::aI);
    GameObject& a = eng::Instantiate(prefab, {2, 0, 0}, glm::quat(1, 0, 0, 0));
    CharacterHandler& b = CharacterModel::Place("Player", {-2, 0, 0}, glm::quat(1, 0, 0, 0), PlayerType::player);
    ASSERT_NE(a.GetComponent<CharacterHandler>(), nullptr);
    EXPECT_EQ(a.GetComponent<CharacterHandler>()->GetPlayerType(), PlayerType::aI);
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().position(), glm::vec3(-2, 0, 0));
    // The costume is set before the first step, and the part is checked only after it, so the
    // handler must still be wearing these indices once it has started.
    a.GetComponent<CharacterHandler>()->SetAICharacterCostume({6, 13, 2, 1});
    world.Step(1);
    EXPECT_TRUE(a.GetComponent<CharacterHandler>()->outfits[6].head->relatedParts[0]->activeSelf());
    // An AI's costume must not reach the save: had this one been written, the text would start
    // with its head 6 instead of 0.
    EXPECT_EQ(SavingManager::CurrentOutfit(), "0-0-0");  // the player's handler wrote the defaults
    EXPECT_TRUE(b.outfits[0].body->relatedParts[0]->activeSelf());
}

TEST_F(ModelTest, AtlasHoldsOneCellPerRequestAndGrowsPages) {
    PortraitStudio& studio = PortraitStudio::Get();
    const glm::vec4 purple(138 / 255.0f, 80 / 255.0f, 1.0f, 1.0f), orange(1.0f, 0.62f, 0.11f, 1.0f);
    // Cells are numbered in order of first request. Head, body, character and backdrop colour
    // together identify a portrait, so changing the character or the colour gives a new number.
    EXPECT_EQ(studio.Request({12, 3, 0, 1}, purple), 0);
    EXPECT_EQ(studio.Request({12, 3, 0, 2}, purple), 1);
    EXPECT_EQ(studio.Request({12, 3, 0, 1}, orange), 2);
    EXPECT_EQ(studio.Request({12, 3, 9, 1}, purple), 0);  // legs never show: the same portrait
    EXPECT_EQ(studio.cellCount(), 3);
    std::vector<std::shared_ptr<eng::UiSprite>> shown;  // pictures on screen: their cells are kept
    // The index is spread over head and body to make 70 different looks: 17 gives head 17 with
    // body 0, 18 gives head 0 with body 1. Character 0 keeps them apart from the three cells
    // above, hence 73 in total.
    for (int i = 0; i < 70; ++i) shown.push_back(studio.Portrait({i % 18, (i / 18) % 18, 0, 0}, orange));
    EXPECT_EQ(studio.cellCount(), 73);
    constexpr int kPerPage = PortraitStudio::kColumns * PortraitStudio::kRows;
    // Adding one less than a page before dividing rounds up, so a partly filled last page counts
    // as a page.
    EXPECT_EQ(studio.pageCount(), (73 + kPerPage - 1) / kPerPage);
    // Sprites are distinct cells of 256 px on their pages.
    std::set<std::tuple<const void*, float, float>> rects;
    // The texture is part of the key because cells on different pages may have the same position.
    // Two cells sharing one rectangle would make the set smaller than the cell count.
    for (int i = 0; i < studio.cellCount(); ++i) {
        auto s = studio.Sprite(i);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->rect.width, 256.0f);
        rects.insert({s->texture.get(), s->rect.x, s->rect.y});
    }
    EXPECT_EQ(int(rects.size()), studio.cellCount());
    EXPECT_EQ(studio.Sprite(-1), nullptr);
    // Valid indices end at 72, so this is the first one past the end.
    EXPECT_EQ(studio.Sprite(73), nullptr);
    // Headless: baking leaves the backdrop (the contestant's colour in the middle, clear corners).
    world.Step(1);
    EXPECT_EQ(studio.pendingCount(), 0);
    // Cell 2 is the third request, the one with the orange backdrop. Red above blue tells it from
    // the purple cells, where blue is higher.
    const eng::Image cell = studio.CellImage(2);
    EXPECT_EQ(cell.At(2, 2).a, 0);
    const glm::u8vec4 mid = cell.At(128, 200);
    EXPECT_GT(mid.r, mid.b);  // orange
    EXPECT_EQ(mid.a, 255);
}

TEST_F(ModelTest, AFullAtlasReusesCellsNobodyShowsInsteadOfGrowing) {
    PortraitStudio& studio = PortraitStudio::Get();
    constexpr int kPerPage = PortraitStudio::kColumns * PortraitStudio::kRows;
    const glm::vec4 teal(0.12f, 0.71f, 0.66f, 1.0f), pink(1.0f, 0.36f, 0.56f, 1.0f);
    std::vector<std::shared_ptr<eng::UiSprite>> shown;
    // Fills exactly one page, and the kept pointers mark each cell as in use.
    for (int i = 0; i < kPerPage; ++i) shown.push_back(studio.Portrait({i, 0, 0, 1}, teal));
    // Bakes the whole page now, so the pending count further down includes only cells requested
    // afterwards.
    world.Step(1);
    static_assert(kPerPage > 6);
    shown[2].reset();  // two pictures leave the screen, the older request first
    shown[6].reset();
    // Request returns an index and gives the caller no sprite to hold, so cell 6 stays free for
    // reuse while its last use becomes newer than that of cell 2.
    studio.Request({6, 0, 0, 1}, teal);  // asked for again since: the most recent of the two

    // A long session's new opponents: each takes an unused cell, the least recently asked for first.
    EXPECT_EQ(studio.Request({3, 3, 0, 2}, pink), 2);
    EXPECT_EQ(studio.Request({4, 4, 0, 2}, pink), 6);
    EXPECT_EQ(studio.pageCount(), 1);
    EXPECT_EQ(studio.recycledCount(), 2);
    // No sprite is held for cells 2 and 6 after their reuse, but no step has run since either.
    // Cells just handed out must therefore count as taken, or this request would overwrite one of
    // them.
    EXPECT_EQ(studio.Request({6, 0, 0, 1}, teal), kPerPage);  // its cell went: a new page, since every cell shows
    EXPECT_EQ(studio.pageCount(), 2);
    // A kept picture is the same cell, a reused one holds its new backdrop and is baked again.
    EXPECT_EQ(studio.Request({0, 0, 0, 1}, teal), 0);
    // The three are the reused cells 2 and 6 and the first cell of the new page. Asking again for
    // cell 0 adds nothing, as its picture is already baked.
    EXPECT_EQ(studio.pendingCount(), 3);
    world.Step(1);
    const glm::u8vec4 mid = studio.CellImage(2).At(128, 200);
    // Pink has red 1.0 over green 0.36 and teal has red 0.12 under green 0.71, so the comparison
    // flips if the old backdrop is still there.
    EXPECT_GT(mid.r, mid.g);  // pink, not the teal it held
    EXPECT_EQ(studio.Sprite(2), studio.Portrait({3, 3, 0, 2}, pink));
}

TEST_F(ModelTest, PortraitMakerShowsTheStudioSpriteAndShrinksHudPortraitsForLargeHeads) {
    // Heads 12, 7 and 17 shrink in the HUD and head 6 does not. Head 12 appears again as a Result
    // portrait to show that the shrinking depends on the type too.
    const struct {
        PortraitTypes type;
        int head;
        float scale;
    } cases[] = {{PortraitTypes::HUD, 12, 0.8f}, {PortraitTypes::HUD, 7, 0.8f}, {PortraitTypes::HUD, 6, 1.0f},
                 {PortraitTypes::Result, 12, 1.0f}, {PortraitTypes::HUD, 17, 0.8f}};
    for (const auto& c : cases) {
        GameObject& go = GameObject::Create("Portrait");
        eng::RectTransform::Of(go);
        go.AddComponent<eng::UiImage>();
        auto& maker = go.AddComponent<PortraitMaker>();
        // The type has to be set before SetProperties, which picks the scale from it.
        maker.portraitTypes = c.type;
        // The odd depth of 3 shows that shrinking changes width and height alone: a HUD portrait
        // with head 12 ends at 0.8, 0.8, 3.
        go.transform().SetLocalScale({1.0f, 1.0f, 3.0f});
        // The order here is character, head, body, unlike the costume struct. Character 2 and body
        // 4 therefore appear below as {head, 4, 0, 2}.
        maker.SetProperties(2, c.head, 4);
        EXPECT_EQ(go.transform().localScale(), glm::vec3(c.scale, c.scale, 3.0f)) << c.head;
        ASSERT_TRUE(go.GetComponent<eng::UiImage>()->sprite);
        // Both sides must be the same sprite object. The maker's own backdrop colour is passed
        // because a different colour would select another cell.
        EXPECT_EQ(go.GetComponent<eng::UiImage>()->sprite, PortraitStudio::Get().Portrait({c.head, 4, 0, 2}, maker.backdropColor));
    }
}

}  // namespace
}  // namespace game
