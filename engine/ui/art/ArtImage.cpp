/*
 * Keeps a picture in up to three forms and moves between them on demand: a fetch callback, shared
 * straight 8-bit bytes, and premultiplied floats. Reads pass from callback to bytes to floats
 * through Resolve and Unpack, which are const but fill mutable members, so a read through a const
 * reference can still change the object. Writes go through Detach, which drops the bytes and
 * leaves the floats as the single copy. ToRgba8 starts from whichever form is current.
 */
#include "engine/ui/art/ArtImage.h"

#include <algorithm>
#include <cmath>

namespace eng::art {

ArtImage::ArtImage(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), glm::vec4(0.0f)) {}

// A null buffer or a size mismatch gives the empty 0 x 0 image; a 2 x 3 picture needs exactly 24
// bytes. Unpack and ToRgba8 index by width and height and rely on this check.
ArtImage ArtImage::FromRgba8(int width, int height, std::shared_ptr<const std::vector<uint8_t>> topDown) {
    ArtImage image;
    if (width <= 0 || height <= 0 || !topDown || topDown->size() != size_t(width) * size_t(height) * 4) return image;
    image.width_ = width;
    image.height_ = height;
    image.packed_ = std::move(topDown);
    return image;
}

// The size is given up front so that width(), height() and empty() can answer without fetching. A
// copy made before the fetch carries its own callback and fetches separately.
ArtImage ArtImage::Deferred(int width, int height, std::string recipe, Fetch fetch) {
    ArtImage image;
    if (width <= 0 || height <= 0 || !fetch) return image;
    image.width_ = width;
    image.height_ = height;
    image.fetch_ = std::move(fetch);
    image.recipe_ = std::move(recipe);
    return image;
}

void ArtImage::FetchNow() const {
    // The callback is moved out and cleared before it runs, so it is called once per image even if
    // it fails, and a nested Resolve finds nothing to do.
    const Fetch fetch = std::move(fetch_);
    fetch_ = nullptr;
    auto pixels = fetch();
    if (pixels && pixels->size() == size_t(width_) * size_t(height_) * 4)
        packed_ = std::move(pixels);
    else
        pixels_.assign(size_t(width_) * size_t(height_), glm::vec4(0.0f));  // gone: transparent rather than wrong
}

void ArtImage::Unpack() const {
    Resolve();
    // Floats already present mean the work is done. The bytes stay, so packed() still identifies
    // the art after a mere read.
    if (!packed_ || !pixels_.empty()) return;
    const std::vector<uint8_t>& b = *packed_;
    pixels_.resize(size_t(width_) * size_t(height_));
    for (size_t i = 0; i < pixels_.size(); ++i) {
        // Bytes are straight, floats premultiplied: (255, 128, 0, 128) becomes about (0.50, 0.25,
        // 0, 0.50).
        const float a = float(b[i * 4 + 3]) / 255.0f;
        pixels_[i] = glm::vec4(float(b[i * 4]) / 255.0f * a, float(b[i * 4 + 1]) / 255.0f * a,
                               float(b[i * 4 + 2]) / 255.0f * a, a);
    }
}

void ArtImage::Detach() {
    // Must come before the reset, or the pixels would be lost. Other images sharing the bytes keep
    // them, and the recipe goes because it no longer describes this image.
    Unpack();
    packed_.reset();
    recipe_.clear();
}

