#include "engine/app/Window.h"

#include <SDL.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/app/WindowInputSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/MultisampleTarget.h"
#include "engine/render/Screen.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

// The page's safe area (env(safe-area-inset-*), CSS pixels) as the shell publishes it.
EM_JS(double, pg_safe_inset, (int side), {
    const f = Module["safeAreaInsets"];
    if (!f) return 0;
    const v = f()[side];
    return (typeof v === "number" && isFinite(v) && v > 0) ? v : 0;
});
#endif

namespace eng {
namespace {

constexpr int kShotWidth = 1080, kShotHeight = 1920;

// Portrait 9:16 filling 8/9 of the display's usable height (540 x 960 on a 1080-line screen).
// In the browser: the canvas's size on the page, which the page's style sheet sets.
void FitToDisplay(int& w, int& h) {
#ifdef __EMSCRIPTEN__
    double cssW = 0, cssH = 0;
    if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) == EMSCRIPTEN_RESULT_SUCCESS && cssW >= 1 && cssH >= 1) {
        w = static_cast<int>(cssW);
        h = static_cast<int>(cssH);
        return;
    }
#endif
    SDL_Rect usable{0, 0, 0, 0};
    int displayH = 1080;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0) displayH = usable.h;
    else if (SDL_DisplayMode mode; SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.h > 0) displayH = mode.h;
    h = std::max(320, displayH * 8 / 9);
    w = h * 9 / 16;
}

}  // namespace

Window::Window(const WindowOptions& options) : options_(options), queue_(std::make_shared<WindowEventQueue>()) {}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [error](std::string why) -> std::unique_ptr<Window> {
        Log::Error("Window: {}", why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (GraphicsDevice::available()) return fail("a graphics context is already open");
    // Choose the video driver explicitly: headless renders offscreen through EGL; on the desktop
    // SDL would otherwise probe Wayland first.
#ifndef __EMSCRIPTEN__
    if (options.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    else if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "x11", 0);
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("video does not start: ") + SDL_GetError());

    std::unique_ptr<Window> w(new Window(options));  // private constructor
    int width = options.width, height = options.height;
    if (width <= 0 || height <= 0) {
        if (options.headless) {
            width = kShotWidth;
            height = kShotHeight;
        } else {
            FitToDisplay(width, height);
        }
    }

    // In the browser a resizable window follows the canvas's size on the page and its pixel ratio:
    // SDL resizes the drawable to CSS size x devicePixelRatio on every resize of the page.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.headless) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* sdlWindow = nullptr;
    SDL_GLContext context = nullptr;
    // Try with multisampling first, then without.
    // [renderb] The offscreen EGL surface accepts a multisampled config but does not antialias:
    // headless asks for none and the 3D pass draws into a multisampled target instead.
#ifdef __EMSCRIPTEN__
    // In the browser too the page's canvas is drawn without multisampling: the 3D pass keeps its
    // own multisampled target, and the UI over it (most of the pixels) costs no more than needed.
    const bool ownMultisampling = true;
#else
    const bool ownMultisampling = options.headless;
#endif
    for (int samples : {ownMultisampling ? 0 : options.msaaSamples, 0}) {
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
        sdlWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, flags);
        if (sdlWindow) context = SDL_GL_CreateContext(sdlWindow);
        if (context) {
            w->samples_ = samples > 1 ? samples : 0;
            break;
        }
        if (sdlWindow) SDL_DestroyWindow(sdlWindow);
        sdlWindow = nullptr;
        if (samples <= 1) break;
    }
    if (!sdlWindow || !context) {
        std::string why = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(why);
    }
    w->window_ = sdlWindow;
    w->context_ = context;
    const char* driver = SDL_GetCurrentVideoDriver();
    w->offscreen_ = driver && std::string_view(driver) == "offscreen";
    SDL_GL_MakeCurrent(sdlWindow, context);
#ifndef __EMSCRIPTEN__
    // (In the browser the animation frame is the swap; there is no interval to set.)
    if (!options.headless) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
#endif
    GraphicsDevice::SetAvailable(true);
    // [renderb] The renderer multisamples its 3D pass itself where the default framebuffer is not.
    MultisampleTarget::requestedSamples = options.msaaSamples;
    if (ownMultisampling && options.msaaSamples > 1) w->samples_ = options.msaaSamples;
    w->RefreshScreen();
    Log::Info("Window: {} x {} {} ({}, {}x MSAA)", w->drawableWidth_, w->drawableHeight_,
              options.headless ? "offscreen" : "window", reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              w->samples_);
    return w;
}

