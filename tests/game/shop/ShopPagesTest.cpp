// The shop's pages: the strip eased page by page, dragged by the finger, turned by a swipe past
// 100 pixels, and a short press choosing the outfit under the finger by row and column.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/PanelScroller.h"
#include "game/shop/OutfitSelector.h"
#include "tests/game/shop/ShopFixture.h"

namespace game::test {
namespace {

// Checks one sliding page by itself in a bare world, then the whole strip in the real shop, where
// presses and drags are fed to the event system at screen positions. Drag sends press, moves and
// release with frames between them and waits for the pages to settle; the shop then decides
// between a page turn, a tap and nothing. In the long table the worn outfit carries over from case
// to case, so the order of the cases matters.
TEST(PanelScroller, EasesLinearlyFromItsPlaceToItsTargetAndRests) {
    eng::test::TestWorld world;
    eng::GameObject& go = eng::GameObject::Create("Page");
    eng::RectTransform::Of(go).SetSizeDelta({1100, 600});
    auto& page = go.AddComponent<PanelScroller>();
    // Set before Init, which takes the width from the object's size and puts the page at index
    // times width: 1 x 1100 = 1100.
    page.panelIndex = 1;
    page.TransitionTime(0.5f);
    page.Init();
    EXPECT_FLOAT_EQ(page.width, 1100.0f);
    EXPECT_EQ(go.transform().localPosition(), glm::vec3(1100, PanelScroller::kRestY, 0));
    page.AnimatePanel(-1);  // the next page: everything moves one page left
    world.StepSeconds(0.25);
    // Half of the 0.5 s covers half of the 1100 pixels. At 60 frames a second one frame moves
    // about 37, so the tolerance allows for one frame.
    EXPECT_NEAR(go.transform().localPosition().x, 550.0f, 40.0f);
    world.StepSeconds(0.3);
    EXPECT_EQ(go.transform().localPosition(), glm::vec3(0, PanelScroller::kRestY, 0));
    EXPECT_FALSE(page.IsEasing());
    // The swipe is measured leftwards: 120 puts the page 120 pixels left of its resting place.
    page.SetSwipedValue(120.0f);
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, -120.0f);
    page.ResetCurrentPosition();
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.0f) << "eased back from where the finger left it";
    // Goes back to the place given by its index and not to where it last rested.
    page.ResetPanelInitialPosition();
    world.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, 1100.0f);
}

// A press at `from` dragged to `to` and released there (screen pixels), a few frames apart.
void Drag(ShopWorld& game, glm::vec2 from, glm::vec2 to) {
    auto& events = eng::EventSystem::current();
    events.PointerDown(from);
    game.world.Step(2);
    events.PointerMove((from + to) * 0.5f);
    game.world.Step(2);
    events.PointerMove(to);
    game.world.Step(2);
    events.PointerUp(to);
    game.world.StepSeconds(0.5);
}

// The tile's world position is used as screen pixels, with the depth dropped.
glm::vec2 TileOnScreen(OutfitsMenu& shop, int outfit) { return glm::vec2(shop.outfitButtons[outfit]->transform().position()); }

TEST(OutfitPages, SwipesTurnPagesPastAHundredPixelsAndShortPressesChooseByRowAndColumn) {
    FixedClock clock;
    ShopWorld game(0, 0, [] {
        for (int i : {1, 2, 4, 7, 10, 13, 15}) SavingManager::UnlockOutfit(TabType::head, i);
    });
    ASSERT_TRUE(game.started);
    OutfitsMenu* shop = game.Open();
    ASSERT_TRUE(shop);
    struct Case {
        const char* name;
        int startPage;
        int touched;     // the outfit under the press
        float dx;        // the finger's movement, pixels (signed)
        int page;        // the page after the release
        int worn;        // the worn head after the release
    };
    // The worn heads run 0, 0, 10, 10, 10, 15, 15, 0: where a value equals the one before it, that
    // case changed nothing.
    const Case cases[] = {
        {"a rightward swipe on the first page eases back and selects nothing", 0, 2, 150, 0, 0},
        {"a rightward move of 12 pixels is no tap", 0, 1, 12, 0, 0},
        {"a release 5 pixels right on the rare page, bottom middle, selects 10", 1, 10, 5, 1, 10},
        {"a leftward swipe on the first page turns to the next", 0, 4, -150, 1, 10},
        {"a rightward swipe on the rare page turns back", 1, 7, 150, 0, 10},
        {"a leftward swipe on the last page eases back and counts as a tap", 2, 15, -150, 2, 15},
        {"a tap on a locked outfit wears nothing", 0, 3, 0, 0, 15},
        {"a plain tap, top left", 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopScene::PressTab("Head");
        game.world.StepSeconds(0.4);
        for (int p = 0; p < c.startPage; ++p) {
            ASSERT_TRUE(game.Press("NextPageButton"));
            game.world.StepSeconds(0.4);
        }
        ASSERT_EQ(shop->currentPanel, c.startPage);
        // Starts half the movement before the tile's centre, so the finger's path is centred on
        // it: for 150 the press is 75 pixels left and the release 75 right, for 5 it stays within
        // 2.5.
        const glm::vec2 at = TileOnScreen(*shop, c.touched) + glm::vec2(-c.dx * 0.5f, 0.0f);
        Drag(game, at, at + glm::vec2(c.dx, 0.0f));
        EXPECT_EQ(shop->currentPanel, c.page);
        EXPECT_EQ(shop->CurrentHead(), c.worn);
        // The pages rest with the one on screen at the strip's centre.
        for (auto& page : shop->panels) {
            EXPECT_FALSE(page->IsEasing());
            // The page in view is at 0 and the others are whole widths away: on page 1 with a
            // width of 1100 they stand at -1100, 0 and 1100.
            EXPECT_FLOAT_EQ(page->transform().localPosition().x, page->width * static_cast<float>(page->panelIndex - c.page));
        }
    }
}

TEST(OutfitPages, StepsAcrossThePagesMoveTheButtonsAndTheDots) {
    FixedClock clock;
    ShopWorld game(0, 0);
    ASSERT_TRUE(game.started);
    OutfitsMenu* shop = game.Open();
    ASSERT_TRUE(shop);
    auto shown = [](const eng::Ref<eng::GameObject>& go) { return go && go->activeSelf(); };
    struct Step {
        const char* press;
        int page;
    };
    // The first step presses nothing and checks the state the shop opens in.
    const Step steps[] = {{nullptr, 0}, {"NextPageButton", 1}, {"NextPageButton", 2}, {"PreviousPageButton", 1}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.page);
        if (s.press) {
            ASSERT_TRUE(game.Press(s.press));
        }
        game.world.StepSeconds(0.5);
        EXPECT_EQ(shop->currentPanel, s.page);
        EXPECT_EQ(shown(shop->previousButton), s.page != 0);
        EXPECT_EQ(shown(shop->nextButton), s.page != 2);
        // The last page sells for diamonds, and the video button is hidden there.
        EXPECT_EQ(shown(shop->watchVideoButtonObj), s.page != 2);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(shown(shop->dots[k]), k == s.page);
    }
    // Done from page 1, so that the return to page 0 can be seen.
    ShopScene::PressTab("Legs");
    game.world.StepSeconds(0.5);
    EXPECT_EQ(shop->currentPanel, 0) << "a new tab starts on its common page";
    EXPECT_EQ(shop->tabType, TabType::legs);
    EXPECT_FLOAT_EQ(shop->panels[0]->transform().localPosition().x, 0.0f);
}

}  // namespace
}  // namespace game::test
