// Element transitions and the menu base: slides, scales and fades with their exact times and end
// states, the menu's hide after its out-animation, the button pop-in and pulse, the title change.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "game/ui/menus/BackButtonMenu.h"
#include "game/ui/menus/BaseMenu.h"
#include "game/ui/menus/ButtonAnimationHandler.h"
#include "tools/scenes/TestWorld.h"

namespace game {
namespace {

// The fixed step of the test world. Waits that must pass an end time add a little more than the
// exact duration, since time only moves in whole frames.
constexpr double kFrame = 1.0 / 60.0;

// Builds a menu with two children, one to move or scale and one to colour. Nothing is animated
// until a test adds an element to one of the menu's lists, which has to happen before Enable or
// Disable starts the animation. The raw pointers refer to objects made through GameObject::Create
// and are not deleted here.
class TransitionsTest : public ::testing::Test {
protected:
    TransitionsTest() {
        world.Step(1);  // a first frame so frame time is set
        menuObject = &eng::GameObject::Create("Menu");
        menu = &menuObject->AddComponent<BaseMenu>();
        menu->deactivationTime = 0.6f;
        element = &eng::GameObject::Create("Element", &menuObject->transform());
        image = &eng::GameObject::Create("Image", &menuObject->transform()).AddComponent<eng::UiImage>();
    }

    // Slides from the left (x = -500) to the shown position (0, 120). The 0.6 s transition time
    // gives 0.3 s of travel each way, which the waits in the tests are built on.
    MoveableElement Slide(bool useCurrent = false) {
        MoveableElement e;
        e.element = &element->transform();
        e.transitionTime = 0.6f;
        e.startingValue = glm::vec3(-500, 0, 0);
        e.endingValue = glm::vec3(0, 120, 0);
        e.useCurrentPosition = useCurrent;
        return e;
    }

