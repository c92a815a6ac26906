#pragma once
// Banner sizes the kit knows.
namespace platform {

enum class BannerSize {
    Banner = 0,  // the standard 320 x 50 strip
    Large = 1,   // 320 x 90
};

}  // namespace platform
