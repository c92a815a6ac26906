/*
 * Draws a UiMesh batch by batch with one shader program, in which a mode stored in the vertices
 * selects plain colour, picture or font field. Draw calls Init when the current GL context is not
 * the remembered one, saves the state it is about to change, uploads the mesh if its version asks
 * for it, binds a font and a picture texture for each batch and puts the state back. The GL names
 * belong to context_, so the destructor deletes them only while that context is current.
 */
#include "engine/ui/UiGlRenderer.h"

#include "engine/render/ShaderProgram.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/ui/UiTexture.h"

namespace eng {
namespace {

// Positions come in screen pixels with y up and become clip coordinates: x = 250 on a screen 1000
// wide gives 250 / 1000 * 2 - 1 = -0.5. The attribute locations must match the pointers set in
// Init.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Plain colour (mode -1): the colour. Images (mode 0): picture texture times colour. Text
// (mode >= 1): the font field's distance in units of its reach, grown by the bold dilation; the
// outline is the band between the glyph edge and edge + width.
const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uTex;
uniform sampler2D uFont;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec2 vParams;
out vec4 fragColor;
void main() {
    if (vParams.y < -0.5) {
        fragColor = vec4(vColor.rgb * vColor.a, vColor.a);
        return;
    }
    if (vParams.y < 0.5) {
        vec4 c = texture(uTex, vUv) * vColor;
        fragColor = vec4(c.rgb * c.a, c.a);
        return;
    }
    float d = (texture(uFont, vUv).r * 255.0 - 128.0) / 127.0 + (vParams.y - 1.0);
    float w = max(fwidth(d) * 0.7, 0.002);
    float fill = smoothstep(-w, w, d);
    vec4 edge = vParams.x > 0.0 ? vOutline : vColor;
    float outer = vParams.x > 0.0 ? smoothstep(-w, w, d + vParams.x) : fill;
    vec4 c = mix(edge, vColor, fill);
    float a = outer * c.a;
    fragColor = vec4(c.rgb * a, a);
}
)";

}  // namespace

// Defined here rather than in the header because unique_ptr needs the complete ShaderProgram type
// to destroy it.
UiGlRenderer::UiGlRenderer() = default;

UiGlRenderer::~UiGlRenderer() {
    if (!context_ || SDL_GL_GetCurrentContext() != context_) return;  // the context is gone with its objects
    GLuint buffers[2] = {vbo_, ebo_};
    glDeleteBuffers(2, buffers);
    GLuint vao = vao_, white = white_;
    glDeleteVertexArrays(1, &vao);
    glDeleteTextures(1, &white);
}

bool UiGlRenderer::Init() {
    program_ = ShaderProgram::Create("UI", kVertex, kFragment);
    if (!program_) return false;

    GLuint vao = 0, buffers[2] = {}, white = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(2, buffers);
    vao_ = vao;
    vbo_ = buffers[0];
    ebo_ = buffers[1];
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array object remembers this binding, so Draw reaches the index buffer by binding
    // vao_ alone. It does not remember the GL_ARRAY_BUFFER binding, which Draw sets again before
    // uploading.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalizes the colour bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, outlineColor)));
    glEnableVertexAttribArray(4);
    // Reads two floats in a row from outline on, so the mode the shader gets as aParams.y must
    // directly follow the outline width in UiVertex.
    glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, outline)));
    glBindVertexArray(0);

    glGenTextures(1, &white);
    white_ = white;
    // Stands in where a batch has no texture: sampling white leaves the vertex colour unchanged,
    // so an image without a picture becomes a plain rectangle.
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

bool UiGlRenderer::Draw(const UiMesh& mesh, int screenWidth, int screenHeight, int* drawCalls, uint64_t meshVersion) {
    if (drawCalls) *drawCalls = 0;
    void* context = SDL_GL_GetCurrentContext();
    // A failed build is remembered, so later calls return here without compiling the shader again.
    if (!context || failed_) return false;
    if (context != context_) {  // first use, or a new context: build everything again
        context_ = context;
        program_.reset();
        // The old names are forgotten, not deleted: in the new context the same numbers could
        // belong to other objects. Clearing uploaded_ makes the next mesh fill the new, empty
        // buffers.
        vao_ = vbo_ = ebo_ = white_ = 0;
        uploaded_ = 0;
        if (!Init()) {
            failed_ = true;
            return false;
        }
    }
    if (mesh.indices.empty()) return true;

    // Save what we change.
    GLint prevProgram = 0, prevVao = 0, prevArray = 0, prevTex = 0, prevActive = 0;
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcA = 0, blendDstA = 0;
    GLboolean depthMask = GL_TRUE;
    glGetIntegerv(GL_CURRENT_PROGRAM, &prevProgram);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &prevVao);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &prevArray);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &prevActive);
    // GL_TEXTURE_BINDING_2D is read from the active unit, so unit 0 is selected first, and
    // prevActive has to be read before that.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &prevTex);
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcA);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstA);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    const GLboolean blend = glIsEnabled(GL_BLEND), depth = glIsEnabled(GL_DEPTH_TEST), cull = glIsEnabled(GL_CULL_FACE),
                    scissor = glIsEnabled(GL_SCISSOR_TEST);

    glEnable(GL_BLEND);
    // The shader writes colours already multiplied by alpha, so the source factor is GL_ONE:
    // half-transparent red comes out as (0.5, 0, 0, 0.5) and keeps half of what lies behind it.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);

    program_->Use();
    program_->Set("uScreen", glm::vec2(float(screenWidth), float(screenHeight)));
    program_->Set("uTex", 0);
    program_->Set("uFont", 1);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Only the version is compared, not the mesh, so different meshes drawn by one renderer must
    // not share a non-zero version.
    if (meshVersion == 0 || meshVersion != uploaded_) {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(UiVertex)), mesh.vertices.data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                     GL_STREAM_DRAW);
        uploaded_ = meshVersion;
    }
    glActiveTexture(GL_TEXTURE1);
    GLint prevTex1 = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &prevTex1);
    for (const UiBatch& b : mesh.batches) {
        if (b.indexCount == 0) continue;
        // Bind() may upload, binding on the active unit: both first, then each on its own unit.
        const GLuint font = b.font ? b.font->Bind() : 0;
        const GLuint tex = b.texture ? b.texture->Bind() : 0;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, font ? font : white_);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex ? tex : white_);
        // With an index buffer bound, the pointer argument is a byte offset into it: firstIndex 6
        // becomes 24.
        glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(b.firstIndex) * sizeof(uint32_t)));
        if (drawCalls) ++*drawCalls;
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, GLuint(prevTex1));
    // Unit 0 stays active for the glBindTexture of prevTex below; the caller's own active unit
    // comes back only after that.
    glActiveTexture(GL_TEXTURE0);

    glBindVertexArray(GLuint(prevVao));
    glBindBuffer(GL_ARRAY_BUFFER, GLuint(prevArray));
    glUseProgram(GLuint(prevProgram));
    glBindTexture(GL_TEXTURE_2D, GLuint(prevTex));
    glActiveTexture(GLenum(prevActive));
    glBlendFuncSeparate(GLenum(blendSrcRgb), GLenum(blendDstRgb), GLenum(blendSrcA), GLenum(blendDstA));
    glDepthMask(depthMask);
    // Blending was switched on above and the other three off, so each needs only the opposite
    // call, and only if the caller had it that way.
    if (!blend) glDisable(GL_BLEND);
    if (depth) glEnable(GL_DEPTH_TEST);
    if (cull) glEnable(GL_CULL_FACE);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    return true;
}

}  // namespace eng
