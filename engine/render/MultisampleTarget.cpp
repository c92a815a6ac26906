/*
 * Gives the 3D pass an offscreen multisampled framebuffer and copies its result to the default
 * one. Begin builds or reuses the buffers and leaves them bound; Resolve blits them down and
 * leaves the default framebuffer bound. A refusal is remembered, so later frames draw directly
 * without trying again until the requested sample count or the graphics context changes.
 */
#include "engine/render/MultisampleTarget.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"

namespace eng {

MultisampleTarget::~MultisampleTarget() {
    Release();
}

void MultisampleTarget::Release() {
    // GL names mean something only in the context that made them; under a newer epoch the same
    // numbers could belong to other objects, so they are just forgotten.
    if (fbo_ && GraphicsDevice::IsCurrent(epoch_)) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    fbo_ = color_ = depth_ = 0;
    samples_ = 0;
}

bool MultisampleTarget::Begin(int width, int height) {
    if (!GraphicsDevice::available() || requestedSamples <= 1 || width <= 0 || height <= 0) return false;
    if (epoch_ != GraphicsDevice::epoch()) {
        fbo_ = color_ = depth_ = 0;  // names of an older context are gone with it
        refused_ = false;
        epoch_ = GraphicsDevice::epoch();
    }
    // A change of size alone does not retry a refusal.
    if (refused_ && asked_ == requestedSamples) return false;
    if (!fbo_ || width != width_ || height != height_ || asked_ != requestedSamples) {
        Release();
        // Stored before the checks below, so a refusal is tied to this count.
        asked_ = requestedSamples;
        // The sample and alpha queries below read the bound framebuffer, so the default one has to
        // be bound first.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint defaultSamples = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &defaultSamples);
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // With 8 asked and a limit of 4, want is 4 while asked_ stays 8, so the next frame sees no
        // change and keeps the buffers.
        const int want = std::min(requestedSamples, static_cast<int>(maxSamples));
        if (defaultSamples > 0 || want <= 1) {
            refused_ = true;  // already multisampled, or nothing to gain
            return false;
        }
        // A resolve needs the same colour format on both sides: match the default framebuffer's.
        GLint alphaBits = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                              &alphaBits);
        const GLenum colorFormat = alphaBits > 0 ? GL_RGBA8 : GL_RGB8;
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &color_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, want, colorFormat, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        // Colour and depth need the same sample count, or the framebuffer is incomplete.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, want, GL_DEPTH_COMPONENT24, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Warning("Renderer: {}x multisampling refused, drawing without it", want);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            Release();
            refused_ = true;
            return false;
        }
        width_ = width;
        height_ = height;
        samples_ = want;
    }
    // Needed on the reuse path, where nothing above has bound it.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void MultisampleTarget::Resolve() {
    if (!fbo_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // A scissor left on by a camera would clip the blit.
    glDisable(GL_SCISSOR_TEST);
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }  // earlier errors are not the resolve's
    // Resolving samples requires equal source and destination rectangles, so the stored size
    // serves for both.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        // Never leave the screen blank twice: draw directly from the next frame on.
        Log::Error("Renderer: resolving {}x multisampling failed (GL error 0x{:x}); drawing without it",
                   samples_, err);
        // Comes after the log, because Release zeroes the samples_ printed there.
        Release();
        refused_ = true;
    }
}

}  // namespace eng
