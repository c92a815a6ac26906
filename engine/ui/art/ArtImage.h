#pragma once
// A CPU image the vector painter draws into: premultiplied RGBA in 0..1 floats, rows top-down
// (row 0 is the top edge, y grows downwards, as art is authored). Converts to RGBA8 either way up.
// An image may also hold finished 8-bit pixels shared with a cache (FromRgba8): copies share them,
// and the float pixels are only made when something reads or draws into the image. A deferred
// image (a cached picture known by its recipe) fetches those pixels only when first read.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace eng::art {

class ArtImage {
public:
    ArtImage() = default;
    // A transparent image of this many pixels (clamped to at least 0).
    ArtImage(int width, int height);

    int width() const { return width_; }    // pixels
    int height() const { return height_; }  // pixels
    bool empty() const { return width_ == 0 || height_ == 0; }

    // An image of finished straight RGBA8 pixels, rows top-down, as ToRgba8() gives them (shared, not copied).
    static ArtImage FromRgba8(int width, int height, std::shared_ptr<const std::vector<uint8_t>> topDown);
    // A picture of this size whose finished pixels (as FromRgba8 takes them) come from fetch() when
    // something first reads them; until then it holds none. A failed fetch reads as transparent.
    using Fetch = std::function<std::shared_ptr<const std::vector<uint8_t>>()>;
    static ArtImage Deferred(int width, int height, std::string recipe, Fetch fetch);
    // The recipe a deferred image was made with (kept until it is drawn into); empty for others.
    const std::string& recipe() const { return recipe_; }
    // True while a deferred image has not fetched its pixels.
    bool deferred() const { return static_cast<bool>(fetch_); }

    // The shared 8-bit pixels while the image still is exactly them (nullptr once drawn into, or
    // for an image drawn in floats); identifies cached art. A deferred image fetches them here.
    const std::shared_ptr<const std::vector<uint8_t>>& packed() const {
        Resolve();
        return packed_;
    }

    // The premultiplied pixel at (x, y); transparent outside the image.
    glm::vec4 At(int x, int y) const;
    // Writable premultiplied pixel (x, y must be inside).
    glm::vec4& Pixel(int x, int y) {
        Resolve();
        if (packed_) Detach();
        return pixels_[static_cast<size_t>(y) * width_ + x];
    }
    // Straight (not premultiplied) colour at (x, y), for checks and tools.
    glm::vec4 StraightAt(int x, int y) const;

    // Source-over blends a premultiplied colour into (x, y); ignored outside.
    void Blend(int x, int y, glm::vec4 premultiplied);
    // Draws another image over this one with its top-left at (x, y), scaled by opacity.
    void Composite(const ArtImage& top, int x, int y, float opacity = 1.0f);
    // A Gaussian-like blur (three box passes) of this radius in pixels.
    void Blur(float radius);
    // Multiplies every pixel (premultiplied) by this factor, fading the image.
    void Fade(float opacity);

    // 8-bit straight RGBA, rows top-down (PNG order) or bottom-up (GL texture order).
    std::vector<uint8_t> ToRgba8(bool bottomUp = false) const;

private:
    void Resolve() const {
        if (fetch_) FetchNow();
    }
    void FetchNow() const;  // a deferred image's pixels, now
    void Unpack() const;    // makes the float pixels from packed_ (kept)
    void Detach();          // about to be drawn into: floats only from now on

    int width_ = 0, height_ = 0;
    mutable std::vector<glm::vec4> pixels_;
    mutable std::shared_ptr<const std::vector<uint8_t>> packed_;
    mutable Fetch fetch_;  // set while a deferred image's pixels are still to come
    std::string recipe_;
};

}  // namespace eng::art
