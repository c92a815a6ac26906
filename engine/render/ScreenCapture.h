#pragma once
// Reads back what has been drawn to the current framebuffer (before the swap). Costs 7-12 ms for a
// full 1080 x 1920 frame on llvmpipe: for screenshots and tests, never per frame.
#include "engine/render/Image.h"

namespace eng {

class ScreenCapture {
public:
    // The whole screen (Screen::width x Screen::height), rows top-down; empty without a context.
    static Image Read();
    // A region in pixels from the bottom-left corner.
    static Image Read(int x, int y, int width, int height);
};

}  // namespace eng
