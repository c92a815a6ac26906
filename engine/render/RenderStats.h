#pragma once
// What the renderer drew in one frame.

namespace eng {

struct RenderStats {
    int drawCalls = 0;     // GL draw calls (meshes, batches, outlines, backgrounds, blits, passes, the UI)
    int triangles = 0;     // triangles submitted
    int meshesDrawn = 0;   // mesh renderers that passed culling
    int meshesCulled = 0;  // mesh renderers outside every camera's view
    int cameras = 0;       // cameras drawn
    int batches = 0;       // merged draw groups drawn (each one draw, plus one for its outline)
    int batchedMeshes = 0; // mesh renderers drawn inside those batches
    int blits = 0;         // framebuffer blits (the multisample resolve), also counted in drawCalls
};

}  // namespace eng
