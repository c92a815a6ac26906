// The window: pausing on focus loss and minimising, input translation, and --screenshot.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine/app/WindowInputSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "tests/engine/render/RenderFixture.h"

namespace eng::test {
namespace {

// Keeps every call in order rather than just the last state, so a repeated pause or resume shows
// up as an extra entry.
class PauseProbe : public Component {
public:
    std::vector<bool> calls;
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
};

class RenderWindow : public RenderFixture {
protected:
    // Events go through SDL's own queue, so PumpEvents meets them just as it meets real ones.
    // SDL_PushEvent returns 1 only if the event was queued; 0 means a filter dropped it.
    void PushWindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
};

TEST_F(RenderWindow, FocusLossAndMinimisePauseTheApplication) {
    auto& probe = GameObject::Create("Probe").AddComponent<PauseProbe>();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(window_->PumpEvents(engine()));
    EXPECT_TRUE(engine().applicationPaused());
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Focus returns while the window is still minimised. The two conditions count separately, and
    // the application resumes only after both have ended.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window_->PumpEvents(engine());
    EXPECT_TRUE(engine().applicationPaused());  // still minimised
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    window_->PumpEvents(engine());
    EXPECT_FALSE(engine().applicationPaused());
    // Four window events lead to just two callbacks, because losing focus and minimising overlap
    // in a single pause.
    EXPECT_EQ(probe.calls, (std::vector<bool>{true, false}));
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(window_->PumpEvents(engine()));
    EXPECT_FALSE(window_->PumpEvents(engine()));  // closed stays closed
    // The engine lives on until TearDown and its presenter was given a raw pointer, so it is
    // detached before the window is destroyed.
    engine_->Service<Presenter>().SetWindow(nullptr);
    window_.reset();  // the next test opens a fresh surface
}

TEST_F(RenderWindow, PumpedEventsReachTheEnginesInputInTheNextFrame) {
    Input& input = engine().Service<Input>();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 30;
    down.button.y = 40;
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    ASSERT_TRUE(window_->PumpEvents(engine()));  // adds the window's source to Input on first use
    window_->AttachInput(input);                 // a second source is not added
    // Pumping only collects the events; the queries below see them once a frame has run.
    Step(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::backKeyDown());
    // The offscreen surface has one drawable pixel per window coordinate.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 30.0f);
    // SDL counts y from the top and Input from the bottom. On the 640-pixel surface, 40 becomes
    // 640 - 1 - 40 = 599.
    EXPECT_FLOAT_EQ(Input::mousePosition().y, static_cast<float>(window_->drawableHeight() - 1 - 40));
    ASSERT_TRUE(window_->PumpEvents(engine()));
    Step(1);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));  // each event is delivered once
    // No button-up event was sent, so the button still counts as held although its "down" moment
    // has passed.
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST(RenderWindowInput, SdlEventsBecomeInputEventsInScreenPixels) {
    WindowEventQueue g;
    g.scaleX = g.scaleY = 2.0f;  // a high-DPI window: 2 drawable pixels per window coordinate
    g.drawableWidth = 1080;
    g.drawableHeight = 1920;
    std::vector<InputEvent> out;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 0;  // top edge in window coordinates
    WindowInputSource::Translate(e, g, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(out[0].pointerId, 0);
    // Scaling comes before the flip: x is 100 x 2 = 200, and y = 0 becomes the topmost row, 1920 -
    // 1 - 0 = 1919.
    EXPECT_FLOAT_EQ(out[0].x, 200.0f);
    EXPECT_FLOAT_EQ(out[0].y, 1919.0f);  // bottom-left origin
    e.button.button = SDL_BUTTON_RIGHT;  // only the left button is the pointer
    WindowInputSource::Translate(e, g, out);
    // The list was not cleared after the left click, so an unchanged size proves the right button
    // added nothing.
    EXPECT_EQ(out.size(), 1u);

    struct KeyCase {
        SDL_Keycode sdl;
        KeyCode key;
    };
    // SDLK_AC_BACK is the back key of Android devices; it shares Escape's code, so game code
    // handles both as one key.
    for (KeyCase k : {KeyCase{SDLK_ESCAPE, KeyCode::Escape}, KeyCase{SDLK_AC_BACK, KeyCode::Escape},
                      KeyCase{SDLK_q, KeyCode::Q}, KeyCase{SDLK_7, KeyCode::Alpha7}, KeyCase{SDLK_LEFT, KeyCode::LeftArrow}}) {
        out.clear();
        SDL_Event key{};
        key.type = SDL_KEYUP;
        key.key.keysym.sym = k.sdl;
        WindowInputSource::Translate(key, g, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].type, InputEvent::Type::KeyUp);
        EXPECT_EQ(out[0].key, k.key);
    }
    out.clear();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds a fixed-size char array, so the copy is bounded. The accented letter takes
    // two bytes in UTF-8 and must arrive whole.
    SDL_strlcpy(text.text.text, "é!", sizeof(text.text.text));
    WindowInputSource::Translate(text, g, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "é!");
    // Fingers: the first down is pointer 0, a second finger pointer 1, in normalised window units.
    out.clear();
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // SDL's finger ids are arbitrary numbers; what counts is that they are mapped to small pointer
    // ids in order of touch.
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    WindowInputSource::Translate(f, g, out);
    f.tfinger.fingerId = 78;
    WindowInputSource::Translate(f, g, out);
    f.type = SDL_FINGERUP;
    // The first finger lifts first, and the second must keep pointer 1 instead of moving down to
    // the freed 0.
    f.tfinger.fingerId = 77;
    WindowInputSource::Translate(f, g, out);
    f.tfinger.fingerId = 78;
    WindowInputSource::Translate(f, g, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].pointerId, 0);
    EXPECT_EQ(out[1].pointerId, 1);
    EXPECT_FLOAT_EQ(out[0].x, 540.0f);
    // Finger positions are fractions of the window, so the flip is (1 - 0.25) x 1920 = 1440,
    // without the one-pixel step used for the mouse.
    EXPECT_FLOAT_EQ(out[0].y, 1440.0f);
    EXPECT_EQ(out[2].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(out[2].pointerId, 0);
    EXPECT_EQ(out[3].pointerId, 1);
}

TEST(RenderAppScreenshot, HeadlessRunWritesTheFrameAfterNFrames) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("render_app_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    AppOptions options;
    options.headless = true;
    options.frames = 3;
    options.screenshot = (dir / "shot.png").string();
    int framesSeen = 0;
    AppSetup setup;
    setup.beforeFirstScene = [&](Engine& e, const AppOptions&) {
        (void)e;
        class Counter : public Component {
        public:
            // A local class cannot use the enclosing function's local variables, so the counter's
            // address is handed over after the component is created.
            int* n = nullptr;
            void Update() override { ++*n; }
        };
        GameObject::Create("Counter").AddComponent<Counter>().n = &framesSeen;
    };
    EXPECT_EQ(App::Run(options, setup), 0);
    // The object made in the hook must outlast the loading of the first scene and be updated
    // exactly once per requested frame.
    EXPECT_EQ(framesSeen, 3);
    std::optional<Image> img = Image::LoadPng(options.screenshot);
    ASSERT_TRUE(img);
    // No size was set in the options, so this also pins the default of 1080 x 1920.
    EXPECT_EQ(img->width(), 1080);
    EXPECT_EQ(img->height(), 1920);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace eng::test
