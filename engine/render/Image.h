#pragma once
// An RGBA8 picture in memory, rows top-down (as PNG files store them): screenshots and test reads.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>

namespace eng {

class Image {
public:
    Image() = default;
    Image(int width, int height) : width_(width), height_(height), rgba_(static_cast<size_t>(width) * height * 4) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return rgba_.empty(); }
    // Bytes, 4 per pixel, rows top-down.
    const std::vector<uint8_t>& data() const { return rgba_; }
    std::vector<uint8_t>& mutableData() { return rgba_; }
    // A pixel's RGBA 0..255; x from the left, y from the top. Out of range: zeros.
    glm::u8vec4 At(int x, int y) const;
    // Same, with y from the bottom (as screen points and GL count).
    glm::u8vec4 AtBottomUp(int x, int y) const { return At(x, height_ - 1 - y); }

    // Writes a PNG; on failure logs why and returns false.
    bool SavePng(const std::string& path) const;
    // Reads a PNG (any channel count, converted to RGBA); empty and logged on failure.
    static std::optional<Image> LoadPng(const std::string& path);

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
};

}  // namespace eng
