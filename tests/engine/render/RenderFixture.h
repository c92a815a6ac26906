/*
 * Gives each render test a fresh engine that draws into a headless window, plus helpers to run
 * frames and read their pixels. The window is static and is reused between tests of a suite while
 * its size stays the same, whereas the engine and folder are made in SetUp and dropped in
 * TearDown. SetUp must open the surface first, because the presenter receives a raw pointer to it.
 * Suites that need another size override the two surface methods.
 */
#pragma once
// A headless GL surface for render tests (one per test process), an engine per test, and a
// private temporary folder per test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Presenter.h"
#include "engine/app/Window.h"
#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/ScreenCapture.h"

namespace eng::test {

class RenderFixture : public ::testing::Test {
protected:
    static void OpenSurface(int width, int height) {
        if (window_ && window_->drawableWidth() == width && window_->drawableHeight() == height) return;
        // The old window is destroyed before the new one opens, so two surfaces never exist side
        // by side here.
        window_.reset();
        WindowOptions o;
        o.headless = true;
        o.width = width;
        o.height = height;
        o.msaaSamples = 0;  // exact edges for pixel checks
        std::string error;
        window_ = Window::Open(o, &error);
        ASSERT_TRUE(window_) << error;
    }
    static void TearDownTestSuite() { window_.reset(); }

    void SetUp() override {
        OpenSurface(surfaceWidth(), surfaceHeight());
        engine_ = std::make_unique<Engine>();
        engine_->Service<Presenter>().SetWindow(window_.get());
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite, test name and process id together keep parallel test processes out of each
        // other's folders.
        tempDir_ = std::filesystem::path(::testing::TempDir()) /
                   (std::string("render_") + info->test_suite_name() + "_" + info->name() + "_" + std::to_string(getpid()));
        std::filesystem::create_directories(tempDir_);
    }
    void TearDown() override {
        engine_.reset();
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(tempDir_, ec);
    }
    virtual int surfaceWidth() const { return 360; }
    virtual int surfaceHeight() const { return 640; }

    Engine& engine() { return *engine_; }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Frame();
    }
    // Draws one more frame and returns it as read back before the swap.
    Image Frame() {
        Image out;
        // The callback writes to a local by reference, so the frame that triggers it has to run
        // before this method returns.
        engine_->Service<Presenter>().Capture([&out](const Image& img) { out = img; });
        engine_->Frame();
        return out;
    }
    std::string TempPath(const std::string& file) const { return (tempDir_ / file).string(); }

    static inline std::unique_ptr<Window> window_;
    std::unique_ptr<Engine> engine_;
    std::filesystem::path tempDir_;
};

// Largest channel difference between two colours (0..255).
inline int ColorDistance(glm::u8vec4 a, glm::u8vec4 b) {
    int d = 0;
    // Only red, green and blue are compared; a difference in alpha goes unnoticed.
    for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
    return d;
}
inline glm::u8vec4 ToBytes(glm::vec4 c) {
    // Clamping comes first so that the cast cannot wrap, and rounding sends 0.5 to 128 rather than
    // 127.
    auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

}  // namespace eng::test
