#pragma once
// An offscreen colour + depth target a camera can draw into (portraits, atlases). Its colour
// texture can be drawn by other code through its GL name. Needs a graphics context to draw or read.
#include <cstdint>
#include <memory>

#include "engine/render/Image.h"

namespace eng {

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }    // pixels
    int height() const { return height_; }  // pixels
    // GL name of the colour texture (RGBA8, bilinear, clamped); 0 before the first draw or without a context.
    uint32_t colorTexture() const;
    // What has been drawn, rows top-down; empty without a context.
    Image ReadPixels();

    // ---- Renderer side ----
    // Makes the framebuffer if needed and binds it; false without a context.
    bool Bind();
    // Binds the screen's framebuffer again.
    static void BindScreen();

private:
    int width_, height_;
    uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
    uint64_t epoch_ = 0;
};

using RenderTexturePtr = std::shared_ptr<RenderTexture>;

}  // namespace eng
