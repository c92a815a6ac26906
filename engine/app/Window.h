#pragma once
// The app's window and its OpenGL ES 3.0 context (SDL2), or an offscreen surface when headless.
// While open it is the graphics device (GraphicsDevice::available) and keeps Screen up to date.
// Events: window events (resize, focus, minimise, quit) are handled here; input events are
// translated and handed to the engine's Input through a source this window adds to it.
#include <memory>
#include <string>

#include "engine/app/WindowOptions.h"

namespace eng {

class Engine;
class Input;
struct WindowEventQueue;

class Window {
public:
    // Opens the window; null (and the reason in *error) when SDL or GL cannot start.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles every pending SDL event. Focus loss and minimising pause the engine
    // (Engine::SetApplicationPaused), regaining focus resumes it. Returns false once the user
    // closed the window (or the system asked to quit).
    bool PumpEvents(Engine& engine);
    // Adds this window's input source to the Input (PumpEvents does it for the engine's Input;
    // a second call while the first source lives does nothing).
    void AttachInput(Input& input);
    // Shows the frame drawn since the last swap.
    void Swap();

    bool headless() const { return options_.headless; }
    int drawableWidth() const { return drawableWidth_; }    // pixels
    int drawableHeight() const { return drawableHeight_; }  // pixels
    int samples() const { return samples_; }                // multisampling actually in use
    bool quitRequested() const { return quit_; }

private:
    explicit Window(const WindowOptions& options);
    void RefreshScreen();

    WindowOptions options_;
    void* window_ = nullptr;   // SDL_Window*
    void* context_ = nullptr;  // SDL_GLContext
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    int samples_ = 0;
    bool quit_ = false;
    bool focused_ = true, minimized_ = false, paused_ = false;
    bool textInputOn_ = false;
    bool offscreen_ = false;  // the offscreen video driver: nothing is shown
    void* frameFence_ = nullptr;  // GLsync of the frame still being drawn (offscreen: at most one in flight)
    std::shared_ptr<WindowEventQueue> queue_;
};

}  // namespace eng
