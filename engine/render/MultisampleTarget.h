#pragma once
// Multisampling for the 3D pass where the default framebuffer has none (the headless EGL surface):
// the renderer draws its cameras into a multisampled colour + depth renderbuffer pair of the
// screen's size and resolves it into the default framebuffer before the UI and any capture.
// A default framebuffer that is already multisampled (a window with MSAA) is drawn to directly.
#include <cstdint>

namespace eng {

class MultisampleTarget {
public:
    // Samples asked for the 3D pass (the window sets it from its options); 0 or 1: off.
    static inline int requestedSamples = 0;

    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // Binds the multisampled target (made or resized as needed) when it should be used; false
    // (nothing bound) when multisampling is off, not needed or refused by the driver.
    bool Begin(int width, int height);
    // Resolves into the default framebuffer and binds it again (only after a Begin that returned true).
    void Resolve();
    int samples() const { return samples_; }  // samples of the target in use (0: none)
    // Frees the colour + depth pair (the post-process filter is in use instead); Begin makes it again.
    void Release();

private:
    uint32_t fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0, asked_ = 0;
    uint64_t epoch_ = 0;
    bool refused_ = false;
};

}  // namespace eng
