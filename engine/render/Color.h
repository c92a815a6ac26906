#pragma once
// Colour helpers: RGBA in 0..1 as glm::vec4.
#include <cstdint>

#include <glm/vec4.hpp>

namespace eng {

struct Color {
    // 0xRRGGBB (opaque) -> RGBA 0..1, e.g. Color::Hex(0x1B1F3B).
    static constexpr glm::vec4 Hex(uint32_t rgb, float alpha = 1.0f) {
        return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
    }
    // 0..255 channels -> RGBA 0..1.
    static constexpr glm::vec4 Bytes(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }
    static constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 clear{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr glm::vec4 outline{27.0f / 255.0f, 31.0f / 255.0f, 59.0f / 255.0f, 1.0f};  // deep navy #1B1F3B
};

}  // namespace eng
