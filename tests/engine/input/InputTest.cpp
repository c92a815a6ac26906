/*
 * Feeds scripted key, pointer and text events into a real Engine and checks what the static Input
 * calls report after each frame. A test first queues its events, with NextFrame closing one
 * frame's batch, and then each engine.Frame() consumes one batch, so batches must line up with the
 * frames that are checked. Held state carries over from frame to frame, while edges, deltas and
 * text last for a single frame. One test adds a second source to fix the order in which sources
 * are read.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace eng {
namespace {

// Records, per frame, what a game component would have seen in its Update.
struct Seen {
    // The flags are not exclusive: a press and release within one frame sets all three.
    bool get = false, down = false, up = false;
};

class InputTest : public ::testing::Test {
protected:
    Engine engine;
    // Declared after engine because members are initialized in order; script in turn needs input.
    Input& input = engine.Service<Input>();
    ScriptedInputSource& script = input.scripted();

    // Each call advances the engine by one frame, so the order of calls in a test is its timeline.
    Seen FrameKey(KeyCode k) {
        engine.Frame();
        return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)};
    }
    Seen FramePointer() {
        engine.Frame();
        return {Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)};
    }
};

// Carries a label because a failed check is reported at a line in this helper, not at the
// caller's.
void ExpectSeen(const Seen& s, bool get, bool down, bool up, const char* when) {
    EXPECT_EQ(s.get, get) << when;
    EXPECT_EQ(s.down, down) << when;
    EXPECT_EQ(s.up, up) << when;
}

TEST_F(InputTest, KeyHeldAcrossFramesHasOneDownAndOneUpEdge) {
    script.Push(InputEvent::KeyDown(KeyCode::Space));
    script.NextFrame();
    script.Push(InputEvent::KeyDown(KeyCode::Space));  // key repeat while held
    script.NextFrame();
    // Two NextFrame calls in a row leave frame 3 without events; the key must stay held from state
    // alone.
    script.NextFrame();
    script.Push(InputEvent::KeyUp(KeyCode::Space));

    ExpectSeen(FrameKey(KeyCode::Space), true, true, false, "frame 1: pressed");
    ExpectSeen(FrameKey(KeyCode::Space), true, false, false, "frame 2: repeat is no new edge");
    ExpectSeen(FrameKey(KeyCode::Space), true, false, false, "frame 3: held");
    ExpectSeen(FrameKey(KeyCode::Space), false, false, true, "frame 4: released");
    ExpectSeen(FrameKey(KeyCode::Space), false, false, false, "frame 5: idle");
    EXPECT_FALSE(Input::GetKey(KeyCode::Return));
}

TEST_F(InputTest, DownAndUpInOneFrameReportBothEdges) {
    script.Push(InputEvent::KeyDown(KeyCode::Escape));
    script.Push(InputEvent::KeyUp(KeyCode::Escape));
    script.Push(InputEvent::PointerDown(0, 100, 200));
    script.Push(InputEvent::PointerUp(0, 104, 200));

    engine.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape)) << "it was held during this frame";
    EXPECT_TRUE(Input::backKeyDown());
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(104, 200));
    ASSERT_EQ(Input::touchCount(), 1);
    // The touch keeps the phase Began although it has ended, and shows its release through
    // endedThisFrame. No extra frame with Ended follows: the count below is 0.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetTouch(0).endedThisFrame);

    engine.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(104, 200)) << "last known position stays";
}

TEST_F(InputTest, TapIsDownThenUpInTheNextFrame) {
    script.Tap(540, 960);
    ExpectSeen(FramePointer(), true, true, false, "tap frame 1");
    ExpectSeen(FramePointer(), false, false, true, "tap frame 2");
    ExpectSeen(FramePointer(), false, false, false, "after the tap");
    EXPECT_EQ(script.pendingFrames(), 0u);
}

TEST_F(InputTest, DragTracksPositionDeltaAndPhases) {
    script.Push(InputEvent::PointerDown(0, 10, 10));
    script.NextFrame();
    script.Push(InputEvent::PointerMove(0, 30, 10));
    script.Push(InputEvent::PointerMove(0, 50, 15));
    script.NextFrame();
    script.NextFrame();
    script.Push(InputEvent::PointerUp(0, 60, 15));

    engine.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    engine.Frame();
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.position, glm::vec2(50, 15));
    // Both moves of the frame are merged: the last position 50, 15 less the previous frame's 10,
    // 10 gives 40, 5.
    EXPECT_EQ(t.deltaPosition, glm::vec2(40, 5));
    EXPECT_EQ(t.startPosition, glm::vec2(10, 10));
    engine.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    engine.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, SeveralFingersAndCancel) {
    // Pressed in the order 1, 0, yet the list below comes out by finger id rather than by time.
    script.Push(InputEvent::PointerDown(1, 700, 100));
    script.Push(InputEvent::PointerDown(0, 100, 100));
    script.NextFrame();
    script.Push(InputEvent::PointerCancel(1));
    engine.Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(700, 100));
    engine.Frame();
    // A canceled touch is still listed for one frame so that game code can see the phase; in the
    // next frame it is gone.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    engine.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range gives a default touch";
    EXPECT_FALSE(Input::GetMouseButton(1)) << "only the primary button exists";
}

TEST_F(InputTest, TextOfOneFrameIsJoinedAndThenCleared) {
    script.Push(InputEvent::Text("Jo"));
    script.Push(InputEvent::Text("s\xC3\xA9"));
    engine.Frame();
    EXPECT_EQ(Input::inputString(), "Jos\xC3\xA9");
    engine.Frame();
    EXPECT_EQ(Input::inputString(), "");
}

// A second source stands for the window: both are read every frame, the script last.
class OneShotSource final : public InputSource {
public:
    std::vector<InputEvent> next;
    // Appends, because out may already hold events of another source. The clear makes each event
    // arrive once; without it the key would go down again at the next poll.
    void Poll(std::vector<InputEvent>& out) override {
        for (auto& e : next) out.push_back(e);
        next.clear();
    }
};

TEST_F(InputTest, EveryAddedSourceIsReadInOrderBeforeTheScript) {
    // AddSource takes ownership and returns the base type, hence the cast. The reference is not
    // used after RemoveSource.
    auto& window = static_cast<OneShotSource&>(input.AddSource(std::make_unique<OneShotSource>()));
    window.next.push_back(InputEvent::KeyDown(KeyCode::A));
    script.Push(InputEvent::KeyUp(KeyCode::A));  // after the window's down: both edges this frame
    engine.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    input.RemoveSource(window);
    engine.Frame();
    EXPECT_FALSE(Input::anyKey());
}

// Plain TEST, without the fixture, so no Engine is made here; the static calls must answer with
// defaults instead of needing a service.
TEST(InputWithoutEngine, ReportsNothing) {
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace eng
