#pragma once
// How the app's window opens.
#include <string>

namespace eng {

struct WindowOptions {
    // Render offscreen through EGL (SDL's "offscreen" driver, Mesa llvmpipe without a GPU): no
    // window on the desktop, frames still drawn and capturable.
    bool headless = false;
    // Drawable size in pixels; 0 = headless 1080 x 1920, windowed: portrait 9:16 fitting the
    // display (540 x 960 on a 1080-line screen).
    int width = 0;
    int height = 0;
    std::string title = "Party Game";
    int msaaSamples = 4;  // 0 or 1: no multisampling; falls back to none when refused
    bool vsync = true;    // windowed only
};

}  // namespace eng
