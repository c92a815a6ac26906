/*
 * Turns a label's text into styled characters, places them in its rectangle and emits quads for
 * the visible glyphs, with a second set for the shadow. layout() compares a snapshot of its inputs
 * with the last one and rebuilds only on a difference; fittedFontSize(), Overflows() and
 * Populate() go through it. preferredSize() measures afresh at the full fontSize and leaves that
 * cache alone.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cwctype>

#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiMesh.h"

namespace eng {
namespace {

// Case is changed after parsing because the parser matches tag names in lower case: upper-casing
// first would turn a bold tag into plain text. Code points from 0x250 up keep their case.
std::vector<StyledChar> Styled(const std::string& text, const glm::vec4& color, float size, bool bold, bool rich,
                               bool caps) {
    TextStyle base;
    base.color = color;
    base.size = size;
    base.bold = bold;
    std::vector<StyledChar> chars = RichText::Parse(text, base, rich);
    if (caps)
        for (StyledChar& c : chars)
            if (c.codepoint < 0x250) c.codepoint = char32_t(std::towupper(wint_t(c.codepoint)));
    return chars;
}

}  // namespace

const Font* Label::resolvedFont() const { return customFont ? customFont : FontLibrary::Get(font); }

// Every input that layout() reads must be in the key, or changing it would leave an old layout in
// use. Colour belongs here because it is stored in each styled character; outline and shadow do
// not, since only Populate() reads them.
Label::Key Label::CurrentKey() const {
    Key k;
    k.text = text;
    k.font = resolvedFont();
    k.fontSize = fontSize;
    k.fontSizeMin = fontSizeMin;
    k.bestFit = bestFit;
    k.lineSpacing = lineSpacing;
    const Rect r = rectTransform().rect();
    k.x = r.x;
    k.y = r.y;
    k.width = r.width;
    k.height = r.height;
    k.color = color;
    k.alignment = alignment;
    k.wrap = wrap;
    k.truncate = truncate;
    k.richText = richText;
    k.bold = bold;
    k.allCaps = allCaps;
    return k;
}

const TextLayoutResult& Label::layout() {
    Key k = CurrentKey();
    if (valid_ && k == key_) return layout_;
    key_ = std::move(k);
    valid_ = true;
    layout_ = {};
    if (!key_.font) return layout_;
    TextSettings s;
    s.font = key_.font;
    s.rect = Rect{key_.x, key_.y, key_.width, key_.height};
    s.alignment = alignment;
    s.wrap = wrap;
    s.truncate = truncate;
    s.lineSpacing = lineSpacing;
    std::vector<StyledChar> chars = Styled(text, color, fontSize, bold, richText, allCaps);
    layout_ = TextLayout::Build(chars, s);
    fittedSize_ = fontSize;
    const float minSize = std::clamp(fontSizeMin, 1.0f, fontSize);
    if (!bestFit || fontSize <= 0 || !layout_.Overflows(s.rect) || minSize >= fontSize) return layout_;
    // Binary search for the largest scale that fits; the smallest size is taken when none does.
    auto laidAt = [&](float scale) {
        std::vector<StyledChar> scaled = chars;
        for (StyledChar& c : scaled) c.style.size *= scale;
        return TextLayout::Build(scaled, s);
    };
    // Scales are fractions of fontSize. At 48 with a minimum of 28 the search spans 20 units and
    // halves to 10, 5, 2.5, 1.25, 0.625 and 0.3125, stopping after six steps because the gap is
    // then under half a unit.
    float lo = minSize / fontSize, hi = 1.0f;
    TextLayoutResult best = laidAt(lo);
    if (!best.Overflows(s.rect)) {
        for (int step = 0; step < 8 && hi - lo > 0.5f / fontSize; ++step) {
            const float mid = 0.5f * (lo + hi);
            TextLayoutResult at = laidAt(mid);
            if (at.Overflows(s.rect)) {
                hi = mid;
            } else {
                // lo and best move together, so the size reported belongs to the layout that is
                // kept.
                lo = mid;
                best = std::move(at);
            }
        }
    }
    layout_ = std::move(best);
    fittedSize_ = fontSize * lo;
    return layout_;
}

float Label::fittedFontSize() {
    layout();
    return fittedSize_;
}

bool Label::Overflows() {
    if (text.empty()) return false;
    const TextLayoutResult& lay = layout();
    return lay.Overflows(rectTransform().rect());
}

glm::vec2 Label::preferredSize() {
    const Font* f = resolvedFont();
    if (!f) return glm::vec2(0.0f);
    return TextLayout::Measure(Styled(text, color, fontSize, bold, richText, allCaps), *f,
                               wrap ? rectTransform().size().x : 0.0f);
}

void Label::Populate(UiMesh& mesh, const UiDrawContext& ctx) {
    const Font* f = resolvedFont();
    if (!f || text.empty()) return;
    const TextLayoutResult& lay = layout();
    if (lay.glyphs.empty()) return;
    UiTexture* atlas = f->atlas().get();
    const float spread = f->spread();

    auto emit = [&](glm::vec2 offset, bool isShadow) {
        for (const LaidGlyph& g : lay.glyphs) {
            // The floor of 1 keeps tiny sizes from blowing up the division below. With a spread of
            // 0.125, an outline of 3 units at size 48 becomes 3 / 6 = 0.5; results above 0.9 are
            // capped.
            const float size = std::max(g.style.size, 1.0f);
            // Widths in canvas units become fractions of the field's reach at this size.
            const float outline = std::min(outlineWidth / (size * spread), 0.9f);
            const float dilate = g.style.bold ? (TextLayout::kBoldAdvance * 0.5f) / spread : 0.0f;
            glm::vec4 fill = (isShadow ? shadowColor : g.style.color) * ctx.tint;
            glm::vec4 line = (isShadow ? shadowColor : outlineColor) * ctx.tint;
            // The outline fades with its glyph: text at alpha 0.5 halves the outline's alpha.
            if (!isShadow) line.a *= g.style.color.a;
            if (fill.a <= 0.0f && (outline <= 0 || line.a <= 0.0f)) continue;
            const uint32_t fc = UiMesh::PackColor(fill), oc = UiMesh::PackColor(line);
            const float mode = 1.0f + dilate;
            const Rect q = g.quad;
            // Half the shear goes to each edge: a quad 50 units high moves its top 5 right and its
            // bottom 5 left, so it leans about its middle.
            const float slant = g.style.italic ? 0.2f * q.height * 0.5f : 0.0f;
            auto v = [&](float x, float y, float u, float w) {
                return UiVertex{ctx.Project(x + offset.x, y + offset.y), {u, w}, fc, oc, outline > 0 ? outline : 0.0f, mode};
            };
            mesh.AddQuad(atlas, v(q.xMin() - slant, q.yMin(), g.uv.x, g.uv.y), v(q.xMin() + slant, q.yMax(), g.uv.x, g.uv.w),
                         v(q.xMax() + slant, q.yMax(), g.uv.z, g.uv.w), v(q.xMax() - slant, q.yMin(), g.uv.z, g.uv.y));
        }
    };
    // Shadow quads go in first, so the text added after them is drawn on top.
    if (shadow && shadowColor.a > 0.0f) emit(shadowOffset, true);
    emit({0.0f, 0.0f}, false);
}

}  // namespace eng
