#pragma once
// The window's input source: SDL input events translated into InputEvents (mouse as the primary
// pointer, fingers as pointers 0, 1, ..., keys with Escape as the back key, typed text), queued by
// Window::PumpEvents and handed to Input once per frame.
#include <memory>
#include <vector>

#include "engine/input/InputSource.h"

union SDL_Event;

namespace eng {

// Shared by the window (which fills it) and its source (owned by Input, which drains it).
struct WindowEventQueue {
    std::vector<InputEvent> events;
    bool sourceAlive = false;
    // Drawable pixels per window coordinate, and the drawable height (to flip y).
    float scaleX = 1.0f, scaleY = 1.0f;
    int drawableWidth = 0, drawableHeight = 0;
};

class WindowInputSource final : public InputSource {
public:
    explicit WindowInputSource(std::shared_ptr<WindowEventQueue> queue);
    ~WindowInputSource() override;
    void Poll(std::vector<InputEvent>& out) override;

    // Appends the InputEvents one SDL event stands for (none for events that are not input).
    static void Translate(const SDL_Event& event, const WindowEventQueue& geometry, std::vector<InputEvent>& out);

private:
    std::shared_ptr<WindowEventQueue> queue_;
};

}  // namespace eng
