/*
 * Wraps a framebuffer with a colour texture and a depth buffer that are created on the first Bind,
 * so an object can be constructed before a graphics context exists. GL names mean something only
 * in the context that made them; epoch_ records which one that was, and each use of the names
 * checks it.
 */
#include "engine/render/RenderTexture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace eng {

// Sizes below 1 become 1, so 0 x 64 is stored and reported as 1 x 64.
RenderTexture::RenderTexture(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {}

RenderTexture::~RenderTexture() {
    // Names from an earlier context are not deleted, as the same numbers may now belong to other
    // objects.
    if (fbo_ && GraphicsDevice::IsCurrent(epoch_)) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
}

uint32_t RenderTexture::colorTexture() const { return GraphicsDevice::IsCurrent(epoch_) ? color_ : 0; }

bool RenderTexture::Bind() {
    if (!GraphicsDevice::available()) return false;
    // After a context change the old names are simply overwritten and the target starts empty
    // again, so its content must be redrawn.
    if (!fbo_ || epoch_ != GraphicsDevice::epoch()) {
        epoch_ = GraphicsDevice::epoch();
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with level 0 alone the texture would be
        // incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Render texture {} x {} is incomplete", width_, height_);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            return false;
        }
        // Start transparent, so unused atlas cells stay see-through.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        // glClear obeys the scissor box but not the viewport, so with that test off the whole
        // target is cleared.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void RenderTexture::BindScreen() {
    if (GraphicsDevice::available()) glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the screen's framebuffer bound, whichever one was bound before. A target never drawn to
// is created by Bind and reads as transparent.
Image RenderTexture::ReadPixels() {
    if (!Bind()) return Image();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    BindScreen();
    Image img(width_, height_);
    const size_t row = static_cast<size_t>(width_) * 4;
    // GL returns the bottom row first: at height 3, image row 0 is copied from GL row 2.
    for (int r = 0; r < height_; ++r)
        std::memcpy(&img.mutableData()[static_cast<size_t>(r) * row], &bottomUp[static_cast<size_t>(height_ - 1 - r) * row], row);
    return img;
}

}  // namespace eng
