#pragma once
// A text label: rich text, one of the game's two faces drawn from a distance-field atlas, wrap and
// overflow, nine alignments, an outline and a drop shadow (LOOK: text on colour gets a dark navy
// outline of 4-6 units or a 4-unit shadow).
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/FontFace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Font;

class Label : public Graphic {
public:
    std::string text;                      // UTF-8, with rich-text tags when richText is on
    FontFace font = FontFace::Body;
    const Font* customFont = nullptr;      // overrides `font` when set (tests, tools)
    float fontSize = 48;                   // canvas units: body 44-48, buttons 60-64, titles 90, banners 120-150
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;                      // break lines at the rectangle's width; false: overflow sideways
    bool truncate = false;                 // drop lines below the rectangle; false: overflow downwards
    bool richText = true;
    bool bold = false;                     // the whole label bold
    bool allCaps = false;                  // shown upper-case (banners)
    float lineSpacing = 1.0f;
    // Best fit: the text is drawn at the largest size from fontSizeMin up to fontSize (rich-text
    // sizes scaled alike) at which it fits the rectangle; names and other variable texts use it.
    bool bestFit = false;
    float fontSizeMin = 28;                // canvas units: the smallest size best fit may choose
    float outlineWidth = 0;                // canvas units, 0: none
    glm::vec4 outlineColor{27 / 255.0f, 31 / 255.0f, 59 / 255.0f, 1.0f};  // deep navy #1B1F3B
    bool shadow = false;
    glm::vec2 shadowOffset{4.0f, -4.0f};   // canvas units
    glm::vec4 shadowColor{27 / 255.0f, 31 / 255.0f, 59 / 255.0f, 0.85f};

    // Labels let pointer events through by default (a button's label never blocks its button).
    Label() { raycastTarget = false; }
    // The font in use, or nullptr (logged once) when it cannot be loaded: the label draws nothing.
    const Font* resolvedFont() const;
    // The glyphs as placed in the current rectangle (recomputed only when something changed).
    const TextLayoutResult& layout();
    // The size the text needs on one line per paragraph (wrapped at the width when wrap is on).
    glm::vec2 preferredSize();
    // The size the text is laid out at: fontSize, or the size best fit chose.
    float fittedFontSize();
    // True when the laid-out text does not fit the rectangle (too wide or tall, a word broken
    // inside, lines dropped); an empty text always fits.
    bool Overflows();
    void Populate(UiMesh& mesh, const UiDrawContext& context) override;

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, fontSizeMin = 0, lineSpacing = 0, width = 0, height = 0, x = 0, y = 0;
        glm::vec4 color{0.0f};
        TextAnchor alignment{};
        bool wrap = false, truncate = false, richText = false, bold = false, allCaps = false, bestFit = false;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;
    Key key_;
    bool valid_ = false;
    TextLayoutResult layout_;
    float fittedSize_ = 0;
};

}  // namespace eng
