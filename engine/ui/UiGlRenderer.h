#pragma once
// Draws UI meshes with OpenGL ES 3: one shader for sprites and distance-field text, alpha
// blending, no depth test. Needs a current GL context; restores the state it changes.
#include <cstdint>
#include <memory>

#include "engine/ui/UiMesh.h"

namespace eng {

class ShaderProgram;

class UiGlRenderer {
public:
    UiGlRenderer();
    ~UiGlRenderer();
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    // Draws the mesh over the current framebuffer, screen pixels mapped to the viewport; *drawCalls
    // gets the draws issued. False (logged once) when the shader could not be built.
    // meshVersion: the caller's count of mesh changes; a mesh drawn before with the same version
    // is not uploaded again (0: always upload).
    bool Draw(const UiMesh& mesh, int screenWidth, int screenHeight, int* drawCalls = nullptr,
              uint64_t meshVersion = 0);

private:
    bool Init();
    std::unique_ptr<ShaderProgram> program_;
    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0, white_ = 0;
    void* context_ = nullptr;
    uint64_t uploaded_ = 0;  // mesh version in the buffers (0: none kept)
    bool failed_ = false;
};

}  // namespace eng
