#pragma once
// The UI's draw data for one frame: vertices in screen pixels, triangles, and batches. A batch is
// one draw: it holds one picture texture and one distance-field (R8, font) texture, so text and
// pictures in between keep one draw as long as neither texture changes; plain colour needs none.
// Built on the CPU (testable headless), drawn by UiGlRenderer.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace eng {

class UiTexture;

struct UiVertex {
    glm::vec2 position;         // screen pixels, origin bottom-left
    glm::vec2 uv;               // texture coordinates
    uint32_t color;             // RGBA8 (R in the low byte)
    uint32_t outlineColor;      // text only: RGBA8
    float outline;              // text only: outline width in distance-field reach units (0..0.9)
    float mode;                 // -1 plain colour; 0 image; >= 1 distance-field text, mode - 1 = dilation (bold)
};

struct UiBatch {
    UiTexture* texture = nullptr;  // the pictures' texture (nullptr: none in this batch)
    UiTexture* font = nullptr;     // the text's distance-field texture (nullptr: none)
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class UiMesh {
public:
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiBatch> batches;

    void Clear();
    // Starts (or continues) a batch that can draw with this texture (nullptr: plain colour, whose
    // vertices become mode -1) and returns the index of the next vertex.
    uint32_t Begin(UiTexture* texture);
    // A quad from four vertices in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(UiTexture* texture, const UiVertex& bl, const UiVertex& tl, const UiVertex& tr, const UiVertex& br);
    // A triangle of three vertices already added (indices from Begin).
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // The area covered by all triangles, square pixels (tests: fill amounts).
    float CoveredArea() const;
    static uint32_t PackColor(const glm::vec4& rgba);

private:
    uint32_t plainFrom_ = UINT32_MAX;  // first vertex of the plain-colour run being added
};

}  // namespace eng