Window::~Window() {
    if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
    GraphicsDevice::SetAvailable(false);
    if (textInputOn_) SDL_StopTextInput();
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::RefreshScreen() {
    auto* w = static_cast<SDL_Window*>(window_);
    SDL_GL_GetDrawableSize(w, &drawableWidth_, &drawableHeight_);
    SDL_GetWindowSize(w, &windowWidth_, &windowHeight_);
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
        drawableWidth_ = std::max(windowWidth_, 1);
        drawableHeight_ = std::max(windowHeight_, 1);
    }
    Screen::SetSize(drawableWidth_, drawableHeight_);
    const float scale = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.0f;
    float ddpi = 0.0f;
    if (!options_.headless && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        Screen::dpi = ddpi * scale;
    else
        Screen::dpi = options_.headless ? 160.0f : 96.0f * scale;
    queue_->scaleX = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.0f;
    queue_->scaleY = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / windowHeight_ : 1.0f;
    queue_->drawableWidth = drawableWidth_;
    queue_->drawableHeight = drawableHeight_;
#ifdef __EMSCRIPTEN__
    // Notches and rounded corners: the page's safe-area insets, in drawable pixels.
    const float top = static_cast<float>(pg_safe_inset(0)) * queue_->scaleY;
    const float right = static_cast<float>(pg_safe_inset(1)) * queue_->scaleX;
    const float bottom = static_cast<float>(pg_safe_inset(2)) * queue_->scaleY;
    const float left = static_cast<float>(pg_safe_inset(3)) * queue_->scaleX;
    const float safeW = static_cast<float>(drawableWidth_) - left - right;
    const float safeH = static_cast<float>(drawableHeight_) - top - bottom;
    if (safeW > 0 && safeH > 0) Screen::safeArea = Rect{left, bottom, safeW, safeH};
#endif
}

void Window::AttachInput(Input& input) {
    if (queue_->sourceAlive) return;
    input.AddSource(std::make_unique<WindowInputSource>(queue_));
}

bool Window::PumpEvents(Engine& engine) {
    if (Input* input = engine.FindService<Input>(); input && !queue_->sourceAlive) AttachInput(*input);
    if (Input* input = engine.FindService<Input>()) {
        const bool wanted = input->textInputWanted();
        if (wanted != textInputOn_) {
            wanted ? SDL_StartTextInput() : SDL_StopTextInput();
            textInputOn_ = wanted;
        }
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: quit_ = true; break;
            case SDL_APP_WILLENTERBACKGROUND: minimized_ = true; break;
            case SDL_APP_DIDENTERFOREGROUND: minimized_ = false; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED: RefreshScreen(); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: minimized_ = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
                    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
                    default: break;
                }
                break;
            default:
                if (queue_->sourceAlive) WindowInputSource::Translate(e, *queue_, queue_->events);
                break;
        }
    }
    // The app pauses while its window is in the background (offscreen surfaces never get there).
    const bool shouldPause = !focused_ || minimized_;
    if (shouldPause != paused_) {
        paused_ = shouldPause;
        engine.SetApplicationPaused(paused_);
    }
    // A minimised window shows nothing: do not spin through frames at full speed meanwhile.
#ifndef __EMSCRIPTEN__
    if (minimized_ && !options_.headless) SDL_Delay(50);
#endif
    return !quit_;
}

void Window::Swap() {
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    // An offscreen surface's swap presents nothing and so never hands the frame to the driver: a
    // software driver then queues frame after frame (gigabytes within a minute at full speed).
    if (!offscreen_) return;
    glFlush();
    // Nor does it ever wait for a frame to be drawn: the loop would run dozens of frames ahead of
    // the rasteriser and then stall for a third of a second when its queue is full (a frame the
    // clock counts as 0.1 s, so timed waits run long), and frame times would read as nothing. As a
    // display's swap does, wait here for the frame before this one: at most one is in flight.
    if (frameFence_) {
        auto previous = static_cast<GLsync>(frameFence_);
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(1'000'000'000));
        glDeleteSync(previous);
    }
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

}  // namespace eng
