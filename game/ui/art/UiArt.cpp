/*
 * Draws the UI's panels, buttons, ribbons, bars, fields, cards and backdrops in code. A call for a
 * piece turns its arguments into a text key and asks ArtCache for that key, passing the matching
 * Draw function as the way to make the picture. Draw functions work in canvas units with y growing
 * downwards, layering shadow, outline, fill and then highlights; the Painter applies the scale.
 * Borders and margins are multiplied by the scale by hand, because SlicedArt holds them in pixels,
 * and they travel through the cache as a list of floats beside the image.
 */
#include "game/ui/art/UiArt.h"

#include <algorithm>
#include <cmath>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ui/art/ArtCache.h"
#include "engine/ui/art/Painter.h"
#include "game/ui/art/Palette.h"

namespace game::ui {

using eng::art::ArtImage;
using eng::art::Box;
using eng::art::Paint;
using eng::art::Painter;
using eng::art::Shape;
namespace color = eng::art::color;

namespace {

// Rounds up so a fractional size never cuts off the last row or column: 292 units at scale 0.7 is
// 204.4, which gives 205 pixels.
int Px(float units, float scale) { return int(std::ceil(units * scale)); }

// The shadow every raised piece casts: navy, soft, a little below.
void DropShadow(Painter& p, const Shape& s, float drop, float blur, float alpha) {
    p.Shadow(s, {0.0f, drop}, blur, color::WithAlpha(Palette::navy, alpha));
}

// A soft white band just inside the top edge: the light catching a rounded rim.
void TopRim(Painter& p, const Shape& s, const Box& box, float inset, float width, float alpha) {
    // The clip keeps only the upper half of the box, with 10 spare units at the top and sides so
    // the rim itself isn't trimmed there. The gradient reaches zero alpha at the same middle line,
    // so the cut doesn't show.
    p.SetClip(Shape::Rect(Box{box.min - 10.0f, {box.max.x + 10.0f, box.center().y}}));
    p.Fill(s.Grow(-inset).Outline(width), Paint::Linear({0, box.min.y}, {0, box.center().y},
                                                        color::WithAlpha(Palette::white, alpha),
                                                        color::WithAlpha(Palette::white, 0.0f)));
    // This drops the clip altogether and doesn't bring back an earlier one, so a caller with its
    // own clip has to finish with it before calling TopRim.
    p.ClearClip();
}

// A colour fading from full alpha at one edge of the box (top or bottom) to nothing at its middle.
Paint Fading(const Box& box, glm::vec4 c, float alpha, bool fromTop) {
    const glm::vec2 edge{0, fromTop ? box.min.y : box.max.y};
    return Paint::Linear(edge, {0, box.center().y}, color::WithAlpha(c, alpha), color::WithAlpha(c, 0.0f));
}

// Recipe keys: the piece's name and every argument it is drawn from.
void Put(std::string& key, float v) {
    // Six significant digits go into the key, so two values that differ only beyond that share one
    // picture. The leading bar keeps neighbours apart: 1 then 23 gives "|1|23", not the same text
    // as 12 then 3.
    char buf[24];
    std::snprintf(buf, sizeof buf, "|%.6g", double(v));
    key += buf;
}
void Put(std::string& key, glm::vec2 v) {
    Put(key, v.x);
    Put(key, v.y);
}
void Put(std::string& key, glm::vec4 v) {
    for (int i = 0; i < 4; ++i) Put(key, v[i]);
}
// The exact overload for bool. An int argument to Key would be ambiguous between float and bool,
// so numbers have to be passed as floats; a string literal would silently convert to bool and lose
// its text.
void Put(std::string& key, bool v) { key += v ? "|1" : "|0"; }
void Put(std::string& key, ButtonColor c) { Put(key, float(int(c))); }
// Appends the arguments from left to right, so their order is part of the key: Key("TextField",
// true, 2.0f) gives "TextField|1|2". Whatever changes the drawing must be passed here, or
// different pictures would share an entry. A Put overload for a new type belongs above this
// template so that the call inside can find it.
template <typename... Args>
std::string Key(const char* name, Args... args) {
    std::string key = name;
    (Put(key, args), ...);
    return key;
}

// A sliced piece drawn once per recipe; its borders, margins and density are kept with the picture.
SlicedArt CachedSliced(const std::string& key, const std::function<SlicedArt()>& draw) {
    std::vector<float> notes;
    SlicedArt out;
    // The cache deals in an image and a list of floats, so the slice data is packed into nine
    // numbers here and unpacked below. The two orders must match, and a new SlicedArt field needs
    // a place in both as well as a new count in the size check.
    out.image = eng::art::ArtCache::Get(
        key,
        [&](std::vector<float>& n) {
            SlicedArt a = draw();
            n = {a.border.x, a.border.y, a.border.z, a.border.w, a.margin.x, a.margin.y, a.margin.z, a.margin.w,
                 a.pixelsPerUnit};
            // The explicit move matters: image is a member of a local, not the local itself, so a
            // plain return would copy the pixels.
            return std::move(a.image);
        },
        &notes);
    // With any other count the defaults stay: no border, no margin and one pixel per unit.
    if (notes.size() == 9) {
        out.border = {notes[0], notes[1], notes[2], notes[3]};
        out.margin = {notes[4], notes[5], notes[6], notes[7]};
        out.pixelsPerUnit = notes[8];
    }
    return out;
}

}  // namespace

// The upper colour of a button's face gradient, paired with FaceBottom. The return after the
// switch covers a value outside the enumerators, which comes out green in both functions.
glm::vec4 UiArt::FaceTop(ButtonColor c) {
    switch (c) {
        case ButtonColor::Green: return Palette::greenTop;
        case ButtonColor::Blue: return Palette::blueTop;
        case ButtonColor::Purple: return Palette::purpleTop;
        case ButtonColor::GreyPink: return color::Lighten(Palette::pink, 0.12f);
        case ButtonColor::Gold: return color::Hex(0xFFDA5C);
    }
    return Palette::greenTop;
}

// The lower end of the face gradient. DrawPillButton also derives the lip from it, so a change
// here recolours the lip and the seam too.
glm::vec4 UiArt::FaceBottom(ButtonColor c) {
    switch (c) {
        case ButtonColor::Green: return Palette::greenBottom;
        case ButtonColor::Blue: return Palette::blueBottom;
        case ButtonColor::Purple: return Palette::purpleBottom;
        case ButtonColor::GreyPink: return color::Hex(0xF25C70);
        case ButtonColor::Gold: return color::Hex(0xFFAE1F);
    }
    return Palette::greenBottom;
}

// ---- The drawing of each piece ----
namespace {

SlicedArt DrawPanel(float scale) {
    const float m = 36, w = 220, h = 220, r = 32;
    SlicedArt out;
    out.image = ArtImage(Px(w + 2 * m, scale), Px(h + 2 * m, scale));
    Painter p(out.image, scale);
    // The panel sits 6 units above the centre of its canvas, leaving 42 units below and 30 above,
    // because the shadow falls downwards. The border and margin below repeat that shift of 6 and
    // must change with it.
    const Box box{{m, m - 6}, {m + w, m + h - 6}};
    const Shape panel = Shape::RoundedRect(box, r);
    DropShadow(p, panel, 12, 20, 0.28f);
    p.OutlineOutside(panel, 4, Palette::creamEdge);
    p.Fill(panel, Paint::Linear({0, box.min.y}, {0, box.max.y},
                                {{0.0f, Palette::creamLight}, {0.55f, Palette::cream}, {1.0f, Palette::creamShade}}));
    TopRim(p, panel, box, 3, 3, 0.9f);
    p.InnerGlow(panel, 14, Fading(box, Palette::creamEdge, 0.4f, false));
    // Margin, corner radius and 10 units to spare make 78 at the sides. With the shift that is 84
    // at the bottom and 72 at the top, so each slice line lies 10 units beyond the end of the
    // corner curve and stretching doesn't bend the corners.
    const float b = (m + r + 10) * scale;
    out.border = {b, b + 6 * scale, b, b - 6 * scale};
    out.margin = {m * scale, (m + 6) * scale, m * scale, (m - 6) * scale};
    out.pixelsPerUnit = scale;
    return out;
}

// The given size covers face and lip together, so the face is 10 units shorter than size.y.
// Pressing slides the face down by 6 and leaves 4 units of lip below it, while the body keeps its
// place; image size, border and margin are therefore equal in both states and can be swapped
// without a jump.
SlicedArt DrawPillButton(ButtonColor c, bool pressed, glm::vec2 size, float scale) {
    const float m = 28, lip = 10, sink = pressed ? 6.0f : 0.0f;
    const float faceH = size.y - lip;
    SlicedArt out;
    out.image = ArtImage(Px(size.x + 2 * m, scale), Px(size.y + 2 * m, scale));
    Painter p(out.image, scale);
    const glm::vec4 top = pressed ? color::Darken(UiArt::FaceTop(c), 0.1f) : UiArt::FaceTop(c);
    const glm::vec4 bottom = pressed ? color::Darken(UiArt::FaceBottom(c), 0.1f) : UiArt::FaceBottom(c);
    // Taken from the undarkened face colour, so the lip looks the same pressed or not.
    const glm::vec4 lipColor = color::Mix(color::Darken(UiArt::FaceBottom(c), 0.42f), Palette::navy, 0.2f);
    const Box faceBox{{m, m + sink}, {m + size.x, m + sink + faceH}};
    const Shape face = Shape::Pill(faceBox);
    // The face is joined in because its tighter ends reach past the body's curve. On a button 100
    // units high the body's ends have radius 50 and the face's 45, and at the upper corners the
    // unpressed face sticks out by about 2 units. Without the union the outline and shadow would
    // miss that part.
    const Shape body = Shape::Pill(Box{{m, m}, {m + size.x, m + faceH + lip}}).Union(face);
    // Pressed, the shape is lifted by 2 and the drop is 5, so the shadow ends up 3 units below
    // instead of 9, and tighter: the button seems closer to the surface.
    DropShadow(p, body.Translate({0, pressed ? -2.0f : 0.0f}), pressed ? 5 : 9, pressed ? 8 : 12, 0.35f);
    p.OutlineOutside(body, 3.5f, color::WithAlpha(Palette::navy, 0.85f));
    p.Fill(body, lipColor);
    p.Fill(face, Paint::Linear({0, faceBox.min.y}, {0, faceBox.max.y}, top, bottom));
    // Gloss: a soft pill across the upper half of the face.
    const float gi = faceH * 0.22f;
    // The gloss runs from 7 units under the face's top to 46% of its height, so it has a positive
    // height only when faceH is above about 15.2 units.
    const Box gloss{{faceBox.min.x + gi, faceBox.min.y + 7}, {faceBox.max.x - gi, faceBox.min.y + faceH * 0.46f}};
    p.Fill(Shape::Pill(gloss), Paint::Linear({0, gloss.min.y}, {0, gloss.max.y}, color::WithAlpha(Palette::white, 0.55f),
                                             color::WithAlpha(Palette::white, 0.08f)));
    // A thin dark seam where the face meets the lip.
    p.SetClip(Shape::Rect(Box{{0, faceBox.center().y}, {size.x + 2 * m, size.y + 2 * m}}));
    p.Stroke(face, 2.0f, color::WithAlpha(color::Darken(lipColor, 0.3f), 0.5f));
    p.ClearClip();
    const float side = (m + faceH * 0.5f + 4) * scale;
    // Bottom and top both come to 68 units, 136 together in an image of size.y + 56, so rows are
    // left to stretch between them only when size.y is above 80.
    out.border = {side, (m + lip + 30) * scale, side, (m + 40) * scale};
    out.margin = {m * scale, m * scale, m * scale, m * scale};
    out.pixelsPerUnit = scale;
    return out;
}

// Drawn at its final size and returned without slice data. The band takes the top 72% of the
// height and the tails hang 28% lower, ending at the full height. For 400 by 100 the band is 72
// high, the tails span 28 to 100, and each tail is 80 wide with 44.8 of that running in behind the
// band.
ArtImage DrawRibbon(glm::vec4 base, glm::vec2 size, float scale) {
    const float m = 24;
    ArtImage img(Px(size.x + 2 * m, scale), Px(size.y + 2 * m, scale));
    Painter p(img, scale);
    const float bandH = size.y * 0.72f, tailW = size.x * 0.16f, drop = size.y - bandH;
    const float x0 = m, x1 = m + size.x, y0 = m;
    const Box band{{x0 + tailW * 0.55f, y0}, {x1 - tailW * 0.55f, y0 + bandH}};
    // Tails: behind the band's ends, lower, with a V notch.
    const float ty0 = y0 + drop, ty1 = y0 + drop + bandH, notch = tailW * 0.42f;
    const Shape leftTail = Shape::Polygon({{x0, ty0}, {band.min.x + tailW * 0.7f, ty0}, {band.min.x + tailW * 0.7f, ty1},
                                           {x0, ty1}, {x0 + notch, (ty0 + ty1) * 0.5f}});
    const Shape rightTail = Shape::Polygon({{x1, ty0}, {band.max.x - tailW * 0.7f, ty0}, {band.max.x - tailW * 0.7f, ty1},
                                            {x1, ty1}, {x1 - notch, (ty0 + ty1) * 0.5f}});
    // Folds: the dark triangles where the band turns back into the tails.
    const Shape leftFold = Shape::Polygon({{band.min.x, band.max.y}, {band.min.x + tailW * 0.7f, band.max.y},
                                           {band.min.x + tailW * 0.7f, ty1}});
    const Shape rightFold = Shape::Polygon({{band.max.x, band.max.y}, {band.max.x - tailW * 0.7f, band.max.y},
                                            {band.max.x - tailW * 0.7f, ty1}});
    const Shape bandShape = Shape::RoundedRect(band, 10);
    // One union for shadow and outline: overlapping parts cast a single shadow, and no navy line
    // appears where they meet. The fills then go from back to front, tails, folds and band, so
    // each covers the inner ends of the one before.
    const Shape all = leftTail.Union(rightTail).Union(bandShape).Union(leftFold).Union(rightFold);
    DropShadow(p, all, 8, 10, 0.3f);
    p.OutlineOutside(all, 4.5f, Palette::navy);
    const glm::vec4 tailTop = color::Darken(base, 0.18f), tailBottom = color::Darken(base, 0.32f);
    p.Fill(leftTail.Union(rightTail), Paint::Linear({0, ty0}, {0, ty1}, tailTop, tailBottom));
    p.Fill(leftFold.Union(rightFold), color::Darken(base, 0.5f));
    p.Fill(bandShape, Paint::Linear({0, band.min.y}, {0, band.max.y},
                                    {{0.0f, color::Lighten(base, 0.25f)}, {0.5f, base}, {1.0f, color::Darken(base, 0.12f)}}));
    // A light stripe near the top and a stitched line along both edges.
    p.Fill(Shape::Pill(Box{{band.min.x + 20, band.min.y + 8}, {band.max.x - 20, band.min.y + 8 + bandH * 0.16f}}),
           color::WithAlpha(Palette::white, 0.35f));
    for (float y : {band.min.y + bandH * 0.12f, band.max.y - bandH * 0.12f}) {
        // Dashes start every 26 units and are 12 long plus the round caps. Stopping 30 short of
        // the band's end means the last one finishes at least 16 units before it.
        for (float x = band.min.x + 22; x < band.max.x - 30; x += 26)
            p.Fill(Shape::Capsule({x, y}, {x + 12, y}, 1.6f), color::WithAlpha(Palette::white, y < band.center().y ? 0.0f : 0.35f));
    }
    return img;
}

SlicedArt DrawCurrencyChip(float scale) {
    const float m = 12, w = 300, h = 86;
    SlicedArt out;
    out.image = ArtImage(Px(w + 2 * m, scale), Px(h + 2 * m, scale));
    Painter p(out.image, scale);
    const Box box{{m, m}, {m + w, m + h}};
    const Shape chip = Shape::Pill(box);
    p.Fill(chip, Paint::Linear({0, box.min.y}, {0, box.max.y}, color::WithAlpha(Palette::navy, 0.62f),
                               color::WithAlpha(Palette::navy, 0.48f)));
    p.Stroke(chip.Grow(-1.5f), 2.5f, color::WithAlpha(Palette::white, 0.16f));
    p.InnerGlow(chip, 10, Fading(box, Palette::navy, 0.35f, false));
    // At the sides the slice line lies 2 units past the round end (12 + 43 + 2 = 57). Top and
    // bottom stop 2 units before the middle (53 each), which leaves 4 of the 110 rows to stretch.
    const float side = (m + h * 0.5f + 2) * scale, cap = (m + h * 0.5f - 2) * scale;
    out.border = {side, cap, side, cap};
    out.margin = {m * scale, m * scale, m * scale, m * scale};
    out.pixelsPerUnit = scale;
    return out;
}

SlicedArt DrawBarTrack(float scale) {
    // DrawBarFill uses the same margin, width and height, giving both images the same canvas and
    // the same borders. Keep the numbers in step so that a fill laid over a track at the same size
    // lines up with it.
    const float m = 8, w = 200, h = 48;
    SlicedArt out;
    out.image = ArtImage(Px(w + 2 * m, scale), Px(h + 2 * m, scale));
    Painter p(out.image, scale);
    const Box box{{m, m}, {m + w, m + h}};
    const Shape track = Shape::Pill(box);
    p.OutlineOutside(track, 4, color::WithAlpha(Palette::navy, 0.9f));
    p.Fill(track, color::Hex(0x2A2F5A));
    // Sunken: a shade falling from the top edge.
    p.InnerGlow(track, 12, Fading(box, color::Hex(0x0E1130), 0.85f, true));
    const float side = (m + h * 0.5f + 2) * scale, cap = (m + h * 0.5f - 2) * scale;
    out.border = {side, cap, side, cap};
    out.margin = {m * scale, m * scale, m * scale, m * scale};
    out.pixelsPerUnit = scale;
    return out;
}

SlicedArt DrawBarFill(glm::vec4 top, glm::vec4 bottom, float scale) {
    const float m = 8, w = 200, h = 48, inset = 4;
    SlicedArt out;
    out.image = ArtImage(Px(w + 2 * m, scale), Px(h + 2 * m, scale));
    Painter p(out.image, scale);
    // The fill is 4 units smaller on each side, leaving a rim of the track in view around it. The
    // borders below are still worked out from the full height, to match the track's.
    const Box box{{m + inset, m + inset}, {m + w - inset, m + h - inset}};
    const Shape fill = Shape::Pill(box);
    p.Fill(fill, Paint::Linear({0, box.min.y}, {0, box.max.y}, top, bottom));
    p.Fill(Shape::Pill(Box{{box.min.x + 10, box.min.y + 4}, {box.max.x - 10, box.min.y + 14}}),
           color::WithAlpha(Palette::white, 0.5f));
    p.InnerGlow(fill, 8, Fading(box, color::Darken(bottom, 0.35f), 0.5f, false));
    const float side = (m + h * 0.5f + 2) * scale, cap = (m + h * 0.5f - 2) * scale;
    out.border = {side, cap, side, cap};
    out.margin = {m * scale, m * scale, m * scale, m * scale};
    out.pixelsPerUnit = scale;
    return out;
}

SlicedArt DrawTextField(bool focused, float scale) {
    const float m = 14, w = 240, h = 120, r = 28;
    SlicedArt out;
    out.image = ArtImage(Px(w + 2 * m, scale), Px(h + 2 * m, scale));
    Painter p(out.image, scale);
    const Box box{{m, m}, {m + w, m + h}};
    const Shape field = Shape::RoundedRect(box, r);
    // Only the outline depends on focus. Both widths, 7 and 4, fit in the 14-unit margin, so the
    // border and margin are the same in both states and the field doesn't shift when focus
    // changes.
    if (focused) p.OutlineOutside(field, 7, color::WithAlpha(Palette::blueTop, 0.9f));
    else p.OutlineOutside(field, 4, color::Hex(0xD9C9AE));
    p.Fill(field, Palette::white);
    // Inset: a soft shade under the top edge.
    p.InnerGlow(field, 14, Fading(box, color::Hex(0x8C7A5E), 0.3f, true));
    const float b = (m + r + 6) * scale;
    out.border = {b, b, b, b};
    out.margin = {m * scale, m * scale, m * scale, m * scale};
    out.pixelsPerUnit = scale;
    return out;
}

// Drawn at its final size, with no margin reported: the image has 30 units of room on each side,
// 26 above and 34 below the card. The optional picture callback paints between the rays and the
// inner glow.
ArtImage DrawCard(glm::vec4 top, glm::vec4 bottom, glm::vec2 size, float scale, const UiArt::PictureFn& picture) {
    const float m = 30, r = 40, pad = 18;
    ArtImage img(Px(size.x + 2 * m, scale), Px(size.y + 2 * m, scale));
    Painter p(img, scale);
    const Box box{{m, m - 4}, {m + size.x, m + size.y - 4}};
    const Shape card = Shape::RoundedRect(box, r);
    DropShadow(p, card, 14, 20, 0.32f);
    p.OutlineOutside(card, 5, Palette::navy);
    p.Fill(card, Paint::Linear({0, box.min.y}, {0, box.max.y}, Palette::creamLight, Palette::creamShade));
    // The picture area, with light rays and soft circles.
    const Box pic{{box.min.x + pad, box.min.y + pad}, {box.max.x - pad, box.max.y - size.y * 0.22f}};
    const Shape pictureShape = Shape::RoundedRect(pic, r - pad * 0.5f);
    p.Fill(pictureShape, Paint::Linear({0, pic.min.y}, {0, pic.max.y}, top, bottom));
    p.SetClip(pictureShape);
    // The rays fan out from a point 40 units under the picture area, so their tip stays hidden by
    // the clip.
    const glm::vec2 c = {pic.center().x, pic.max.y + 40};
    for (int i = 0; i < 9; ++i) {
        // Nine rays from -70 to 70 degrees in steps of 17.5, the fifth pointing straight up. Each
        // is a triangle 8 degrees wide; 0.01745 turns degrees into radians, and the cosine is
        // negated because up is negative y.
        const float a = -70.0f + float(i) * 17.5f;
        p.Fill(Shape::Polygon({c, c + glm::vec2(std::sin((a - 4) * 0.01745f), -std::cos((a - 4) * 0.01745f)) * 900.0f,
                               c + glm::vec2(std::sin((a + 4) * 0.01745f), -std::cos((a + 4) * 0.01745f)) * 900.0f}),
               color::WithAlpha(Palette::white, 0.10f));
    }
    p.Fill(Shape::Circle({pic.min.x + 70, pic.min.y + 90}, 46), color::WithAlpha(Palette::white, 0.18f));
    p.Fill(Shape::Circle({pic.max.x - 60, pic.min.y + 170}, 28), color::WithAlpha(Palette::white, 0.14f));
    if (picture) {
        // The callback shares this painter and is given the area in canvas units, with the rounded
        // clip already set. It may set or clear a clip of its own, so the clip is set again before
        // the glow.
        picture(p, pic);
        p.SetClip(pictureShape);
    }
    p.InnerGlow(pictureShape, 26, color::WithAlpha(color::Darken(bottom, 0.4f), 0.35f));
    // The clip must go before the stroke, or any part of the line outside the picture's edge would
    // be cut away.
    p.ClearClip();
    p.Stroke(pictureShape, 3, color::WithAlpha(Palette::navy, 0.35f));
    TopRim(p, card, box, 3, 3, 0.9f);
    return img;
}

// The size is in pixels here, as no scale is applied.
ArtImage DrawBackdrop(glm::vec4 top, glm::vec4 bottom, glm::vec2 size) {
    ArtImage img(Px(size.x, 1.0f), Px(size.y, 1.0f));
    Painter p(img);
    const Shape all = Shape::Rect(Box{{0, 0}, size});
    p.Fill(all, Paint::Linear({0, 0}, {0, size.y}, top, bottom));
    // Soft light circles (bokeh) and a glow behind the middle.
    p.Fill(all, Paint::Radial({size.x * 0.5f, size.y * 0.42f}, size.x * 0.9f, color::WithAlpha(Palette::white, 0.22f),
                              color::WithAlpha(Palette::white, 0.0f)));
    const glm::vec3 dots[] = {{0.12f, 0.10f, 0.10f}, {0.85f, 0.18f, 0.14f}, {0.22f, 0.55f, 0.07f},
                              {0.90f, 0.62f, 0.09f}, {0.10f, 0.86f, 0.12f}, {0.70f, 0.92f, 0.08f}};
    // x and y are fractions of width and height, but the radius is a fraction of the width alone,
    // which keeps the circles round on any aspect. At 1080 by 1920 the first is centred at (129.6,
    // 192) with radius 108.
    for (const auto& d : dots) {
        const glm::vec2 c{d.x * size.x, d.y * size.y};
        const float r = d.z * size.x;
        p.Fill(Shape::Circle(c, r), Paint::Radial(c, r, color::WithAlpha(Palette::white, 0.16f),
                                                  color::WithAlpha(Palette::white, 0.04f)));
    }
    return img;
}

}  // namespace

// Every piece is drawn once per recipe (ArtCache) and shared by all screens and scene loads.
SlicedArt UiArt::Panel(float scale) {
    return CachedSliced(Key("Panel", scale), [&] { return DrawPanel(scale); });
}

SlicedArt UiArt::PillButton(ButtonColor c, bool pressed, glm::vec2 size, float scale) {
    return CachedSliced(Key("PillButton", c, pressed, size, scale), [&] { return DrawPillButton(c, pressed, size, scale); });
}

SlicedArt UiArt::RoundButton(ButtonColor c, bool pressed, float diameter, float scale) {
    // Shares its cache entry with a PillButton of the same size. Clearing the border affects only
    // this returned struct, not the stored numbers, and tells the UI there is nothing to slice;
    // margin and density stay.
    SlicedArt out = PillButton(c, pressed, {diameter, diameter}, scale);
    out.border = glm::vec4(0.0f);
    return out;
}

ArtImage UiArt::Ribbon(glm::vec4 base, glm::vec2 size, float scale) {
    return eng::art::ArtCache::Get(Key("Ribbon", base, size, scale), [&] { return DrawRibbon(base, size, scale); });
}

SlicedArt UiArt::CurrencyChip(float scale) {
    return CachedSliced(Key("CurrencyChip", scale), [&] { return DrawCurrencyChip(scale); });
}

SlicedArt UiArt::BarTrack(float scale) {
    return CachedSliced(Key("BarTrack", scale), [&] { return DrawBarTrack(scale); });
}

SlicedArt UiArt::BarFill(glm::vec4 top, glm::vec4 bottom, float scale) {
    return CachedSliced(Key("BarFill", top, bottom, scale), [&] { return DrawBarFill(top, bottom, scale); });
}

SlicedArt UiArt::TextField(bool focused, float scale) {
    return CachedSliced(Key("TextField", focused, scale), [&] { return DrawTextField(focused, scale); });
}

// A pictureKey must name everything the callback draws from, because a second call with the same
// key gets the first picture back without running the callback. With a callback but no key the
// card is redrawn on each call; without a callback the key is ignored.
ArtImage UiArt::Card(glm::vec4 top, glm::vec4 bottom, glm::vec2 size, float scale, const PictureFn& picture,
                     const std::string& pictureKey) {
    // A card's picture is code of the caller's: it has a recipe only when the caller names it.
    if (picture && !pictureKey.empty())
        return eng::art::ArtCache::Get(Key("Card", top, bottom, size, scale) + "|" + pictureKey,
                                       [&] { return DrawCard(top, bottom, size, scale, picture); });
    if (picture) return DrawCard(top, bottom, size, scale, picture);
    return eng::art::ArtCache::Get(Key("Card", top, bottom, size, scale), [&] { return DrawCard(top, bottom, size, scale, {}); });
}

// Builds a key in the same format as Key, numbers first and then four values per colour. The
// counts aren't recorded, so one colour and four equal numbers give the same text; a name should
// keep to one argument layout.
std::string UiArt::Recipe(const std::string& name, std::initializer_list<float> numbers,
                          std::initializer_list<glm::vec4> colours) {
    std::string key = name;
    for (float v : numbers) Put(key, v);
    for (glm::vec4 c : colours) Put(key, c);
    return key;
}

ArtImage UiArt::Backdrop(glm::vec4 top, glm::vec4 bottom, glm::vec2 size) {
    return eng::art::ArtCache::Get(Key("Backdrop", top, bottom, size), [&] { return DrawBackdrop(top, bottom, size); });
}

}  // namespace game::ui
