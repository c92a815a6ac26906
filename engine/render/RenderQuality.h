#pragma once
// How the screen's 3D pass is smoothed. Multisampling (4x, the look of every screenshot) is the
// best, but on a software rasteriser or a weak phone it costs more than the rest of the frame
// (measured on llvmpipe at 1080 x 1920: ~45 ms of a ~75 ms frame). The post-process pass (FXAA:
// one full-screen pass over the finished 3D image) costs a few milliseconds and one screen-sized
// texture instead of a 4x colour + depth pair (~66 MB at 1080 x 1920).
//
// In play (the engine on the wall clock) the choice is automatic: a device without a remembered
// choice starts on the post-process pass, measures its frame time, moves up to multisampling when
// frames are well inside budget, and remembers the answer in the preference store ("renderQuality").
// Runs on a fixed frame time (tests, screenshots, bots, benchmarks) keep the quality they are given,
// except a drawn headless run that asks to choose like play (ChooseOnFixedClock: `--render` without
// a screenshot draws what a player's device would, so it smooths as the game would there).

namespace eng {

enum class AntiAliasing {
    Multisample,  // the window's samples (MultisampleTarget); the default
    PostProcess,  // FXAA over the resolved 3D image
};

class RenderQuality {
public:
    // The smoothing in use.
    static AntiAliasing antiAliasing() { return current_; }
    // Sets it (and stops the automatic choice for this run).
    static void Set(AntiAliasing mode);

    // Preference key of the remembered choice: "msaa" or "fxaa".
    static constexpr const char* kPrefKey = "renderQuality";
    // Frames whose median render interval decides (after kWarmupFrames), and the budget below which
    // multisampling is affordable (seconds per frame measured on the post-process pass).
    static constexpr int kWarmupFrames = 30;
    static constexpr int kMeasureFrames = 60;
    static constexpr double kMultisampleBudget = 1.0 / 90.0;

    // The automatic choice (the renderer calls these): Begin reads a remembered choice or starts
    // on the post-process pass; Sample gets each frame's wall-clock interval and decides once.
    static void BeginAutomatic();
    static void Sample(double frameSeconds);
    static bool automatic() { return automatic_; }
    // A run on a fixed frame time that still chooses as play does: the renderer
    // then calls BeginAutomatic/Sample with the wall-clock intervals of its frames. It reads a
    // remembered choice but writes none (the profile's store stays as play left it).
    static void ChooseOnFixedClock() { chooseOnFixedClock_ = true; }
    static bool choosesOnFixedClock() { return chooseOnFixedClock_; }
    // Forgets the run's state (tests): multisampling, no automatic choice.
    static void Reset();

private:
    static inline AntiAliasing current_ = AntiAliasing::Multisample;
    static inline bool automatic_ = false;
    static inline bool begun_ = false;
    static inline bool chooseOnFixedClock_ = false;
};

}  // namespace eng
