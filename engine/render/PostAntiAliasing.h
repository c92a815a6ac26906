#pragma once
// The post-process smoothing of the screen's 3D pass (RenderQuality::PostProcess): the finished
// 3D image is copied from the screen into a texture of its size and drawn back through FXAA (edges
// found from luma contrast and blurred along their direction), before the UI is drawn over it.
#include <cstdint>
#include <memory>

namespace eng {

class ShaderProgram;

class PostAntiAliasing {
public:
    PostAntiAliasing();
    ~PostAntiAliasing();
    PostAntiAliasing(const PostAntiAliasing&) = delete;
    PostAntiAliasing& operator=(const PostAntiAliasing&) = delete;

    // Smooths the default framebuffer's colour in place (width x height pixels); false (nothing
    // changed) when it cannot, e.g. without a graphics context or when its program failed.
    bool Apply(int width, int height);
    // Frees the filter's screen-sized texture (multisampling is in use instead); Apply makes it again.
    void Release();

private:
    std::unique_ptr<ShaderProgram> program_;
    uint32_t texture_ = 0, fbo_ = 0, vao_ = 0;
    int width_ = 0, height_ = 0;
    uint64_t epoch_ = 0;
    bool failed_ = false;
    int defaultSampleBuffers_ = -1;  // the default framebuffer's sample buffers (-1: not asked yet)
};

}  // namespace eng
