#pragma once
// One input event, free of any windowing library: what an InputSource hands to Input.
// Pointer positions are screen pixels with the origin at the bottom-left corner and y up
// (a source reading top-left window coordinates passes height - 1 - y).
// Pointer id 0 is the primary pointer: the mouse's left button, or the first finger down;
// further fingers use ids 1, 2, ...
#include <string>

#include "engine/input/KeyCode.h"

namespace eng {

struct InputEvent {
    enum class Type { KeyDown, KeyUp, PointerDown, PointerMove, PointerUp, PointerCancel, Text };

    Type type = Type::KeyDown;
    KeyCode key = KeyCode::None;  // key events
    int pointerId = 0;            // pointer events
    float x = 0, y = 0;           // pointer events: screen pixels, bottom-left origin
    std::string text;             // Text: UTF-8 typed text (one or more characters)

    static InputEvent KeyDown(KeyCode k) { return Key(Type::KeyDown, k); }
    static InputEvent KeyUp(KeyCode k) { return Key(Type::KeyUp, k); }
    static InputEvent PointerDown(int id, float x, float y) { return Pointer(Type::PointerDown, id, x, y); }
    static InputEvent PointerMove(int id, float x, float y) { return Pointer(Type::PointerMove, id, x, y); }
    static InputEvent PointerUp(int id, float x, float y) { return Pointer(Type::PointerUp, id, x, y); }
    // The system took the pointer away (a call came in): ends it without a release.
    static InputEvent PointerCancel(int id) { return Pointer(Type::PointerCancel, id, 0, 0); }
    static InputEvent Text(std::string utf8) {
        InputEvent e;
        e.type = Type::Text;
        e.text = std::move(utf8);
        return e;
    }

private:
    static InputEvent Key(Type t, KeyCode k) {
        InputEvent e;
        e.type = t;
        e.key = k;
        return e;
    }
    static InputEvent Pointer(Type t, int id, float x, float y) {
        InputEvent e;
        e.type = t;
        e.pointerId = id;
        e.x = x;
        e.y = y;
        return e;
    }
};

}  // namespace eng
