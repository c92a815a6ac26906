// Pointer routing: top-most element, interactable buttons only, selection, drags, pressed look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

// Records every pointer event it gets, as "name:Event".
struct PointerRecorder : Component, IPointerDownHandler, IPointerUpHandler, IBeginDragHandler, IDragHandler,
                         IEndDragHandler {
    PointerRecorder(std::vector<std::string>& log, std::string name) : log(log), tag(std::move(name)) {}
    void OnPointerDown(PointerEventData&) override { log.push_back(tag + ":Down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back(tag + ":Up"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back(tag + ":BeginDrag"); }
    void OnDrag(PointerEventData& e) override { log.push_back(tag + ":Drag " + std::to_string(int(e.delta.x))); }
    void OnEndDrag(PointerEventData&) override { log.push_back(tag + ":EndDrag"); }
    std::vector<std::string>& log;
    std::string tag;
};

struct EventSystemTest : test::UiFixture {
    EventSystem& events = world.engine().Service<EventSystem>();
    std::vector<std::string> log;

    // A button with an image at canvas position pos (screen = pos + (540, 960) at 1080 x 1920).
    Button& MakeButton(const std::string& name, glm::vec2 pos, glm::vec2 size = {300, 120}) {
        RectTransform& rt = Element(name, size, pos);
        rt.gameObject().AddComponent<UiImage>();
        Button& b = rt.gameObject().AddComponent<Button>();
        b.onClick.AddListener([this, name] { log.push_back(name + ":Click"); });
        return b;
    }
};

TEST_F(EventSystemTest, TheTopMostElementTakesTheTapAndOnlyInteractableButtonsClick) {
    Button& back = MakeButton("back", {0, 0});
    Button& front = MakeButton("front", {100, 0});  // later sibling: drawn over `back` where they overlap
    events.Tap({540 + 100, 960});                 // overlap
    EXPECT_EQ(log, std::vector<std::string>{"front:Click"});
    log.clear();
    events.Tap({540 - 120, 960});  // only `back` there
    EXPECT_EQ(log, std::vector<std::string>{"back:Click"});
    log.clear();
    // Not interactable: nothing clicks, and the tap does not fall through to the button behind.
    front.interactable = false;
    events.Tap({540 + 100, 960});
    EXPECT_TRUE(log.empty());
    // A panel laid over everything blocks both; one that is not a raycast target does not.
    front.interactable = true;
    RectTransform& panel = Element("panel", {1080, 1920});
    UiImage& shade = panel.gameObject().AddComponent<UiImage>();
    events.Tap({540 + 100, 960});
    EXPECT_TRUE(log.empty());
    shade.raycastTarget = false;
    events.Tap({540 + 100, 960});
    EXPECT_EQ(log, std::vector<std::string>{"front:Click"});
    // A disabled object takes nothing.
    log.clear();
    front.gameObject().SetActive(false);
    events.Tap({540 + 100, 960});
    EXPECT_EQ(log, std::vector<std::string>{"back:Click"});
    (void)back;
}

TEST_F(EventSystemTest, TapsFromTheInputLayerReachButtons) {
    MakeButton("play", {0, 0});
    world.engine().Service<Input>().scripted().Tap(540, 960);
    world.Step(3);
    EXPECT_EQ(log, (std::vector<std::string>{"play:Click"}));
}

// The game's scenes never ask for the event system: a canvas alone must route the window's taps
// to its buttons (before, only autoplay and tests, which ask for it, could press anything).
struct CanvasOnlyTest : test::UiFixture {};
TEST_F(CanvasOnlyTest, ACanvasAloneRoutesTapsFromTheInputLayerToItsButtons) {
    RectTransform& rt = Element("play", {300, 120});
    rt.gameObject().AddComponent<UiImage>();
    int clicks = 0;
    rt.gameObject().AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    world.Step(1);
    world.engine().Service<Input>().scripted().Tap(540, 960);
    world.Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AHigherSortingOrderCanvasIsHitFirst) {
    MakeButton("low", {0, 0});
    GameObject& top = GameObject::Create("Popup");
    top.AddComponent<RectTransform>();
    top.AddComponent<Canvas>().sortingOrder = 10;
    RectTransform& rt = Element("ok", {300, 120}, {0, 0}, &top.transform());
    rt.gameObject().AddComponent<UiImage>();
    rt.gameObject().AddComponent<Button>().onClick.AddListener([this] { log.push_back("ok:Click"); });
    events.Tap({540, 960});
    EXPECT_EQ(log, std::vector<std::string>{"ok:Click"});
}

TEST_F(EventSystemTest, AClickNeedsTheReleaseOverThePressedButtonAndSelectsIt) {
    Button& play = MakeButton("play", {0, 0});
    events.PointerDown({540, 960});
    EXPECT_EQ(events.currentSelectedGameObject(), &play.gameObject());
    EXPECT_TRUE(play.isPressed());
    events.PointerUp({540, 1500});  // released away from it
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(play.isPressed());
    events.Tap({540, 960});
    EXPECT_EQ(log, std::vector<std::string>{"play:Click"});
    EXPECT_EQ(events.currentSelectedGameObject(), &play.gameObject());
    // Pressing empty space clears the selection; a non-interactable button cannot be selected.
    events.Tap({100, 100});
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    play.interactable = false;
    events.Tap({540, 960});
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, DragsGoToTheHandlerAfterTheThreshold) {
    RectTransform& strip = Element("strip", {1000, 400});
    strip.gameObject().AddComponent<UiImage>();
    strip.gameObject().AddComponent<PointerRecorder>(log, "strip");
    events.PointerDown({540, 960});
    events.PointerMove({545, 960});  // under the 10-pixel threshold
    events.PointerMove({560, 960});
    events.PointerMove({600, 960});
    events.PointerUp({600, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"strip:Down", "strip:BeginDrag", "strip:Drag 15", "strip:Drag 40",
                                              "strip:Up", "strip:EndDrag"}));
}

TEST_F(EventSystemTest, APressedButtonSinksSixUnitsAndDarkens) {
    Button& play = MakeButton("play", {0, 0});
    UiSystem& ui = world.engine().Service<UiSystem>();
    world.Step();
    const UiVertex before = ui.lastMesh().vertices[0];
    events.PointerDown({540, 960});
    world.Step();
    const UiVertex pressed = ui.lastMesh().vertices[0];
    EXPECT_NEAR(pressed.position.y - before.position.y, -6.0f, 1e-3f);
    EXPECT_EQ(pressed.color, UiMesh::PackColor(glm::vec4(0.85f, 0.85f, 0.85f, 1.0f)));
    events.PointerUp({540, 960});
    world.Step();
    EXPECT_EQ(ui.lastMesh().vertices[0].position, before.position);
    (void)play;
}

}  // namespace
}  // namespace eng
