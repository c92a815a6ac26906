/*
 * Collects the UI's triangles and splits their index list into consecutive draws as textures
 * change. Begin comes first: it continues or opens a batch and returns the index the next vertex
 * will get. The caller then appends vertices, and AddTriangle writes indices and grows the last
 * batch, so batches stay in drawing order.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiTexture.h"

namespace eng {

void UiMesh::Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    plainFrom_ = UINT32_MAX;
}

uint32_t UiMesh::Begin(UiTexture* texture) {
    const bool field = texture && texture->format() == UiTexture::Format::R8;
    UiBatch* last = batches.empty() ? nullptr : &batches.back();
    // An empty slot, or one already holding this texture, fits: picture A, font F, picture A share
    // one batch, but picture B after A opens another.
    const bool fits = last && (!texture || (field ? (!last->font || last->font == texture)
                                                  : (!last->texture || last->texture == texture)));
    if (!fits) {
        batches.push_back({nullptr, nullptr, uint32_t(indices.size()), 0});
        last = &batches.back();
    }
    if (texture) (field ? last->font : last->texture) = texture;
    plainFrom_ = texture ? UINT32_MAX : uint32_t(vertices.size());
    return uint32_t(vertices.size());
}

void UiMesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    // Begin runs before the vertices exist, so they are marked here; moving plainFrom_ to the end
    // spares a quad's second triangle the rewrite.
    if (plainFrom_ != UINT32_MAX) {  // plain colour: the shader must not sample either texture
        for (size_t i = plainFrom_; i < vertices.size(); ++i) vertices[i].mode = -1.0f;
        plainFrom_ = uint32_t(vertices.size());
    }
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
        // The absolute value makes winding irrelevant; overlapping triangles count each time.
        area += std::abs(double((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y))) * 0.5;
    }
    return float(area);
}

uint32_t UiMesh::PackColor(const glm::vec4& c) {
    // Clamping keeps a channel from spilling into its neighbour's byte; 0.5 gives 127.5, rounded
    // to 128.
    auto byte = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

}  // namespace eng
