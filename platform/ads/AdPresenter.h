#pragma once
// Draws the house kit's ads through the game's UI. The kit calls it on the main thread whenever
// what is on screen changes; the screen's close button calls HouseAdMediation::CloseFullScreenAd
// and a tap on the banner HouseAdMediation::ClickBanner.
#include "platform/ads/BannerView.h"
#include "platform/ads/FullScreenAdView.h"

namespace platform {

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // The full-screen ad appeared, its countdown moved, it was watched to the end, or it went away (!visible).
    virtual void PresentFullScreen(const FullScreenAdView& view) = 0;
    // The banner appeared or went away (!visible).
    virtual void PresentBanner(const BannerView& view) = 0;
};

}  // namespace platform
