/*
 * Lays out styled text in two stages. BreakLines splits it into lines of items that refer back to
 * the text by index, with pen positions built from Advance and widths from Finish. Measure only
 * adds up those lines, while Build also drops lines, aligns the rest and emits a quad for each
 * visible glyph. Item positions count from the start of their line until Build adds the alignment
 * offset; y points up, so lines go down by subtraction.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Font.h"

namespace eng {
namespace {

struct Item {
    size_t index;   // into the styled text
    float x;        // pen position of the character on its line
    float advance;  // including kerning with the next and faux bold
};

struct Line {
    std::vector<Item> items;
    float width = 0;  // without trailing spaces
    float maxSize = 0;
};

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// Font metrics are fractions of the size and are scaled here. Kerning counts only between
// characters of equal size, since the pair is scaled by one size. A glyph of advance 0.5 at size
// 40, bold and without kerning, takes 20 + 1.4 = 21.4 units.
float Advance(const Font& font, const StyledChar& c, const StyledChar* next) {
    const Glyph* g = font.Find(c.codepoint);
    float adv = g ? g->advance : 0.0f;
    if (next && next->style.size == c.style.size) adv += font.Kerning(c.codepoint, next->codepoint);
    adv *= c.style.size;
    if (c.style.bold) adv += TextLayout::kBoldAdvance * c.style.size;
    return adv;
}

// Recomputes the width and tallest size from the items, so it has to run again once items are
// removed or shifted. A line of nothing but spaces gets width 0; a line without items takes
// fallbackSize, which keeps blank lines from collapsing.
void Finish(Line& line, const std::vector<StyledChar>& text, float fallbackSize) {
    line.width = 0;
    line.maxSize = 0;
    for (const Item& it : line.items) line.maxSize = std::max(line.maxSize, text[it.index].style.size);
    if (line.maxSize == 0) line.maxSize = fallbackSize;
    for (auto it = line.items.rbegin(); it != line.items.rend(); ++it) {
        if (!IsSpace(text[it->index].codepoint)) {
            line.width = it->x + it->advance;
            break;
        }
    }
}

// Fills each line greedily and returns at least one line, even for empty text. A maxWidth of 0 or
// less turns wrapping off, leaving only the explicit newlines.
std::vector<Line> BreakLines(const std::vector<StyledChar>& text, const Font& font, float maxWidth,
                             bool* brokeWord = nullptr) {
    std::vector<Line> lines(1);
    const float fallback = text.empty() ? 0.0f : text.front().style.size;
    float x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const StyledChar& c = text[i];
        if (c.codepoint == U'\n') {
            Finish(lines.back(), text, fallback);
            lines.emplace_back();
            x = 0;
            continue;
        }
        if (c.codepoint == U'\r') continue;
        const StyledChar* next = i + 1 < text.size() ? &text[i + 1] : nullptr;
        const float adv = Advance(font, c, next);
        Line& line = lines.back();
        // Spaces do not cause a break and may hang past the edge. A character wider than maxWidth
        // stays on an empty line rather than leaving a blank one before it. With maxWidth 50 and
        // characters 10 wide, "ab cdef" breaks at 'e': 'c' and 'd' move to the next line at 0 and
        // 10, and 'e' follows at 20.
        if (maxWidth > 0 && !IsSpace(c.codepoint) && x + adv > maxWidth + 0.01f && !line.items.empty()) {
            // Break after the last space of the line, or before this character if there is none.
            size_t cut = line.items.size();
            bool atSpace = false;
            for (size_t k = line.items.size(); k-- > 0;) {
                if (IsSpace(text[line.items[k].index].codepoint)) {
                    cut = k + 1;
                    atSpace = true;
                    break;
                }
            }
            Line carried;
            if (!atSpace && brokeWord) *brokeWord = true;
            if (cut < line.items.size()) {
                const float shift = line.items[cut].x;
                for (size_t k = cut; k < line.items.size(); ++k) {
                    Item moved = line.items[k];
                    moved.x -= shift;
                    carried.items.push_back(moved);
                }
                line.items.resize(cut);
            }
            Finish(line, text, fallback);
            x = carried.items.empty() ? 0.0f : carried.items.back().x + carried.items.back().advance;
            // push_back may move the lines in memory and leave the reference `line` dangling, so
            // the item below is added through lines.back().
            lines.push_back(std::move(carried));
        }
        lines.back().items.push_back({i, x, adv});
        x += adv;
    }
    Finish(lines.back(), text, fallback);
    // Spaces that start a wrapped line take no room.
    for (size_t l = 1; l < lines.size(); ++l) {
        auto& items = lines[l].items;
        size_t lead = 0;
        // A space right after a newline ends the scan, so indentation written in the text is kept.
        while (lead < items.size() && IsSpace(text[items[lead].index].codepoint) &&
               (items[lead].index == 0 || text[items[lead].index - 1].codepoint != U'\n'))
            ++lead;
        if (lead == 0) continue;
        const float shift = lead < items.size() ? items[lead].x : 0.0f;
        items.erase(items.begin(), items.begin() + long(lead));
        for (Item& it : items) it.x -= shift;
        Finish(lines[l], text, fallback);
    }
    return lines;
}

}  // namespace

bool TextLayoutResult::Overflows(const Rect& rect) const {
    constexpr float kTolerance = 0.5f;  // canvas units of rounding
    if (brokeWord || droppedLines > 0 || extent.x > rect.width + kTolerance) return true;
    // Without visible glyphs inkTop and inkBottom are just 0 and say nothing about the rectangle,
    // hence the test of inkHeight. The ink is compared instead of extent.y, as line height
    // includes room that may stay empty.
    return inkHeight > 0 && (inkTop > rect.yMax() + kTolerance || inkBottom < rect.yMin() - kTolerance);
}

// Takes line spacing as 1, whereas Build multiplies each height by the setting.
glm::vec2 TextLayout::Measure(const std::vector<StyledChar>& text, const Font& font, float maxWidth) {
    const std::vector<Line> lines = BreakLines(text, font, maxWidth);
    glm::vec2 extent(0.0f);
    for (const Line& line : lines) {
        extent.x = std::max(extent.x, line.width);
        extent.y += line.maxSize * font.lineHeight();
    }
    return extent;
}

TextLayoutResult TextLayout::Build(const std::vector<StyledChar>& text, const TextSettings& s) {
    TextLayoutResult result;
    if (!s.font || text.empty()) return result;
    const Font& font = *s.font;
    std::vector<Line> lines = BreakLines(text, font, s.wrap ? s.rect.width : 0.0f, &result.brokeWord);

    // Vertical: line heights, and which lines fit when truncating.
    std::vector<float> heights;
    float total = 0;
    for (const Line& line : lines) {
        const float h = line.maxSize * font.lineHeight() * s.lineSpacing;
        // The first line that does not fit ends the text, even if a later, smaller one would fit:
        // in a height of 100, lines of 40 stop after the second.
        if (s.truncate && total + h > s.rect.height + 0.01f) break;
        heights.push_back(h);
        total += h;
    }
    result.droppedLines = int(lines.size() - heights.size());
    lines.resize(heights.size());
    result.lineCount = int(lines.size());
    result.extent.y = total;

    // Relies on the order of TextAnchor, three columns to a row: LowerCenter is 7, so column 1 and
    // row 2.
    const int column = int(s.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = int(s.alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = s.rect.yMax();
    if (row == 1) top = s.rect.center().y + total * 0.5f;
    if (row == 2) top = s.rect.yMin() + total;

    float lineTop = top;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        result.extent.x = std::max(result.extent.x, line.width);
        // The baseline sits so that the line's tallest size gets its ascent, with the spacing's
        // extra room split above and below.
        const float natural = line.maxSize * font.lineHeight();
        // At size 40, line height 1.2 and spacing 1.5 the natural height is 48 of 72, so 12 units
        // stay free above and below.
        const float baseline = lineTop - (heights[l] - natural) * 0.5f - line.maxSize * font.ascent();
        float left = s.rect.xMin();
        if (column == 1) left = s.rect.center().x - line.width * 0.5f;
        if (column == 2) left = s.rect.xMax() - line.width;
        for (const Item& it : line.items) {
            const StyledChar& c = text[it.index];
            const Glyph* g = font.Find(c.codepoint);
            // Skipped characters still take their room, since it is already in the x of the items
            // after them.
            if (!g || !g->visible) continue;
            const float size = c.style.size;
            const float penX = left + it.x;
            LaidGlyph lg;
            lg.quad = Rect{penX + g->x0 * size, baseline + g->y0 * size, (g->x1 - g->x0) * size, (g->y1 - g->y0) * size};
            lg.uv = {g->u0, g->v0, g->u1, g->v1};
            lg.style = c.style;
            lg.line = int(l);
            result.glyphs.push_back(lg);
        }
        lineTop -= heights[l];
    }
    // The ink: glyph boxes without the distance field's margin.
    float inkTop = -1e30f, inkBottom = 1e30f;
    for (const LaidGlyph& g : result.glyphs) {
        const float pad = font.spread() * g.style.size;
        inkTop = std::max(inkTop, g.quad.yMax() - pad);
        inkBottom = std::min(inkBottom, g.quad.yMin() + pad);
    }
    result.inkHeight = result.glyphs.empty() ? 0.0f : std::max(0.0f, inkTop - inkBottom);
    result.inkTop = result.glyphs.empty() ? 0.0f : inkTop;
    result.inkBottom = result.glyphs.empty() ? 0.0f : inkBottom;
    return result;
}

}  // namespace eng
