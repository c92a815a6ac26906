#pragma once
// The two full-screen ad formats.
namespace platform {

enum class AdFormat {
    Interstitial = 0,   // between rounds; may be closed at any time
    RewardedVideo = 1,  // the reward is granted only when watched to the end
};

}  // namespace platform
