#pragma once
// The standing check on captured screens: a frame fails when more than 60 % of it is one colour
// (blank or broken capture) or when it holds pure black #000000 (our darkest tone is navy).
#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace docs {

// Why the frame fails, or nothing when it passes.
std::optional<std::string> CheckScreen(const eng::Image& image);

}  // namespace docs
