#pragma once
// The screen the game draws to: its size in pixels, the safe area and the pixel density.
// Written by the app's window (and on resize); headless runs without a window keep 1080 x 1920.
#include "engine/core/EngineDefaults.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Rect.h"

namespace eng {

struct Screen {
    static inline int width = 1080;   // drawable pixels across (portrait: the short side)
    static inline int height = 1920;  // drawable pixels down
    // The part of the screen not covered by notches or rounded corners, pixels, origin bottom-left.
    static inline Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};
    static inline float dpi = 160.0f;  // pixels per inch (desktop monitors ~96-160, phones ~400)

    // Sets the size and resets the safe area to the whole screen.
    static void SetSize(int w, int h) {
        width = w;
        height = h;
        safeArea = Rect{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    }
    // Every new Engine: an open window keeps what it set; without one, 1080 x 1920 at 160 dpi.
    static void ResetDefaults() {
        if (GraphicsDevice::available()) return;
        SetSize(1080, 1920);
        dpi = 160.0f;
    }
};
inline const bool kScreenDefaultsRegistered = EngineDefaults::Add(&Screen::ResetDefaults);

}  // namespace eng
