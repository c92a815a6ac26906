/*
 * Settles a run's smoothing mode through static state that moves one way until Reset.
 * BeginAutomatic must run before Sample: its first call takes a stored answer or opens a
 * measurement, and later calls return at once. Sample does nothing while no measurement is open.
 */
#include "engine/render/RenderQuality.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"

namespace eng {
namespace {

std::vector<double>& Samples() {
    static std::vector<double> samples;
    return samples;
}

}  // namespace

// Marking the run as begun keeps a later BeginAutomatic from replacing this mode.
void RenderQuality::Set(AntiAliasing mode) {
    current_ = mode;
    automatic_ = false;
    begun_ = true;
}

void RenderQuality::Reset() {
    current_ = AntiAliasing::Multisample;
    automatic_ = false;
    begun_ = false;
    chooseOnFixedClock_ = false;
    Samples().clear();
}

void RenderQuality::BeginAutomatic() {
    if (begun_) return;
    begun_ = true;
    const std::string remembered = Prefs::GetString(kPrefKey);
    // Any other stored text counts as no answer and starts a measurement.
    if (remembered == "msaa" || remembered == "fxaa") {
        current_ = remembered == "msaa" ? AntiAliasing::Multisample : AntiAliasing::PostProcess;
        Log::Info("Render quality: {} (remembered)", remembered == "msaa" ? "4x multisampling" : "post-process smoothing");
        return;
    }
    current_ = AntiAliasing::PostProcess;
    automatic_ = true;
    Samples().clear();
}

void RenderQuality::Sample(double frameSeconds) {
    if (!automatic_) return;
    auto& samples = Samples();
    samples.push_back(frameSeconds);
    // With 30 warm-up and 60 measured frames, the first 89 calls end here and the 90th decides.
    if (static_cast<int>(samples.size()) < kWarmupFrames + kMeasureFrames) return;
    std::vector<double> measured(samples.begin() + kWarmupFrames, samples.end());
    std::nth_element(measured.begin(), measured.begin() + long(measured.size() / 2), measured.end());
    const double median = measured[measured.size() / 2];
    // The budget is about 11.1 ms: a median of 9 ms moves up to multisampling, 16.7 ms stays on
    // the filter.
    const bool fast = median < kMultisampleBudget;
    current_ = fast ? AntiAliasing::Multisample : AntiAliasing::PostProcess;
    automatic_ = false;
    samples.clear();
    // A drawn headless run chooses for itself but leaves the profile's store as play left it.
    if (!chooseOnFixedClock_) Prefs::SetString(kPrefKey, fast ? "msaa" : "fxaa");
    Log::Info("Render quality: {} (frames took {:.1f} ms)", fast ? "4x multisampling" : "post-process smoothing",
              median * 1000.0);
}

}  // namespace eng
