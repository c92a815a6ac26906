// The distance-field atlas, glyph layout (wrapping, alignment, truncation) and missing fonts.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiFixture.h"

namespace eng {
namespace {

const Font& Body() {
    const Font* f = FontLibrary::Get(FontFace::Body);
    if (!f) throw std::runtime_error("body font missing");
    return *f;
}

// The atlas value at a UV position.
int FieldAt(const Font& font, float u, float v) {
    const UiTexture& t = *font.atlas();
    const int x = std::clamp(int(u * float(t.width())), 0, t.width() - 1);
    const int y = std::clamp(int(v * float(t.height())), 0, t.height() - 1);
    return t.pixels()[size_t(y) * size_t(t.width()) + size_t(x)];
}

TEST(FontTest, BothFacesLoadWithAFieldThatIsHighInsideAndLowOutside) {
    for (FontFace face : {FontFace::Display, FontFace::Body}) {
        const Font* font = FontLibrary::Get(face);
        ASSERT_NE(font, nullptr);
        EXPECT_GT(font->glyphCount(), 180u);
        const Glyph* l = font->Find(U'l');
        const Glyph* o = font->Find(U'o');
        ASSERT_TRUE(l && l->visible && o && o->visible);
        // The stem of an 'l' is inside, the cell's corner outside, the hole of an 'o' outside.
        EXPECT_GT(FieldAt(*font, (l->u0 + l->u1) / 2, (l->v0 + l->v1) / 2), 150);
        EXPECT_LT(FieldAt(*font, l->u0 + 0.0005f, l->v0 + 0.0005f), 20);
        EXPECT_LT(FieldAt(*font, (o->u0 + o->u1) / 2, (o->v0 + o->v1) / 2), 128);
        // A missing character falls back to '?'.
        EXPECT_EQ(font->Find(U'\x4E2D')->codepoint, U'?');
    }
    EXPECT_NE(FontLibrary::LoadedPath(FontFace::Display), FontLibrary::LoadedPath(FontFace::Body));
}

std::vector<StyledChar> Plain(const char* s, float size = 48) {
    TextStyle st;
    st.size = size;
    return RichText::Parse(s, st);
}

TEST(TextLayoutTest, LongLinesWrapAtSpacesAndWordsTooLongBreakInside) {
    TextSettings s;
    s.font = &Body();
    s.rect = Rect{0, 0, 300, 1000};
    s.alignment = TextAnchor::UpperLeft;
    const auto text = Plain("tap to play tap to play tap to play");
    const TextLayoutResult r = TextLayout::Build(text, s);
    EXPECT_GT(r.lineCount, 1);
    EXPECT_LE(r.extent.x, 300.01f);
    // A word longer than the line breaks inside.
    const TextLayoutResult one = TextLayout::Build(Plain("Wiiiiiiiiiiiiiiiiiiiiiiiiiiiiide"), s);
    EXPECT_GT(one.lineCount, 1);
    EXPECT_LE(one.extent.x, 300.5f);
    // Without wrapping it overflows on one line.
    s.wrap = false;
    EXPECT_EQ(TextLayout::Build(text, s).lineCount, 1);
    // Explicit newlines always break.
    EXPECT_EQ(TextLayout::Build(Plain("a\nb\n\nc"), s).lineCount, 4);
}

TEST(TextLayoutTest, AlignmentAndTruncationFollowTheRectangle) {
    TextSettings s;
    s.font = &Body();
    s.rect = Rect{-200, -100, 400, 200};
    const auto text = Plain("Hi");
    auto inkCentre = [](const TextLayoutResult& r) {
        float lo = 1e9f, hi = -1e9f;
        for (const LaidGlyph& g : r.glyphs) {
            lo = std::min(lo, g.quad.xMin());
            hi = std::max(hi, g.quad.xMax());
        }
        return (lo + hi) / 2;
    };
    s.alignment = TextAnchor::MiddleCenter;
    EXPECT_NEAR(inkCentre(TextLayout::Build(text, s)), 0.0f, 4.0f);
    s.alignment = TextAnchor::MiddleLeft;
    const float left = inkCentre(TextLayout::Build(text, s));
    s.alignment = TextAnchor::MiddleRight;
    const float right = inkCentre(TextLayout::Build(text, s));
    EXPECT_LT(left, -100);
    EXPECT_GT(right, 100);
    EXPECT_NEAR(left + right, 0.0f, 4.0f);
    // Upper puts the first line's top at the rectangle's top; lower its bottom at the bottom.
    s.alignment = TextAnchor::UpperCenter;
    const TextLayoutResult up = TextLayout::Build(text, s);
    s.alignment = TextAnchor::LowerCenter;
    const TextLayoutResult down = TextLayout::Build(text, s);
    EXPECT_NEAR(up.glyphs[0].quad.y - down.glyphs[0].quad.y, 200 - up.extent.y, 0.01f);
    // Truncation keeps only the lines that fit: 200 units hold 2 lines of 48-unit text in this face.
    s.truncate = true;
    const int fit = int(200 / (48 * Body().lineHeight()));
    EXPECT_EQ(TextLayout::Build(Plain("a\nb\nc\nd\ne\nf"), s).lineCount, fit);
}

using LabelTest = test::UiFixture;

TEST_F(LabelTest, AMissingFontIsLoggedOnceAndTheLabelDrawsNothing) {
    FontLibrary::SetSearch(FontFace::Display, {"/nonexistent/Font.ttf"}, "");
    LogCapture log;
    RectTransform& rt = Element("title", {800, 200});
    Label& label = rt.gameObject().AddComponent<Label>();
    label.font = FontFace::Display;
    label.text = "GO !!!";
    world.Step(3);
    // Headless, the draw data is only made when asked for: that is when the font is looked for.
    EXPECT_TRUE(world.engine().Service<UiSystem>().lastMesh().indices.empty());
    world.Step();
    EXPECT_TRUE(world.engine().Service<UiSystem>().lastMesh().indices.empty());
    EXPECT_TRUE(log.Contains("no display font", LogLevel::Error));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    FontLibrary::ResetSearch();
    label.font = FontFace::Display;
    world.Step();
    EXPECT_FALSE(world.engine().Service<UiSystem>().lastMesh().indices.empty());
}

TEST_F(LabelTest, OutlineAndShadowAddQuadsInTheirColours) {
    RectTransform& rt = Element("score", {600, 200});
    Label& label = rt.gameObject().AddComponent<Label>();
    label.text = "<b>80</b>";
    label.outlineWidth = 5;
    label.shadow = true;
    world.Step();
    const UiMesh& mesh = world.engine().Service<UiSystem>().lastMesh();
    ASSERT_EQ(mesh.vertices.size(), 2u * 2u * 4u);  // two glyphs, shadow + face
    const UiVertex& shadow = mesh.vertices[0];
    const UiVertex& face = mesh.vertices[8];
    EXPECT_EQ(shadow.color, UiMesh::PackColor(label.shadowColor));
    EXPECT_EQ(face.color, UiMesh::PackColor(label.color));
    EXPECT_EQ(face.outlineColor, UiMesh::PackColor(label.outlineColor));
    EXPECT_GT(face.outline, 0.0f);
    EXPECT_GT(face.mode, 1.0f);  // bold dilates the field
    // The shadow sits 4 units right and down (one pixel per unit at 1080 wide).
    EXPECT_NEAR(shadow.position.x - face.position.x, 4.0f, 1e-3f);
    EXPECT_NEAR(shadow.position.y - face.position.y, -4.0f, 1e-3f);
}

}  // namespace
}  // namespace eng
