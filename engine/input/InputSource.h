#pragma once
// Where input comes from: the window (SDL), a script (tests, bots), a replay. Input asks every
// source once per frame, in the read-input step, for the events that arrived since the last ask.
#include <vector>

#include "engine/input/InputEvent.h"

namespace eng {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends this frame's events, oldest first, to out.
    virtual void Poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace eng
