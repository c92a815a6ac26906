#pragma once
// What the banner shows: drawn by the AdPresenter.
#include <string>

#include "platform/ads/BannerPosition.h"
#include "platform/ads/BannerSize.h"

namespace platform {

struct BannerView {
    bool visible = false;  // loaded and displayed
    BannerSize size = BannerSize::Banner;
    BannerPosition position = BannerPosition::Bottom;
    std::string placement;
    int creative = 0;  // which house creative to show
};

}  // namespace platform
