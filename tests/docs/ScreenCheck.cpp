/*
 * Tallies each exact RGB colour of an image and reports the first rule it fails: emptiness, then
 * black, then one dominant colour.
 */
#include "tests/docs/ScreenCheck.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>

namespace docs {

std::optional<std::string> CheckScreen(const eng::Image& image) {
    if (image.empty()) return std::string("the image is empty");
    const auto& px = image.data();
    const size_t pixels = px.size() / 4;
    std::unordered_map<uint32_t, size_t> counts;
    size_t black = 0;
    for (size_t i = 0; i < px.size(); i += 4) {
        // Alpha is left out, so a fully transparent black pixel counts as black too. Red 255,
        // green 128, blue 0 packs to 0xFF8000.
        const uint32_t rgb = (uint32_t(px[i]) << 16) | (uint32_t(px[i + 1]) << 8) | px[i + 2];
        ++counts[rgb];
        if (rgb == 0) ++black;
    }
    if (black > 0) return fmt::format("{} pixels are pure black #000000", black);
    const auto top = std::max_element(counts.begin(), counts.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; });
    // The limit itself passes: 6000 of 10000 pixels give 0.60.
    const double share = double(top->second) / double(pixels);
    if (share > 0.60) return fmt::format("{:.0f} % of the frame is one colour #{:06X}", share * 100.0, top->first);
    return std::nullopt;
}

}  // namespace docs
