#pragma once
// Where the banner sits on the screen.
namespace platform {

enum class BannerPosition { Bottom = 0, Top = 1 };

}  // namespace platform