glm::vec4 ArtImage::At(int x, int y) const {
    // Tested before Resolve, so a read outside the image does not start a fetch.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
    Resolve();
    if (packed_) Unpack();
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

glm::vec4 ArtImage::StraightAt(int x, int y) const {
    const glm::vec4 p = At(x, y);
    if (p.a <= 0.0f) return glm::vec4(0.0f);
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

void ArtImage::Blend(int x, int y, glm::vec4 src) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    glm::vec4& d = Pixel(x, y);
    d = src + d * (1.0f - src.a);
}

void ArtImage::Composite(const ArtImage& top, int ox, int oy, float opacity) {
    for (int y = 0; y < top.height(); ++y)
        for (int x = 0; x < top.width(); ++x) {
            const glm::vec4 s = top.At(x, y) * opacity;
            // Skipping clear pixels also means that a wholly transparent top leaves this image's
            // shared bytes attached.
            if (s.a > 0.0f) Blend(ox + x, oy + y, s);
        }
}

namespace {

// One box pass of this radius along rows (horizontal) or columns.
void BoxPass(std::vector<glm::vec4>& px, int w, int h, int r, bool horizontal) {
    const int len = horizontal ? w : h, lines = horizontal ? h : w;
    std::vector<glm::vec4> line(static_cast<size_t>(len));
    // Pixels beyond the border count as transparent while the divisor stays the full window, so
    // ink fades at the edges: with r = 1 the row 3, 0, 0 becomes 1, 1, 0.
    const float inv = 1.0f / float(2 * r + 1);
    for (int l = 0; l < lines; ++l) {
        auto idx = [&](int i) { return horizontal ? static_cast<size_t>(l) * w + i : static_cast<size_t>(i) * w + l; };
        glm::vec4 sum(0.0f);
        for (int i = -r; i <= r; ++i)
            if (i >= 0 && i < len) sum += px[idx(i)];
        for (int i = 0; i < len; ++i) {
            // The result goes to a side buffer because the sliding sum must still subtract the
            // original values behind it.
            line[i] = sum * inv;
            const int out = i - r, in = i + r + 1;
            if (out >= 0) sum -= px[idx(out)];
            if (in < len) sum += px[idx(in)];
        }
        for (int i = 0; i < len; ++i) px[idx(i)] = line[i];
    }
}

// Gives fully transparent pixels next to ink the colour of their inked neighbours, so a filtering
// texture sampler never blends a dark fringe in from the "black" of empty pixels.
void BleedEdges(std::vector<uint8_t>& rgba, int w, int h) {
    for (int pass = 0; pass < 2; ++pass) {
        // Reading from a snapshot limits the spread to one pixel per pass; reading live data would
        // smear colour along the scan direction.
        const std::vector<uint8_t> src = rgba;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* o = &rgba[(static_cast<size_t>(y) * w + x) * 4];
                // Colour with zero alpha marks a pixel that needs no filling, such as one filled
                // by the first pass.
                if (src[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0 || (o[0] | o[1] | o[2]) != 0) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const uint8_t* q = &src[(static_cast<size_t>(ny) * w + nx) * 4];
                        if (q[3] == 0 && (q[0] | q[1] | q[2]) == 0) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += q[c];
                        ++n;
                    }
                if (n == 0) continue;
                for (int c = 0; c < 3; ++c) o[c] = static_cast<uint8_t>(sum[c] / n);
            }
    }
}

}  // namespace

void ArtImage::Blur(float radius) {
    // Three box passes of radius r approximate a Gaussian of sigma ~ r.
    const int r = static_cast<int>(std::lround(radius / 1.7f));
    // A radius of 5 gives r = 3, but 0.8 rounds to 0 and returns before Detach, keeping the shared
    // bytes.
    if (r <= 0 || empty()) return;
    Detach();
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(pixels_, width_, height_, r, true);
        BoxPass(pixels_, width_, height_, r, false);
    }
}

void ArtImage::Fade(float opacity) {
    Detach();
    for (auto& p : pixels_) p *= opacity;
}

std::vector<uint8_t> ArtImage::ToRgba8(bool bottomUp) const {
    Resolve();
    if (packed_) {
        // Packed bytes go out unchanged, without rounding or edge bleeding.
        if (!bottomUp) return *packed_;
        std::vector<uint8_t> out(packed_->size());
        const size_t row = size_t(width_) * 4;
        for (int y = 0; y < height_; ++y)
            std::copy_n(packed_->data() + size_t(y) * row, row, out.data() + size_t(height_ - 1 - y) * row);
        return out;
    }
    std::vector<uint8_t> out(pixels_.size() * 4);
    auto to8 = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < height_; ++y) {
        const int row = bottomUp ? height_ - 1 - y : y;
        for (int x = 0; x < width_; ++x) {
            const glm::vec4 p = pixels_[static_cast<size_t>(y) * width_ + x];
            uint8_t* o = &out[(static_cast<size_t>(row) * width_ + x) * 4];
            // Avoids dividing by zero, and the zeros tell BleedEdges that the pixel still lacks a
            // colour.
            if (p.a <= 0.0f) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            o[0] = to8(p.r / p.a);
            o[1] = to8(p.g / p.a);
            o[2] = to8(p.b / p.a);
            o[3] = to8(p.a);
        }
    }
    BleedEdges(out, width_, height_);
    return out;
}

}  // namespace eng::art
