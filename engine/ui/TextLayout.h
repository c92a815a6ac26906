#pragma once
// Places styled characters into a label's rectangle: line breaks at spaces (or inside a word too
// long for a line), explicit newlines, mixed sizes per line, nine alignments, truncation.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Rect.h"
#include "engine/ui/TextStyle.h"

namespace eng {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct TextSettings {
    const Font* font = nullptr;
    Rect rect;                     // the label's local rectangle, canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;              // break lines wider than the rectangle
    bool truncate = false;         // drop lines that do not fit the rectangle's height
    float lineSpacing = 1.0f;      // multiple of the font's line height
};

// One glyph quad in the label's local space.
struct LaidGlyph {
    Rect quad;           // canvas units
    glm::vec4 uv;        // u0, v0, u1, v1
    TextStyle style;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    int lineCount = 0;
    glm::vec2 extent{0.0f};  // width of the widest line and height of all lines, canvas units
    float inkHeight = 0;     // height of the drawn glyphs (top of the highest to foot of the lowest), canvas units
    float inkTop = 0, inkBottom = 0;  // their top and foot in the label's local space
    bool brokeWord = false;  // a word too long for a line was broken inside
    int droppedLines = 0;    // lines left out by truncation
    // True when the text does not fit `rect`: wider or taller than it, a word broken inside, or
    // lines dropped.
    bool Overflows(const Rect& rect) const;
};

class TextLayout {
public:
    static TextLayoutResult Build(const std::vector<StyledChar>& text, const TextSettings& settings);
    // The size the text needs without wrapping (or wrapped at maxWidth when > 0).
    static glm::vec2 Measure(const std::vector<StyledChar>& text, const Font& font, float maxWidth = 0);
    // Faux bold: extra advance per character and field dilation, as fractions of the size.
    static constexpr float kBoldAdvance = 0.035f;
};

}  // namespace eng
