#pragma once
// What a screenshot scenario works with: a fresh engine (fixed 1/60 s frames, seed 1) drawing to
// the runner's 1080 x 1920 surface, and the capture of the named frame.
#include <string>
#include <vector>

namespace eng {

class Engine;

class ShotContext {
public:
    ShotContext(Engine& engine, std::string name, std::string outputPath)
        : engine_(engine), name_(std::move(name)), outputPath_(std::move(outputPath)) {}

    Engine& engine() { return engine_; }
    const std::string& name() const { return name_; }
    const std::string& outputPath() const { return outputPath_; }  // where the PNG goes

    // Runs whole frames.
    void Step(int frames = 1);
    // Runs frames until this much game time (at 1/60 s per frame) has passed.
    void StepSeconds(double seconds);
    // Draws one more frame and writes it to outputPath(); false when it could not be written.
    bool Capture();
    bool captured() const { return captured_; }
    bool ok() const { return ok_; }
    // The labels whose text did not fit their rectangles in the captured frame, one line each
    // (LabelFit); filled by Capture().
    const std::vector<std::string>& overflowingLabels() const { return overflowingLabels_; }

private:
    Engine& engine_;
    std::string name_, outputPath_;
    bool captured_ = false;
    bool ok_ = false;
    std::vector<std::string> overflowingLabels_;
};

}  // namespace eng
