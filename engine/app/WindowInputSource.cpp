/*
 * Turns SDL input into engine InputEvents and hands them over in batches. Translate appends to the
 * caller's vector, and Poll later empties the shared queue in arrival order. The constructor and
 * destructor keep sourceAlive in that queue, which tells the window whether to queue input or
 * attach a new source. Positions are converted during translation, so the queue's scale and
 * drawable size must already be current by then.
 */
#include "engine/app/WindowInputSource.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace eng {
namespace {

KeyCode ToKeyCode(SDL_Keycode k) {
    // The offset relies on KeyCode keeping the letters consecutive, as SDL does: SDLK_c is 2 past
    // SDLK_a and becomes A + 2. Digits and function keys below need the same.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Escape;  // the phone's back key
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        // None makes Translate drop the key.
        default: return KeyCode::None;
    }
}

// Finger ids are 64-bit and arbitrary: map them to small pointer ids (0 first, then 1, 2, ...).
struct FingerMap {
    std::unordered_map<SDL_FingerID, int> ids;
    int Acquire(SDL_FingerID f) {
        auto it = ids.find(f);
        if (it != ids.end()) return it->second;
        // Takes the lowest free id: with 0 and 1 held, lifting 0 lets the next finger become 0
        // while the other stays 1.
        int id = 0;
        while (std::any_of(ids.begin(), ids.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
        ids.emplace(f, id);
        return id;
    }
    // Gives -1 for a finger with no recorded press, so its moves and releases are ignored.
    int Find(SDL_FingerID f) const {
        auto it = ids.find(f);
        return it == ids.end() ? -1 : it->second;
    }
    void Release(SDL_FingerID f) { ids.erase(f); }
};

// Translate is static and has no object to hold state, so finger ids persist between events in
// this one map.
FingerMap& Fingers() {
    static FingerMap map;
    return map;
}

}  // namespace

WindowInputSource::WindowInputSource(std::shared_ptr<WindowEventQueue> queue) : queue_(std::move(queue)) {
    queue_->sourceAlive = true;
    queue_->events.clear();
}

WindowInputSource::~WindowInputSource() {
    queue_->sourceAlive = false;
    queue_->events.clear();
}

void WindowInputSource::Poll(std::vector<InputEvent>& out) {
    // Appends, leaving events already in out untouched.
    out.insert(out.end(), queue_->events.begin(), queue_->events.end());
    queue_->events.clear();
}

void WindowInputSource::Translate(const SDL_Event& e, const WindowEventQueue& g, std::vector<InputEvent>& out) {
    // Window coordinates (top-left origin) -> drawable pixels, bottom-left origin.
    auto px = [&](int x) { return static_cast<float>(x) * g.scaleX; };
    // With a height of 1920 and scaleY 2, window y 0 becomes 1919, the top pixel row, and y 959
    // becomes 1.
    auto py = [&](int y) { return static_cast<float>(g.drawableHeight) - 1.0f - static_cast<float>(y) * g.scaleY; };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key yields a single KeyDown; repeated characters still arrive through
            // SDL_TEXTINPUT.
            if (e.key.repeat) return;
            KeyCode k = ToKeyCode(e.key.keysym.sym);
            if (k == KeyCode::None) return;
            out.push_back(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(k) : InputEvent::KeyUp(k));
            return;
        }
        case SDL_TEXTINPUT: out.push_back(InputEvent::Text(e.text.text)); return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report touches as mouse events; dropping those keeps a finger from
            // counting twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(0, px(e.button.x), py(e.button.y))
                                                        : InputEvent::PointerUp(0, px(e.button.x), py(e.button.y)));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            out.push_back(InputEvent::PointerMove(0, px(e.motion.x), py(e.motion.y)));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch positions are normalised 0..1 over the window.
            const float x = e.tfinger.x * static_cast<float>(g.drawableWidth);
            // Already a fraction of the window, so no scale applies: y 0.25 at height 1920 gives
            // 1440.
            const float y = static_cast<float>(g.drawableHeight) - e.tfinger.y * static_cast<float>(g.drawableHeight);
            if (e.type == SDL_FINGERDOWN) {
                out.push_back(InputEvent::PointerDown(Fingers().Acquire(e.tfinger.fingerId), x, y));
            } else if (e.type == SDL_FINGERMOTION) {
                int id = Fingers().Find(e.tfinger.fingerId);
                if (id >= 0) out.push_back(InputEvent::PointerMove(id, x, y));
            } else {
                int id = Fingers().Find(e.tfinger.fingerId);
                if (id >= 0) out.push_back(InputEvent::PointerUp(id, x, y));
                // Release comes after the lookup, since the PointerUp still needs the id; from
                // here a new finger may reuse it.
                Fingers().Release(e.tfinger.fingerId);
            }
            return;
        }
        default: return;
    }
}

}  // namespace eng
