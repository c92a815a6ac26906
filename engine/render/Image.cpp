/*
 * Gives bounds-checked pixel reads and moves images to and from PNG files through stb, with 4
 * bytes per pixel throughout.
 */
#include "engine/render/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>

#include "engine/core/Log.h"

namespace eng {

glm::u8vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return glm::u8vec4(0);
    // Widened before multiplying to avoid int overflow. In an image 10 wide, pixel (3, 2) starts
    // at byte 92.
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool Image::SavePng(const std::string& path) const {
    if (empty()) {
        Log::Error("Cannot write {}: the image is empty", path);
        return false;
    }
    if (!stbi_write_png(path.c_str(), width_, height_, 4, rgba_.data(), width_ * 4)) {
        Log::Error("Cannot write PNG {}", path);
        return false;
    }
    return true;
}

std::optional<Image> Image::LoadPng(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb return RGBA whatever the file holds, so the buffer's size matches
    // rgba_.
    unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("Cannot read image {}: {}", path, stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return std::nullopt;
    }
    Image img(w, h);
    std::memcpy(img.rgba_.data(), pixels, img.rgba_.size());
    stbi_image_free(pixels);
    return img;
}

}  // namespace eng
