/*
 * Keeps the canvas in three forms that must agree: float colours, RGBA8 bytes, and the owner of
 * each sampled entry with its totals per contestant. Stamp clips a picture against the canvas and
 * sends each accepted pixel to Set, which updates the forms and widens the dirty row range. Scores
 * then needs just the kept totals, while ScanScores derives the same figures from the colours.
 * Reset or the sized constructor has to come first, since a default surface has no pixels.
 */
#include "game/minigames/paint/PaintSurface.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

uint8_t ToByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Whole part of a texture coordinate times the size (toward zero, as a cast does).
int WholePart(float v) {
    return static_cast<int>(v);
}

}  // namespace

PaintSurface::PaintSurface(int width, int height, const std::array<glm::vec4, 4>& playerColors) {
    Reset(width, height, playerColors);
}

void PaintSurface::Reset(int width, int height, const std::array<glm::vec4, 4>& playerColors) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    playerColors_ = playerColors;
    const size_t n = size_t(width_) * size_t(height_);
    colors_.assign(n, glm::vec4(0.0f));
    bytes_.assign(n * 4, 0);
    // Rounds up because entry 0 is sampled too: 25 entries give samples 0, 10 and 20, so (25 + 9)
    // / 10 = 3.
    sampleTotal_ = static_cast<int>((n + kSampleStep - 1) / kSampleStep);
    RebuildOwners();
    dirtyMin_ = 0;
    dirtyMax_ = height_ - 1;
}

void PaintSurface::SetPlayerColors(const std::array<glm::vec4, 4>& playerColors) {
    playerColors_ = playerColors;
    RebuildOwners();
}

void PaintSurface::RebuildOwners() {
    owners_.assign(size_t(sampleTotal_), int8_t(kNobody));
    counts_ = {};
    for (int s = 0; s < sampleTotal_; ++s) {
        const int owner = OwnerOf(colors_[size_t(s) * kSampleStep]);
        owners_[size_t(s)] = int8_t(owner);
        if (owner != kNobody) ++counts_[size_t(owner)];
    }
}

int PaintSurface::OwnerOf(const glm::vec4& c) const {
    for (int i = 0; i < 4; ++i) {
        const glm::vec4& p = playerColors_[size_t(i)];
        // Exact float equality works because Stamp writes the given colour unchanged; alpha plays
        // no part.
        if (c.r == p.r && c.g == p.g && c.b == p.b) return i;
    }
    return kNobody;
}

// The caller must keep index inside the canvas, as Stamp does by clipping.
void PaintSurface::Set(int index, const glm::vec4& color) {
    colors_[size_t(index)] = color;
    uint8_t* b = &bytes_[size_t(index) * 4];
    b[0] = ToByte(color.r);
    b[1] = ToByte(color.g);
    b[2] = ToByte(color.b);
    b[3] = ToByte(color.a);
    const int row = index / width_;
    dirtyMin_ = std::min(dirtyMin_, row);
    dirtyMax_ = std::max(dirtyMax_, row);
    if (index % kSampleStep != 0) return;
    const int s = index / kSampleStep;
    const int before = owners_[size_t(s)], after = OwnerOf(color);
    if (before == after) return;
    // Repainting a rival's sample takes one from its count and gives one to the new owner.
    if (before != kNobody) --counts_[size_t(before)];
    if (after != kNobody) ++counts_[size_t(after)];
    owners_[size_t(s)] = int8_t(after);
}

void PaintSurface::Stamp(const StampPicture& picture, glm::vec2 uv, glm::vec4 color, bool ownColors) {
    if (picture.empty() || width_ <= 0 || height_ <= 0) return;
    const int W = width_, H = height_, w = picture.width, h = picture.height;
    const int cx = WholePart(uv.x * static_cast<float>(W));
    const int cy = WholePart(uv.y * static_cast<float>(H));
    for (int i = 0; i < h; ++i) {
        const int d = cy + i - h / 2;
        if (d < 0 || d > H - 1) continue;
        const long rowStart = long(d) * W, rowEnd = long(d + 1) * W;
        // With W = 100, w = 23 and cx = 2, first is 9 left of the row, so j runs from 9 to 22;
        // with cx = 95 it runs from 0 to 15. For a picture wholly outside the row, j0 is not below
        // j1 and nothing is written.
        const long first = rowStart + cx - w / 2;
        // Columns left of the row's start are skipped; the row stops at the next row's start.
        const int j0 = first < rowStart ? static_cast<int>(std::min<long>(rowStart - first, w)) : 0;
        const int j1 = static_cast<int>(std::clamp<long>(rowEnd - first, 0, w));
        const glm::vec4* src = &picture.pixels[size_t(i) * size_t(w)];
        for (int j = j0; j < j1; ++j) {
            if (!(src[j].a > kAlphaCut)) continue;
            Set(static_cast<int>(first + j), ownColors ? src[j] : color);
        }
    }
}

bool PaintSurface::dirtyRows(int& minRow, int& maxRow) const {
    // ClearDirtyRows leaves the minimum above the maximum, which is how no change is recorded.
    if (dirtyMax_ < dirtyMin_) return false;
    minRow = dirtyMin_;
    maxRow = dirtyMax_;
    return true;
}

int PaintSurface::Percent(int count, int total) {
    if (total <= 0) return 0;
    // Truncates: 199 of 1000 samples give 19, and a share below one percent gives 0.
    return static_cast<int>(static_cast<float>(count) / static_cast<float>(total) * 100.0f);
}

std::array<int, 4> PaintSurface::Scores() const {
    std::array<int, 4> out{};
    for (size_t i = 0; i < 4; ++i) out[i] = Percent(counts_[i], sampleTotal_);
    return out;
}

std::array<int, 4> PaintSurface::ScanScores() const {
    std::array<int, 4> counts{};
    int total = 0;
    for (size_t k = 0; k < colors_.size(); k += kSampleStep) {
        ++total;
        const int owner = OwnerOf(colors_[k]);
        if (owner != kNobody) ++counts[size_t(owner)];
    }
    std::array<int, 4> out{};
    for (size_t i = 0; i < 4; ++i) out[i] = Percent(counts[i], total);
    return out;
}

}  // namespace game
