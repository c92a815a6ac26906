/*
 * Keeps an RGBA8 picture in CPU memory and mirrors it into a GL texture on demand. Writers change
 * bytes and mark rows through MarkDirty; Apply sets a flag, and the next Upload sends the marked
 * rows and clears the marks. The row flags and the dirtyMin_/dirtyMax_ bounds must change
 * together, and the GL name is tied to the device epoch in which it was made.
 */
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "engine/render/GraphicsDevice.h"

namespace eng {
namespace {
// Clamping first makes out-of-range colours saturate instead of wrapping; 0.5 becomes
// lround(127.5) = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

Texture::Texture(int width, int height, glm::vec4 fill)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_ * 4) {
    Fill(0, 0, width_, height_, fill);
}

Texture::~Texture() {
    // In another context the same number could belong to a different texture, so a name from an
    // old epoch is left alone.
    if (glName_ && GraphicsDevice::IsCurrent(epoch_)) glDeleteTextures(1, &glName_);
}

glm::vec4 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::vec4(0.0f);
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, glm::vec4 color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    MarkDirty(y, y);
}

void Texture::Fill(int x, int y, int w, int h, glm::vec4 color) {
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    // The ends are exclusive: x = -2 with w = 5 fills columns 0 to 2.
    const int x1 = std::min(x + w, width_), y1 = std::min(y + h, height_);
    if (x0 >= x1 || y0 >= y1) return;
    const uint8_t px[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) std::copy(px, px + 4, &pixels_[(static_cast<size_t>(yy) * width_ + xx) * 4]);
    MarkDirty(y0, y1 - 1);
}

void Texture::MarkDirty(int yMin, int yMax) {
    yMin = std::max(yMin, 0);
    yMax = std::min(yMax, height_ - 1);
    if (yMin > yMax) return;
    if (dirtyRows_.size() != static_cast<size_t>(height_)) dirtyRows_.assign(height_, 0);
    std::fill(dirtyRows_.begin() + yMin, dirtyRows_.begin() + yMax + 1, uint8_t{1});
    // min above max means no row is waiting. Merging with the idle bounds 0 and -1 would drag row
    // 0 in, so the new range replaces them.
    if (dirtyMin_ > dirtyMax_) {
        dirtyMin_ = yMin;
        dirtyMax_ = yMax;
    } else {
        dirtyMin_ = std::min(dirtyMin_, yMin);
        dirtyMax_ = std::max(dirtyMax_, yMax);
    }
}

void Texture::ClearDirty() {
    // Clearing inside the bounds is enough, since MarkDirty widens them over every row it flags.
    if (dirtyMin_ <= dirtyMax_ && dirtyRows_.size() == static_cast<size_t>(height_))
        std::fill(dirtyRows_.begin() + dirtyMin_, dirtyRows_.begin() + dirtyMax_ + 1, uint8_t{0});
    dirtyMin_ = 0;
    dirtyMax_ = -1;
}

uint32_t Texture::Upload() {
    lastUploadRows_ = 0;
    if (!GraphicsDevice::available()) return 0;
    const GLint filter = filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // A new name has no storage yet, so the whole picture goes up, whatever is marked and even
    // without Apply.
    if (!glName_ || epoch_ != GraphicsDevice::epoch()) {
        glGenTextures(1, &glName_);
        epoch_ = GraphicsDevice::epoch();
        glBindTexture(GL_TEXTURE_2D, glName_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        lastUploadRows_ = height_;
        ClearDirty();
        applyRequested_ = false;
    } else {
        glBindTexture(GL_TEXTURE_2D, glName_);
        // Without Apply, changed rows stay marked and the GPU keeps the old picture.
        if (applyRequested_ && dirtyMin_ <= dirtyMax_) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // One upload per run of changed rows; runs a few clean rows apart go together, since
            // each call costs more than sending a handful of rows again.
            constexpr int kMergeGap = 4;
            int y = dirtyMin_;
            while (y <= dirtyMax_) {
                while (y <= dirtyMax_ && !dirtyRows_[y]) ++y;
                if (y > dirtyMax_) break;
                int end = y;  // last row of the run
                // With rows 2, 3, 8 and 20 marked, the four clean rows 4 to 7 are bridged and 2 to
                // 8 go in one call; at row 13 the gap exceeds kMergeGap, so row 20 gets its own.
                for (int next = y + 1; next <= dirtyMax_; ++next) {
                    if (dirtyRows_[next]) end = next;
                    else if (next - end > kMergeGap) break;
                }
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width_, end - y + 1, GL_RGBA, GL_UNSIGNED_BYTE,
                                &pixels_[static_cast<size_t>(y) * width_ * 4]);
                lastUploadRows_ += end - y + 1;
                y = end + 1;
            }
            ClearDirty();
        }
        applyRequested_ = false;
    }
    // Set on each call, so a changed filterMode or wrapMode takes effect even when no pixels are
    // sent.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return glName_;
}

}  // namespace eng
