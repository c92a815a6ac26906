/*
 * Keeps the list of named screenshot scripts and gives them their means of running frames and
 * capturing one. Names are unique, which lets Find stop at its first match.
 */
#include "engine/app/ShotRegistry.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Presenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/LabelFit.h"

namespace eng {
namespace {
// Built on first use, so Add also works from static initialisers, whatever order they run in.
std::vector<ShotScenario>& Scenarios() {
    static std::vector<ShotScenario> list;
    return list;
}
}  // namespace

bool ShotRegistry::Add(std::string name, std::function<void(ShotContext&)> run) {
    if (name.empty() || !run) {
        Log::Error("Shot scenario without a name or a script");
        return false;
    }
    if (Find(name)) {
        Log::Error("Shot scenario {} is registered twice", name);
        return false;
    }
    Scenarios().push_back({std::move(name), std::move(run)});
    return true;
}

std::vector<ShotScenario> ShotRegistry::All() {
    std::vector<ShotScenario> all = Scenarios();
    std::sort(all.begin(), all.end(), [](const ShotScenario& a, const ShotScenario& b) { return a.name < b.name; });
    return all;
}

// The pointer goes into the list itself, so a later Add may leave it dangling.
const ShotScenario* ShotRegistry::Find(std::string_view name) {
    for (const auto& s : Scenarios())
        if (s.name == name) return &s;
    return nullptr;
}

void ShotContext::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_.Frame();
}

void ShotContext::StepSeconds(double seconds) {
    const double dt = engine_.config().frameDt.value_or(1.0 / 60.0);
    // Rounds up to whole frames. The small tolerance keeps a quotient such as 30.000000000000004
    // at 30 frames instead of 31.
    Step(static_cast<int>(std::ceil(seconds / dt - 1e-9)));
}

bool ShotContext::Capture() {
    captured_ = true;
    ok_ = false;
    // Without a window (the standing label check runs the scripts headless) there is no picture
    // to write, only the frame and the label check.
    Presenter& presenter = engine_.Service<Presenter>();
    // Asked for before the frame is run: a count of 1 makes the callback fire inside the Frame()
    // call below, so ok_ is settled by the return.
    if (presenter.window()) presenter.CaptureToFile(outputPath_, 1, [this](bool written) { ok_ = written; });
    engine_.Frame();
    overflowingLabels_.clear();
    for (const LabelOverflow& o : LabelFit::FindOverflows()) overflowingLabels_.push_back(o.Describe());
    return ok_;
}

}  // namespace eng
