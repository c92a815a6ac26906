#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace eng {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
}

uint32_t UiMesh::Begin(UiTexture* texture) {
    if (batches.empty() || batches.back().texture != texture)
        batches.push_back({texture, uint32_t(indices.size()), 0});
    return uint32_t(vertices.size());
}

void UiMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
    batches.back().indexCount += 3;
}

void UiMesh::AddQuad(UiTexture* texture, const UiVertex& bl, const UiVertex& tl, const UiVertex& tr, const UiVertex& br) {
    const uint32_t base = Begin(texture);
    vertices.insert(vertices.end(), {bl, tl, tr, br});
    AddTriangle(base, base + 1, base + 2);
    AddTriangle(base, base + 2, base + 3);
}

float UiMesh::CoveredArea() const {
    double area = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                        c = vertices[indices[i + 2]].position;
        area += std::abs(double((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y))) * 0.5;
    }
    return float(area);
}

uint32_t UiMesh::PackColor(const glm::vec4& c) {
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

}  // namespace eng