    eng::test::TestWorld world{kFrame};
    eng::GameObject* menuObject = nullptr;
    BaseMenu* menu = nullptr;
    eng::GameObject* element = nullptr;
    eng::UiImage* image = nullptr;
};

TEST_F(TransitionsTest, SlideInLastsHalfItsTransitionTimeAndEndsExactlyOnTheShownPosition) {
    menu->animatedElements.push_back(Slide());
    menu->Enable();
    world.StepSeconds(0.25);
    const glm::vec3 midway = element->transform().localPosition();
    EXPECT_GT(midway.x, -500.0f);
    EXPECT_LT(midway.x, 0.0f);  // still travelling
    // Brings the total to 0.3 s plus two frames, just past the end of the travel. The comparison
    // below is exact, so the last step has to write the ending value itself and not a value
    // interpolated close to it.
    world.StepSeconds(0.05 + 2 * kFrame);
    EXPECT_EQ(element->transform().localPosition(), glm::vec3(0, 120, 0));
    EXPECT_GE(menu->animatedElements[0].progress, 1.0f);
}

TEST_F(TransitionsTest, OutAnimationsEndExactlyOnTheirStartingValues) {
    menu->animatedElements.push_back(Slide());
    ColoredElement fade;
    fade.element = image;
    fade.transitionTime = 0.4f;
    fade.startingValue = glm::vec4(1, 1, 1, 0);
    fade.endingValue = glm::vec4(1, 0.5f, 0.25f, 1);
    menu->colorableElements.push_back(fade);
    menu->Enable();
    // Long enough for both the slide and the fade to finish, so the out-animations start from the
    // shown state.
    world.StepSeconds(0.5);
    EXPECT_EQ(image->color, glm::vec4(1, 0.5f, 0.25f, 1));
    menu->Disable();
    // Past the 0.3 s slide out but before the 0.6 s hide, so the values are read while the menu is
    // still active.
    world.StepSeconds(0.35);
    EXPECT_EQ(element->transform().localPosition(), glm::vec3(-500, 0, 0));
    EXPECT_EQ(image->color, glm::vec4(1, 1, 1, 0));
}

// With useCurrentPosition the element leaves from wherever it is, here x = 300, and moves towards
// the shown position. The jump to -500 comes at the end, about 0.3 s in; at 0.2 s x must still be
// above 0.
TEST_F(TransitionsTest, SlideOutFromTheCurrentPositionLandsOnStartingValueOnlyInItsLastStep) {
    menu->animatedElements.push_back(Slide(true));
    element->transform().SetLocalPosition(glm::vec3(300, 0, 0));
    menu->Disable();
    world.StepSeconds(0.2);
    const glm::vec3 p = element->transform().localPosition();
    EXPECT_GT(p.x, 0.0f);  // between where it was (300) and the shown position (0): never near -500
    world.StepSeconds(0.15);
    EXPECT_EQ(element->transform().localPosition(), glm::vec3(-500, 0, 0));
}

TEST_F(TransitionsTest, FadeInWaitsItsDelayBeforeTheColourChanges) {
    ColoredElement fade;
    fade.element = image;
    fade.inDelay = 0.2f;
    fade.transitionTime = 0.4f;
    fade.startingValue = glm::vec4(1, 1, 1, 0);
    fade.endingValue = glm::vec4(1);
    menu->colorableElements.push_back(fade);
    // A colour that is neither the start nor the end value, so the check during the delay also
    // shows that the starting value is not written early.
    image->color = glm::vec4(0.3f, 0.3f, 0.3f, 0.3f);
    menu->Enable();
    world.StepSeconds(0.2 - 2 * kFrame);
    EXPECT_EQ(image->color, glm::vec4(0.3f, 0.3f, 0.3f, 0.3f));
    // Now 0.45 s in all: the 0.2 s delay and the 0.2 s fade, half of the transition time, are both
    // over.
    world.StepSeconds(0.25 + 2 * kFrame);
    EXPECT_EQ(image->color, glm::vec4(1));
}

TEST_F(TransitionsTest, ScaleInChangesOnlyTheScale) {
    MoveableElement e;
    e.element = &element->transform();
    e.transitionTime = 0.5f;
    e.startingValue = glm::vec3(0);
    e.endingValue = glm::vec3(1);
    menu->animatedScaledElements.push_back(e);
    // An unusual position, so that a scale animation writing to the position by mistake would show
    // up in the last check.
    element->transform().SetLocalPosition(glm::vec3(12, 34, 0));
    menu->Enable();
    world.StepSeconds(0.1);
    EXPECT_GT(element->transform().localScale().x, 0.0f);
    EXPECT_LT(element->transform().localScale().x, 1.0f);
    // 0.3 s in all, past the 0.25 s that half of the 0.5 s transition time gives.
    world.StepSeconds(0.2);
    EXPECT_EQ(element->transform().localScale(), glm::vec3(1));
    EXPECT_EQ(element->transform().localPosition(), glm::vec3(12, 34, 0));
}

TEST_F(TransitionsTest, DisableHidesAfterTheWholeDeactivationTimeAndEnableCancelsThePendingHide) {
    // The method returns half of the field (0.6 s), while the hide waits for the whole field. That
    // is why the menu must still be active at 0.5 s and gone at 0.65 s.
    EXPECT_FLOAT_EQ(menu->DeactivationTime(), 0.3f);
    menu->Disable();
    world.StepSeconds(0.5);
    EXPECT_TRUE(menuObject->activeSelf());
    world.StepSeconds(0.15);
    EXPECT_FALSE(menuObject->activeSelf());

    menu->Enable();
    EXPECT_TRUE(menuObject->activeSelf());
    menu->Disable();
    world.StepSeconds(0.3);
    menu->Enable();  // reopened before the hide
    // This reaches 0.9 s after the second Disable, well past the 0.6 s at which its hide was due.
    // A pending hide that Enable left alone would have switched the menu off by now.
    world.StepSeconds(0.6);
    EXPECT_TRUE(menuObject->activeSelf());
}

TEST_F(TransitionsTest, AnInAnimationStartedDuringAnOutAnimationReplacesIt) {
    menu->animatedElements.push_back(Slide());
    menu->Enable();
    world.StepSeconds(0.4);
    menu->Disable();
    // Only a third of the way through the 0.3 s slide out. If that slide went on beside the new
    // one, the two would write the same position and the element could end at -500.
    world.StepSeconds(0.1);
    menu->Enable();
    world.StepSeconds(0.4);
    EXPECT_EQ(element->transform().localPosition(), glm::vec3(0, 120, 0));
    EXPECT_GE(menu->animatedElements[0].progress, 1.0f);
}

TEST_F(TransitionsTest, NotchRoomMovesTheParentDownOnlyOnTallScreens) {
    MoveableElement e = Slide();
    e.isEffectedByNotch = true;
    menu->animatedElements.push_back(e);
    const glm::vec3 before = menuObject->transform().localPosition();
    menu->Init();  // 1080 x 1920: no notch
    EXPECT_EQ(menuObject->transform().localPosition(), before);
    // Called directly it moves the parent by 25 units even on this screen, so the check for a tall
    // screen belongs to the Init path and not to this method.
    menu->animatedElements[0].MakeNotchRoom();
    EXPECT_FLOAT_EQ(menuObject->transform().localPosition().y, before.y - 25.0f);
}

TEST_F(TransitionsTest, APulsingButtonDisabledAndEnabledAgainPopsInButNoLongerPulses) {
    // Created inactive so that waitTime is set before the handler is first enabled; on an active
    // object the pop-in could start with the default wait.
    eng::GameObject& buttonObject = eng::GameObject::CreateInactive("Button");
    auto& handler = buttonObject.AddComponent<ButtonAnimationHandler>();
    handler.waitTime = 0.2f;
    buttonObject.SetActive(true);
    EXPECT_EQ(buttonObject.transform().localScale(), glm::vec3(0));
    world.StepSeconds(0.15);
    EXPECT_EQ(buttonObject.transform().localScale(), glm::vec3(0));  // still waiting
    world.StepSeconds(0.6);
    EXPECT_NEAR(buttonObject.transform().localScale().x, 1.0f, 1e-4f);
    world.StepSeconds(1.2);  // inside the first punch
    EXPECT_TRUE(eng::Tween::IsTweening(buttonObject.transform()));

    buttonObject.SetActive(false);
    // Deactivating clears shouldPulse, and activating again doesn't set it. The second run
    // therefore pops in from zero as before but has no punch afterwards.
    EXPECT_FALSE(handler.shouldPulse);
    buttonObject.SetActive(true);
    EXPECT_EQ(buttonObject.transform().localScale(), glm::vec3(0));
    world.StepSeconds(0.75);
    EXPECT_NEAR(buttonObject.transform().localScale().x, 1.0f, 1e-4f);
    // 2.75 s after the second activation, later than the 1.95 s at which the first run was already
    // punching.
    world.StepSeconds(2.0);
    EXPECT_FALSE(eng::Tween::IsTweening(buttonObject.transform()));
    EXPECT_EQ(buttonObject.transform().localScale(), glm::vec3(1));
}

TEST_F(TransitionsTest, DisablePulseStopsAtFullSizeAtOnce) {
    eng::GameObject& buttonObject = eng::GameObject::Create("Button");
    auto& handler = buttonObject.AddComponent<ButtonAnimationHandler>();
    world.StepSeconds(1.8);  // pulsing
    handler.DisablePulse();
    // Read with no step in between, so the scale must be reset by the call itself. The 3 s after
    // it show that no later punch starts.
    EXPECT_EQ(buttonObject.transform().localScale(), glm::vec3(1));
    world.StepSeconds(3.0);
    EXPECT_EQ(buttonObject.transform().localScale(), glm::vec3(1));
}

// Adds a title bar whose label slides in from y = 200 to 0 in 0.2 s, half of its 0.4 s transition
// time. The bar's deactivation time is 0.4 s too, so a title change while shown writes its text
// after 0.2 s.
class TitleBarTest : public TransitionsTest {
protected:
    TitleBarTest() {
        barObject = &eng::GameObject::Create("TitleBar");
        bar = &barObject->AddComponent<BackButtonMenu>();
        bar->deactivationTime = 0.4f;
        title = &eng::GameObject::Create("Title", &barObject->transform()).AddComponent<eng::Label>();
        bar->titleText = title;
        MoveableElement e;
        e.element = &title->transform();
        e.transitionTime = 0.4f;
        e.startingValue = glm::vec3(0, 200, 0);
        e.endingValue = glm::vec3(0, 0, 0);
        bar->animatedElements.push_back(e);
    }
    eng::GameObject* barObject = nullptr;
    BackButtonMenu* bar = nullptr;
    eng::Label* title = nullptr;
};

TEST_F(TitleBarTest, ChangingTheTitleWhileHiddenShowsItWithTheInAnimationOnly) {
    title->transform().SetLocalPosition(glm::vec3(0, 200, 0));
    bar->SetScreenTitle("OUTFITS");
    // Checked before any step: a hidden bar has no old title to animate out, so the text is
    // written at once.
    EXPECT_EQ(title->text, "OUTFITS");
    world.Step(1);
    EXPECT_LT(title->transform().localPosition().y, 200.0f);  // already coming in
    world.StepSeconds(0.25);
    EXPECT_EQ(title->transform().localPosition(), glm::vec3(0));
}

TEST_F(TitleBarTest, ChangingTheTitleWhileShownAnimatesOutThenWritesItHalfwayThroughTheDeactivationTime) {
    title->text = "MENU";
    // The test for the hidden bar leaves out both this call and Enable; here they put the bar in
    // its shown state before the title changes.
    bar->IsEnabled(true);
    bar->Enable();
    world.StepSeconds(0.3);
    bar->SetScreenTitle("LEADERBOARD");
    // 0.15 s is before the write at 0.2 s and the next wait, to 0.25 s, is after it.
    world.StepSeconds(0.15);
    EXPECT_EQ(title->text, "MENU");
    world.StepSeconds(0.1);
    EXPECT_EQ(title->text, "LEADERBOARD");
    world.StepSeconds(0.3);
    EXPECT_EQ(title->transform().localPosition(), glm::vec3(0));
    // 0.55 s after the change, beyond the 0.4 s deactivation time: animating the old title out
    // must not hide the bar.
    EXPECT_TRUE(barObject->activeSelf());
}

}  // namespace
}  // namespace game
