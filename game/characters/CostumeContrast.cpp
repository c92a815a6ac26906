/*
 * Reduces a body piece to one colour, sorts colours into pale, dark or hue, and searches a rarity
 * block for one that clashes with nobody. DressApart drives this: it starts the taken list with
 * the player and adds each AI's final body before handling the next, so the order of the AIs
 * affects the result.
 */
#include "game/characters/CostumeContrast.h"

#include <algorithm>
#include <cmath>

#include "game/characters/CostumeCatalog.h"

namespace game {
namespace {

struct Hsv {
    float h = 0, s = 0, v = 0;  // degrees, 0..1, 0..1
};

Hsv ToHsv(glm::vec4 c) {
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b}), d = hi - lo;
    Hsv out;
    out.v = hi;
    out.s = hi > 0.0f ? d / hi : 0.0f;
    if (d <= 0.0f) return out;
    if (hi == c.r) out.h = 60.0f * std::fmod((c.g - c.b) / d + 6.0f, 6.0f);
    else if (hi == c.g) out.h = 60.0f * ((c.b - c.r) / d + 2.0f);
    else out.h = 60.0f * ((c.r - c.g) / d + 4.0f);
    return out;
}

constexpr int32_t kBlock = 6;       // outfits per rarity block
constexpr int32_t kDrawable = 5;    // an AI is only ever given the first five of a block

}  // namespace

glm::vec4 CostumeContrast::ShirtTone(int32_t body) {
    const auto& pieces = CostumeCatalog::Pieces(TabType::body);
    // An index outside the table reads as white, so it clashes with pale shirts.
    if (body < 0 || body >= CostumeCatalog::kCount) return glm::vec4(1.0f);
    const CostumePiece& p = pieces[size_t(body)];
    if (p.tone.a > 0.0f) return p.tone;
    return p.shapes.empty() ? glm::vec4(1.0f) : p.shapes.front().paint.color;
}

bool CostumeContrast::LookAlike(glm::vec4 a, glm::vec4 b) {
    const Hsv x = ToHsv(a), y = ToHsv(b);
    const bool paleX = x.s < 0.25f && x.v > 0.6f, paleY = y.s < 0.25f && y.v > 0.6f;
    const bool darkX = x.v < 0.4f, darkY = y.v < 0.4f;
    // A pale tone against a coloured one is settled here, before hue is considered.
    if (paleX || paleY) return paleX && paleY;
    if (darkX || darkY) return darkX && darkY;
    const float dh = std::fabs(x.h - y.h);
    // Hue is a circle: 350 and 10 differ by 340, but min(340, 20) = 20 makes them alike.
    return std::min(dh, 360.0f - dh) < 30.0f;
}

int32_t CostumeContrast::ApartFrom(int32_t body, const std::vector<int32_t>& taken) {
    auto clashes = [&](int32_t candidate) {
        const glm::vec4 tone = ShirtTone(candidate);
        return std::any_of(taken.begin(), taken.end(), [&](int32_t t) { return LookAlike(tone, ShirtTone(t)); });
    };
    if (body < 0 || body >= CostumeCatalog::kCount || !clashes(body)) return body;
    const int32_t start = body / kBlock * kBlock;
    const int32_t offset = std::min(body - start, kDrawable - 1);
    for (int32_t step = 1; step < kDrawable; ++step) {
        // For body 8 the block starts at 6 and the offset is 2, so the candidates are 9, 10, 6 and
        // 7.
        const int32_t candidate = start + (offset + step) % kDrawable;
        if (!clashes(candidate)) return candidate;
    }
    return body;
}

void CostumeContrast::DressApart(std::vector<OutFitAndCharacterIDs>& ai, int32_t playerBody) {
    std::vector<int32_t> taken{playerBody};
    for (OutFitAndCharacterIDs& ids : ai) {
        ids.body = ApartFrom(ids.body, taken);
        taken.push_back(ids.body);
    }
}

}  // namespace game
