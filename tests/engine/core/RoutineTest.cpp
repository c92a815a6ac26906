// Routines: the timing of every awaitable, start-up, order, stopping, nesting and failures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "tests/support/Recorder.h"
#include "tools/scenes/TestWorld.h"

namespace eng {
namespace {

using test::CallLog;

// Routines are started on components and resumed by stepping a TestWorld. StartCoroutine runs a
// routine up to its first wait, and each Step then resumes those whose wait is over. Waiter covers
// timing: it makes a single await and records the frame in which it came back, for a table of wait
// kinds and time scales. Scripted covers order, stopping, nesting and failure by writing labels to
// the fixture's log, which MakeScripted must connect before any routine writes to it.
enum class Wait { Seconds, Realtime, Frame, EndOfFrame, Fixed, Until };

class Waiter : public Component {
public:
    Wait kind = Wait::Frame;
    float seconds = 0.5f;
    // Stays -1 until the wait is over, which doubles as the expected value for waits that never
    // end.
    int resumedAt = -1;
    Routine Run() {
        switch (kind) {
            case Wait::Seconds: co_await WaitForSeconds(seconds); break;
            case Wait::Realtime: co_await WaitForSecondsRealtime(seconds); break;
            case Wait::Frame: co_await NextFrame(); break;
            case Wait::EndOfFrame: co_await WaitForEndOfFrame(); break;
            case Wait::Fixed: co_await WaitForFixedUpdate(); break;
            case Wait::Until: {
                // As a named local the condition lives in the routine's frame, and so lasts
                // through every frame of the wait.
                auto third = [] { return Time::frameCount >= 3; };
                co_await WaitUntil(third);
                break;
            }
        }
        resumedAt = Time::frameCount;
    }
};

struct TimingCase {
    const char* name;
    Wait kind;
    float timeScale;
    int expectedFrame;  // -1: still waiting after 100 frames
    // Found by GoogleTest through the argument type, so a failure shows the case's name and not
    // its raw bytes.
    friend void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }
};

class AwaitableTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(AwaitableTiming, ResumesInTheExpectedFrame) {
    const TimingCase& c = GetParam();
    test::TestWorld world(1.0 / 16.0);  // an exact binary fraction: 0.5 s = 8 frames
    // Set after the world is built, since a new engine puts the scale back to 1.
    Time::timeScale = c.timeScale;
    auto& w = GameObject::Create("w").AddComponent<Waiter>();
    w.kind = c.kind;
    w.StartCoroutine(w.Run());  // begun before frame 1
    // Stops at the first resume; the cap of 100 frames is what ends the cases that wait for ever.
    for (int i = 0; i < 100 && w.resumedAt < 0; ++i) world.Step();
    EXPECT_EQ(w.resumedAt, c.expectedFrame);
}

// At half scale a frame adds 1/32 s, so 0.5 scaled seconds take 16 frames while realtime waits
// still take 8. Even that 1/32 s exceeds the default fixed step of 0.02 s, so a fixed wait ends in
// frame 1. At scale 0 no fixed step comes, and both that wait and the scaled one hang.
INSTANTIATE_TEST_SUITE_P(
    AllWaits, AwaitableTiming,
    ::testing::Values(TimingCase{"SecondsAtScale1", Wait::Seconds, 1.0f, 8},
                      TimingCase{"SecondsAtScaleHalf", Wait::Seconds, 0.5f, 16},
                      TimingCase{"SecondsAtScale0", Wait::Seconds, 0.0f, -1},
                      TimingCase{"RealtimeAtScale1", Wait::Realtime, 1.0f, 8},
                      TimingCase{"RealtimeAtScaleHalf", Wait::Realtime, 0.5f, 8},
                      TimingCase{"RealtimeAtScale0", Wait::Realtime, 0.0f, 8},
                      TimingCase{"FrameAtScale1", Wait::Frame, 1.0f, 1},
                      TimingCase{"FrameAtScale0", Wait::Frame, 0.0f, 1},
                      TimingCase{"EndOfFrameAtScale1", Wait::EndOfFrame, 1.0f, 1},
                      TimingCase{"EndOfFrameAtScale0", Wait::EndOfFrame, 0.0f, 1},
                      TimingCase{"FixedAtScale1", Wait::Fixed, 1.0f, 1},
                      TimingCase{"FixedAtScaleHalf", Wait::Fixed, 0.5f, 1},
                      TimingCase{"FixedAtScale0", Wait::Fixed, 0.0f, -1},
                      TimingCase{"UntilAtScale1", Wait::Until, 1.0f, 3},
                      TimingCase{"UntilAtScale0", Wait::Until, 0.0f, 3}),
    [](const auto& info) { return std::string(info.param.name); });

class Scripted : public Component {
public:
    CallLog* log = nullptr;
    int ticks = 0;
    void Note(const std::string& s) { log->push_back(s); }
    // The label is taken by value, so it is kept in the routine's frame. A reference to the
    // caller's temporary would dangle after the first wait.
    Routine Ticker(std::string label) {
        for (;;) {
            // Waiting comes first: starting a Ticker logs nothing, and its count equals the frames
            // it has lived through.
            co_await NextFrame();
            ++ticks;
            Note(label);
        }
    }
    Routine SetsThenWaits(bool* set) {
        *set = true;
        co_await NextFrame();
        Note("after");
    }
    Routine NoWait() {
        Note("ran");
        // Without an await, this co_return is what makes the function a coroutine.
        co_return;
    }
    Routine Seconds(std::string label, float s) {
        co_await WaitForSeconds(s);
        Note(label);
    }
    Routine Child() {
        Note("child:begin");
        co_await NextFrame();
        Note("child:middle");
        co_await NextFrame();
        Note("child:end");
    }
    Routine Parent() {
        Note("parent:begin");
        co_await Child();
        Note("parent:after-child");
    }
    Routine Throws() {
        // Moves the throw into a later Step, so that it meets the frame loop and not the
        // StartCoroutine call.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    // Works only when started under the name "self", as it stops itself by that name.
    Routine StopsItself() {
        Note("self:before");
        StopCoroutine("self");
        Note("self:still-running-until-the-wait");
        co_await NextFrame();
        Note("self:never");
    }
};

struct RoutineFixture : ::testing::Test {
    CallLog log;  // declared first: the world's teardown still writes to it
    test::TestWorld world;
    // Sets the log before handing the component out, because Note writes through the pointer
    // without a check.
    Scripted& MakeScripted(const char* name = "s") {
        auto& s = GameObject::Create(name).AddComponent<Scripted>();
        s.log = &log;
        return s;
    }
};

TEST_F(RoutineFixture, StartCoroutineRunsToTheFirstWaitBeforeReturning) {
    auto& s = MakeScripted();
    bool set = false;
    auto handle = s.StartCoroutine(s.SetsThenWaits(&set));
    EXPECT_TRUE(set);
    EXPECT_TRUE(handle.isRunning());
    EXPECT_TRUE(log.empty());
    auto done = s.StartCoroutine(s.NoWait());
    EXPECT_EQ(log, CallLog{"ran"});
    // A routine that never waits is over before StartCoroutine returns, so its handle is already
    // finished.
    EXPECT_FALSE(done.isRunning());
    world.Step();
    EXPECT_EQ(log, (CallLog{"ran", "after"}));
}

TEST_F(RoutineFixture, SameKindResumesInTheOrderWaitsBegan) {
    // Frames of 0.125 s make waits of 0.1 s and 0.05 s fall due together. This world is made
    // before the component because its Step has to drive the routines.
    test::TestWorld coarse(0.125);
    auto& s = MakeScripted();
    s.StartCoroutine(s.Ticker("A"));
    s.StartCoroutine(s.Ticker("B"));
    s.StartCoroutine(s.Ticker("C"));
    s.StartCoroutine(s.Seconds("long-first", 0.1f));  // both due in frame 1: began-first resumes first
    // Resuming by due time would put this one ahead of "long-first"; the expected list rules that
    // out.
    s.StartCoroutine(s.Seconds("short-second", 0.05f));
    coarse.Step();
    EXPECT_EQ(log, (CallLog{"A", "B", "C", "long-first", "short-second"}));
}

TEST_F(RoutineFixture, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    auto& a = MakeScripted("a");
    auto& b = MakeScripted("b");
    a.StartCoroutine(a.Ticker("a"));
    b.StartCoroutine(b.Ticker("b"));
    world.Step(2);
    a.gameObject().SetActive(false);
    b.SetEnabled(false);
    // Both had 2 ticks by now. a stays at 2, while b, merely disabled, goes on to 2 + 3 = 5.
    world.Step(3);
    EXPECT_EQ(a.ticks, 2);
    EXPECT_EQ(b.ticks, 5);
    a.gameObject().SetActive(true);  // a stopped routine stays stopped
    world.Step(2);
    EXPECT_EQ(a.ticks, 2);
}

TEST_F(RoutineFixture, StopCoroutineByNameStopsOnlyThatRoutine) {
    auto& s = MakeScripted();
    s.StartCoroutine(s.Ticker("x"), "x");
    s.StartCoroutine(s.Ticker("y"), "y");
    // Started without a name, so stopping "x" cannot match it; StopAllCoroutines still ends it.
    s.StartCoroutine(s.Ticker("anonymous"));
    world.Step();
    s.StopCoroutine("x");
    world.Step();
    // Three labels from the first frame and two from the second, after "x" was stopped. The size
    // of 5 checked below means the last frame added none.
    EXPECT_EQ(log, (CallLog{"x", "y", "anonymous", "y", "anonymous"}));
    s.StopAllCoroutines();
    world.Step();
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(RoutineFixture, StoppingItselfTakesEffectAtTheNextWait) {
    auto& s = MakeScripted();
    s.StartCoroutine(s.StopsItself(), "self");
    // Both expected labels were logged inside StartCoroutine; these frames only prove that the
    // wait never resumes.
    world.Step(2);
    EXPECT_EQ(log, (CallLog{"self:before", "self:still-running-until-the-wait"}));
}

TEST_F(RoutineFixture, NestedRoutineRunsAtOnceAndItsParentResumesWhenItEnds) {
    auto& s = MakeScripted();
    s.StartCoroutine(s.Parent());
    EXPECT_EQ(log, (CallLog{"parent:begin", "child:begin"}));
    // Frame 1 brings the middle. Frame 2 brings the child's end and, with no extra frame between,
    // the rest of the parent.
    world.Step(2);
    EXPECT_EQ(log, (CallLog{"parent:begin", "child:begin", "child:middle", "child:end", "parent:after-child"}));
}

TEST_F(RoutineFixture, StoppingTheParentEndsItsNestedChild) {
    auto& s = MakeScripted();
    auto h = s.StartCoroutine(s.Parent());
    // The child is the one suspended here and has no handle of its own, so stopping the parent
    // must reach down to it.
    s.StopCoroutine(h);
    world.Step(3);
    EXPECT_EQ(log, (CallLog{"parent:begin", "child:begin"}));
}

TEST_F(RoutineFixture, AThrowingRoutineLogsAndEndsAlone) {
    LogCapture capture;
    auto& s = MakeScripted();
    auto bad = s.StartCoroutine(s.Throws(), "bad");
    s.StartCoroutine(s.Ticker("good"));
    world.Step(3);
    EXPECT_FALSE(bad.isRunning());
    EXPECT_TRUE(capture.Contains("boom", LogLevel::Error));
    // The throw happens in frame 1, yet the other routine on the same component ticks in all three
    // frames.
    EXPECT_EQ(s.ticks, 3);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefused) {
    LogCapture capture;
    auto& s = MakeScripted();
    s.gameObject().SetActive(false);
    auto h = s.StartCoroutine(s.Ticker("t"));
    // A refused start still returns a handle, one that is not running, so callers can test it
    // without a special case.
    EXPECT_FALSE(h.isRunning());
    EXPECT_TRUE(capture.Contains("inactive", LogLevel::Warning));
}

TEST_F(RoutineFixture, InvokesRunOnScaledTimeAndGoOnWhileInactive) {
    auto& s = MakeScripted();
    int once = 0, repeated = 0;
    // The names serve IsInvoking and CancelInvoke; IsInvoking without a name asks about any
    // pending call.
    s.Invoke([&] { ++once; }, 0.1f, "once");
    s.InvokeRepeating([&] { ++repeated; }, 0.0f, 0.25f, "repeat");
    s.gameObject().SetActive(false);
    EXPECT_TRUE(s.IsInvoking("once"));
    world.StepSeconds(0.2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(s.IsInvoking("once"));
    // The fifth call would be due at t = 1.0, so 0.8 s leaves room for frame rounding on either
    // side of the count.
    world.StepSeconds(0.6);  // t = 0.8: calls at 0, 0.25, 0.5, 0.75
    EXPECT_EQ(repeated, 4);
    s.CancelInvoke("repeat");
    world.StepSeconds(1.0);
    EXPECT_EQ(repeated, 4);
    EXPECT_FALSE(s.IsInvoking());
    // The scaled clock now stands still, so the 0.1 s call below never falls due and once stays at
    // 1.
    Time::timeScale = 0.0f;
    s.Invoke([&] { ++once; }, 0.1f);
    world.StepSeconds(1.0);
    EXPECT_EQ(once, 1);
}

TEST_F(RoutineFixture, InvokesEndWithTheirComponent) {
    auto& s = MakeScripted();
    int calls = 0;
    s.Invoke([&] { ++calls; }, 0.5f);
    // The object goes at the end of the next frame, long before the call is due at 0.5 s, and
    // takes the pending call with it.
    Destroy(s.gameObject());
    world.StepSeconds(1.0);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace eng
