/*
 * Smooths jagged edges in a finished frame by copying the default framebuffer into a texture and
 * drawing it back through an edge filter. Apply does everything on demand: it notices a new
 * context, builds the shader once, resizes the texture and then runs the two passes. When it
 * returns false the picture on screen is left as it was drawn. A failure is remembered until the
 * context changes, so it is logged once and not every frame.
 */
#include "engine/render/PostAntiAliasing.h"

#include <GLES3/gl3.h>

#include <glm/vec2.hpp>

#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ShaderProgram.h"

namespace eng {
namespace {

// Builds one oversized triangle from the vertex number alone: 0, 1 and 2 give (-1, -1), (3, -1)
// and (-1, 3). It covers the whole screen without a vertex buffer or a diagonal seam.
const char* kVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// FXAA: where the luma range around a pixel is a visible edge, blend along the edge's direction.
const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec3 m = texture(uScene, uv).rgb;
    float lNW = Luma(texture(uScene, uv + vec2(-1.0, -1.0) * uTexel).rgb);
    float lNE = Luma(texture(uScene, uv + vec2(1.0, -1.0) * uTexel).rgb);
    float lSW = Luma(texture(uScene, uv + vec2(-1.0, 1.0) * uTexel).rgb);
    float lSE = Luma(texture(uScene, uv + vec2(1.0, 1.0) * uTexel).rgb);
    float lM = Luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.0312, lMax * 0.125)) {
        fragColor = vec4(m, 1.0);
        return;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * (0.25 * 0.125), 1.0 / 128.0);
    float rcpMin = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * rcpMin, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uScene, uv + dir * (1.0 / 3.0 - 0.5)).rgb + texture(uScene, uv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
    float lB = Luma(b);
    fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";

}  // namespace

PostAntiAliasing::PostAntiAliasing() = default;

PostAntiAliasing::~PostAntiAliasing() { Release(); }

// Deletes GL objects only while their own context is current, but forgets the names in either
// case. The zeroed size goes with them, so the next Apply allocates a new texture; the shader
// program is kept.
void PostAntiAliasing::Release() {
    if (GraphicsDevice::IsCurrent(epoch_)) {
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (texture_) glDeleteTextures(1, &texture_);
        if (vao_) glDeleteVertexArrays(1, &vao_);
    }
    fbo_ = texture_ = vao_ = 0;
    width_ = height_ = 0;
}

bool PostAntiAliasing::Apply(int width, int height) {
    if (!GraphicsDevice::available() || width <= 0 || height <= 0) return false;
    if (epoch_ != GraphicsDevice::epoch()) {
        fbo_ = texture_ = vao_ = 0;  // names of an older context are gone with it
        // The program was linked in the old context and has to be built again in the new one.
        program_.reset();
        failed_ = false;
        width_ = height_ = 0;
        epoch_ = GraphicsDevice::epoch();
        // -1 means not asked yet; the answer is cached because it belongs to the context's default
        // framebuffer.
        defaultSampleBuffers_ = -1;
    }
    if (failed_) return false;
    // A window whose own framebuffer is multisampled is smoothed already, and a copy out of it
    // would need a resolve of the same colour format: nothing to do then.
    if (defaultSampleBuffers_ < 0) {
        GLint sampleBuffers = 0;
        // GL_SAMPLE_BUFFERS describes the bound framebuffer, so the default one must be bound for
        // the query.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        defaultSampleBuffers_ = sampleBuffers;
    }
    if (defaultSampleBuffers_ > 0) return false;
    if (!program_) {
        program_ = ShaderProgram::Create("fxaa", kVertex, kFragment);
        if (!program_) {
            failed_ = true;
            Log::Error("Renderer: the post-process smoothing is unavailable; frames are drawn without it");
            return false;
        }
        glGenVertexArrays(1, &vao_);
    }
    if (!texture_ || width != width_ || height != height_) {
        // Storage made by glTexStorage2D cannot change size, so a resize needs a new texture; the
        // framebuffer object is reused.
        if (texture_) glDeleteTextures(1, &texture_);
        if (!fbo_) glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
        // The filter samples between pixel centres along an edge and depends on linear blending
        // there.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Neighbour lookups at the screen border repeat the edge pixel instead of wrapping to the
        // opposite side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Log::Error("Renderer: no texture for the post-process smoothing; frames are drawn without it");
            Release();
            failed_ = true;
            return false;
        }
        // Recorded only after the framebuffer proved complete.
        width_ = width;
        height_ = height;
    }
    // The screen's image into the texture (a blit converts between the two colour formats).
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The filter must write to the screen while it reads the texture; drawing into fbo_ would read
    // and write the same image.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // And back through the filter.
    glViewport(0, 0, width, height);
    // State left by earlier passes could reject the triangle or mix it with the old picture, so
    // each pixel is simply overwritten.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // A pixel changes only if the brightness range around it reaches the larger of 0.0312 and an
    // eighth of the maximum: with a brightest value of 0.8, at least 0.1.
    program_->Use();
    program_->Set("uScene", 0);
    // One pixel in texture coordinates. The fragment position is at a pixel centre, so multiplying
    // by this hits the matching texel exactly.
    program_->Set("uTexel", glm::vec2(1.0f / float(width), 1.0f / float(height)));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glUseProgram(0);
    // Depth clears obey this mask, so leaving it off would break the next frame's clear. Depth
    // test, blending and culling stay off, and later passes must enable what they need.
    glDepthMask(GL_TRUE);
    return true;
}

}  // namespace eng
