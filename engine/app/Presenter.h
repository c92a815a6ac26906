#pragma once
// Shows each frame: an engine service whose OnRender runs last (order 1000, after the 3D renderer
// at 0 and the UI at 100). Before swapping it takes any screenshot that is due, so every frame can
// be captured to PNG, windowed or headless. The window must outlive its use here (or be detached).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/EngineService.h"
#include "engine/render/Image.h"

namespace eng {

class Engine;
class Window;

class Presenter : public EngineService {
public:
    explicit Presenter(Engine& engine);

    int order() const override { return 1000; }
    void OnRender() override;

    // The window to swap; null detaches it (frames are then neither captured nor shown).
    void SetWindow(Window* window) { window_ = window; }
    Window* window() const { return window_; }

    // Writes the frame drawn afterFrames frames from now (1: the coming frame) to a PNG file;
    // done (may be empty) learns whether the file was written.
    void CaptureToFile(std::string path, int afterFrames = 1, std::function<void(bool)> done = {});
    // Hands the frame drawn afterFrames frames from now to done.
    void Capture(std::function<void(const Image&)> done, int afterFrames = 1);
    bool capturePending() const { return !captures_.empty(); }
    int framesPresented() const { return presented_; }  // frames swapped so far

private:
    struct PendingCapture {
        int framesLeft;
        std::function<void(const Image&)> done;
    };
    Window* window_ = nullptr;
    std::vector<PendingCapture> captures_;
    int presented_ = 0;
};

}  // namespace eng
