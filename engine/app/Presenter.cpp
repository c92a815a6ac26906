/*
 * Counts waiting captures down by one per OnRender, hands the drawn frame to those that fall due,
 * and only then swaps the window. A capture to file is an ordinary capture whose callback saves
 * the PNG and reports the result.
 */
#include "engine/app/Presenter.h"

#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/ScreenCapture.h"

namespace eng {

Presenter::Presenter(Engine& engine) { (void)engine; }

void Presenter::CaptureToFile(std::string path, int afterFrames, std::function<void(bool)> done) {
    Capture(
        [path = std::move(path), done = std::move(done)](const Image& image) {
            const bool ok = !image.empty() && image.SavePng(path);
            if (ok) Log::Info("Screenshot written to {}", path);
            else if (image.empty()) Log::Error("Screenshot {}: nothing was drawn (no graphics context)", path);
            if (done) done(ok);
        },
        afterFrames);
}

void Presenter::Capture(std::function<void(const Image&)> done, int afterFrames) {
    captures_.push_back({afterFrames < 1 ? 1 : afterFrames, std::move(done)});
}

void Presenter::OnRender() {
    if (!captures_.empty()) {
        // Due captures leave the list before their callbacks run, so a callback may ask for
        // another capture without upsetting this loop.
        std::vector<PendingCapture> due;
        for (auto it = captures_.begin(); it != captures_.end();) {
            if (--it->framesLeft <= 0) {
                due.push_back(std::move(*it));
                it = captures_.erase(it);
            } else {
                ++it;
            }
        }
        if (!due.empty()) {
            // One read serves every capture due; without a window or device they get an empty
            // image, so their callbacks still run.
            const Image image = (window_ && GraphicsDevice::available()) ? ScreenCapture::Read() : Image();
            for (auto& c : due) c.done(image);
        }
    }
    if (window_) {
        window_->Swap();
        ++presented_;
    }
}

}  // namespace eng
