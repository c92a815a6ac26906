#pragma once
// What the renderer drew in one frame.

namespace eng {

struct RenderStats {
    int drawCalls = 0;     // GL draw calls (meshes, outlines, backgrounds, and whatever others count)
    int triangles = 0;     // triangles submitted
    int meshesDrawn = 0;   // mesh renderers that passed culling
    int meshesCulled = 0;  // mesh renderers outside every camera's view
    int cameras = 0;       // cameras drawn
};

}  // namespace eng
