/*
 * Draws the interface icons as vector shapes on a 100-unit canvas whose y axis points down, and
 * caches the result by icon and pixel size. IconArt::Draw asks the cache, which gets the picture
 * from DrawIcon when it has none; that sets up the scale and hands a Painter to one function per
 * icon. Each of those builds its shapes, calls Sticker once with the whole silhouette for the drop
 * and outline, then paints the parts over it from back to front, so the order of fills decides
 * what covers what.
 */
#include "game/ui/art/IconArt.h"

#include <string>

#include "engine/ui/art/ArtCache.h"

#include <cmath>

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

constexpr float kOutline = 5.5f;  // navy sticker outline, design units

// The sticker base every icon sits on: a soft drop and a navy outline around the silhouette.
void Sticker(Painter& p, const Shape& silhouette) {
    // The silhouette has to be the union of an icon's parts and come before their fills: a Sticker
    // for each part would draw navy across its neighbours.
    const Shape outer = silhouette.Grow(kOutline);
    p.Shadow(outer, {0, 3.5f}, 3.0f, color::WithAlpha(Palette::navy, 0.35f));
    p.Fill(outer, Palette::navy);
}

// Callers pass the part's own top and bottom so the full colour range shows: the bars of Close end
// at 27 - 10 = 17 and 73 + 10 = 83.
Paint Vertical(float y0, float y1, glm::vec4 top, glm::vec4 bottom) { return Paint::Linear({0, y0}, {0, y1}, top, bottom); }

// A glint: a soft white ellipse at the upper left of a part.
void Glint(Painter& p, glm::vec2 c, glm::vec2 r, float alpha = 0.7f) {
    // The fade is measured on the longer half-axis: at the default 0.7, alpha falls to 0.175 at
    // the long ends and less far at the short ones.
    p.Fill(Shape::Ellipse(c, r), Paint::Radial(c, std::max(r.x, r.y), color::WithAlpha(Palette::white, alpha),
                                               color::WithAlpha(Palette::white, alpha * 0.25f)));
}

const glm::vec4 kGoldTop = color::Hex(0xFFE68A), kGoldDeep = color::Hex(0xF29A17);
const glm::vec4 kWhiteTop = Palette::white, kWhiteBottom = color::Hex(0xD9E4F5);

void Cash(Painter& p) {
    const glm::vec2 c{50, 50};
    const Shape coin = Shape::Circle(c, 38);
    Sticker(p, coin);
    p.Fill(coin, Vertical(12, 88, kGoldTop, kGoldDeep));
    p.Fill(Shape::Circle(c, 29), Vertical(20, 80, color::Hex(0xF7B52C), color::Hex(0xFFD65A)));
    p.Stroke(Shape::Circle(c, 29), 2.5f, color::WithAlpha(color::Hex(0xC86E00), 0.6f));
    // An embossed dollar sign: light shadow below, deep gold on top.
    const Shape sign = Shape::Arc({50, 41.5f}, 8.5f, 6.0f, 90, 335)
                           .Union(Shape::Arc({50, 58.5f}, 8.5f, 6.0f, -90, 155))
                           .Union(Shape::Capsule({50, 26}, {50, 74}, 2.8f));
    // The sign's arcs join into an S at (50, 50), as 41.5 + 8.5 and 58.5 - 8.5 agree. The pale
    // copy 1.8 lower must come first, so that only its lower edges show.
    p.Fill(sign.Translate({0, 1.8f}), color::WithAlpha(Palette::white, 0.75f));
    p.Fill(sign, color::Hex(0xC46A00));
    Glint(p, {34, 28}, {9, 5.5f});
}

void Diamond(Painter& p) {
    const glm::vec2 tl{30, 20}, tr{70, 20}, l{10, 42}, r{90, 42}, bottom{50, 86}, ml{37, 42}, mr{63, 42};
    const Shape gem = Shape::Polygon({tl, tr, r, bottom, l});
    Sticker(p, gem.Grow(1.5f));
    // Lies beneath the facets, which tile the ungrown gem exactly, so this blue stays visible as a
    // 1.5-unit rim.
    p.Fill(gem.Grow(1.5f), color::Hex(0x1597C2));
    const auto face = [&](std::vector<glm::vec2> pts, uint32_t hex) { p.Fill(Shape::Polygon(std::move(pts)), color::Hex(hex)); };
    face({tl, l, ml}, 0x8AF1FF);
    face({tl, tr, mr, ml}, 0xC8FAFF);
    face({tr, r, mr}, 0x52D9F0);
    face({l, ml, bottom}, 0x3FCBEA);
    face({ml, mr, bottom}, 0x7DEBFA);
    face({mr, r, bottom}, 0x1FA8D4);
    for (auto [a, b] : {std::pair{ml, bottom}, {mr, bottom}, {l, r}, {tl, ml}, {tr, mr}})
        p.Fill(Shape::Capsule(a, b, 0.7f), color::WithAlpha(Palette::white, 0.45f));
    p.Fill(Shape::Star({32, 30}, 9, 2.2f, 4), color::WithAlpha(Palette::white, 0.95f));
}

void Trophy(Painter& p) {
    const Shape bowl = Shape::RoundedRect(Box{{25, 12}, {75, 40}}, 4)
                           .Union(Shape::Circle({50, 36}, 25).Intersect(Shape::Rect(Box{{25, 36}, {75, 62}})));
    const Shape handles = Shape::Arc({26, 32}, 11, 6.5f, 90, 270).Union(Shape::Arc({74, 32}, 11, 6.5f, -90, 90));
    const Shape stem = Shape::Rect(Box{{44, 58}, {56, 72}});
    const Shape base = Shape::RoundedRect(Box{{30, 70}, {70, 80}}, 3).Union(Shape::RoundedRect(Box{{24, 78}, {76, 90}}, 4));
    // Neighbouring parts overlap so the union has no gaps: the bowl reaches 61 and the stem starts
    // at 58, the stem reaches 72 and the base starts at 70.
    Sticker(p, bowl.Union(handles).Union(stem).Union(base));
    p.Fill(handles, Vertical(20, 45, kGoldTop, kGoldDeep));
    p.Fill(stem, color::Hex(0xE08A12));
    p.Fill(base, Vertical(70, 90, Palette::purpleTop, Palette::purpleBottom));
    p.Fill(Shape::RoundedRect(Box{{36, 81}, {64, 86}}, 2), color::WithAlpha(Palette::gold, 0.9f));
    p.Fill(bowl, Vertical(12, 62, kGoldTop, kGoldDeep));
    p.Fill(Shape::Rect(Box{{25, 12}, {75, 18}}), color::Hex(0xFFF1B8));
    p.Fill(Shape::Star({50, 36}, 12, 5.5f, 5).Grow(1.0f), color::Hex(0xFFFBE6));
    p.Fill(Shape::Capsule({33, 24}, {35, 46}, 3.2f), color::WithAlpha(Palette::white, 0.6f));
}

// Shared by both star states, so swapping them moves no edge. The centre is at 54 because a star
// with a tip up reaches 38 above it but only about 31 below (38 x cos 36 degrees).
Shape StarShape() { return Shape::Star({50, 54}, 38, 17, 5).Grow(4.5f); }

void StarLit(Painter& p) {
    const Shape star = StarShape();
    Sticker(p, star);
    p.Fill(star, Vertical(10, 92, color::Hex(0xFFE45C), color::Hex(0xFF9F1A)));
    p.Fill(Shape::Star({50, 54}, 26, 12, 5).Grow(2.5f), Vertical(25, 80, color::Hex(0xFFF3A6), color::Hex(0xFFC23A)));
    Glint(p, {40, 36}, {6, 3.6f}, 0.85f);
}

void StarUnlit(Painter& p) {
    const Shape star = StarShape();
    Sticker(p, star);
    p.Fill(star, Vertical(10, 92, color::Hex(0x8E9AC4), color::Hex(0x5E6894)));
    p.Fill(Shape::Star({50, 54}, 26, 12, 5).Grow(2.5f), Vertical(25, 80, color::Hex(0x6E79A6), color::Hex(0x7F8BB6)));
}

void Gear(Painter& p) {
    const glm::vec2 c{50, 50};
    Shape gear = Shape::Circle(c, 29);
    // The teeth sit at 45-degree steps; each starts 20 units from the centre, inside the 29-unit
    // disc, and ends at 41.
    for (int i = 0; i < 8; ++i) gear = gear.Union(Shape::RoundedRect(Box{{42, 9}, {58, 30}}, 4).Rotate(float(i) * 45.0f, c));
    // Cut before Sticker, so the outline also lines the hole: 12 - 5.5 leaves a radius of 6.5
    // open.
    gear = gear.Subtract(Shape::Circle(c, 12));
    Sticker(p, gear);
    p.Fill(gear, Vertical(10, 90, kWhiteTop, color::Hex(0xB9C6E4)));
    p.Stroke(Shape::Circle(c, 21), 3.0f, color::WithAlpha(color::Hex(0x8E9BC0), 0.7f));
    p.Fill(Shape::Arc(c, 24, 3.5f, 195, 255), color::WithAlpha(Palette::white, 0.9f));
}

void Back(Painter& p) {
    const Shape head = Shape::Polygon({{14, 50}, {46, 20}, {46, 80}}).Grow(4.0f);
    const Shape shaft = Shape::RoundedRect(Box{{38, 38}, {86, 62}}, 7);
    const Shape arrow = head.Union(shaft);
    Sticker(p, arrow);
    p.Fill(arrow, Vertical(16, 84, kWhiteTop, kWhiteBottom));
    p.Fill(Shape::Capsule({46, 43}, {78, 43}, 2.2f), color::WithAlpha(Palette::white, 0.9f));
}

void Close(Painter& p) {
    const Shape x = Shape::Capsule({27, 27}, {73, 73}, 10).Union(Shape::Capsule({73, 27}, {27, 73}, 10));
    Sticker(p, x);
    p.Fill(x, Vertical(17, 83, kWhiteTop, kWhiteBottom));
}

void Lock(Painter& p) {
    // Angles grow clockwise from the right, so 180 to 360 is the upper half. The legs continue it
    // at x = 34 and 66 (50 -/+ 16) with radius 4.5, half the arc's width of 9.
    const Shape shackle = Shape::Arc({50, 38}, 16, 9, 180, 360)
                              .Union(Shape::Capsule({34, 38}, {34, 52}, 4.5f))
                              .Union(Shape::Capsule({66, 38}, {66, 52}, 4.5f));
    const Shape body = Shape::RoundedRect(Box{{22, 46}, {78, 90}}, 11);
    Sticker(p, shackle.Union(body));
    p.Fill(shackle, Vertical(16, 52, color::Hex(0xF2F5FC), color::Hex(0xA5B1CC)));
    p.Fill(body, Vertical(46, 90, kGoldTop, kGoldDeep));
    p.Fill(Shape::Rect(Box{{22, 46}, {78, 52}}).Intersect(body), color::Hex(0xFFF1B8));
    const Shape hole = Shape::Circle({50, 63}, 6.5f).Union(Shape::Polygon({{46, 64}, {54, 64}, {56, 79}, {44, 79}}).Grow(1));
    p.Fill(hole, Palette::navy);
    Glint(p, {31, 57}, {3, 5}, 0.6f);
}

void Play(Painter& p) {
    // The corners average to x = 49.3, so the triangle looks centred though its bounding box is
    // not.
    const Shape tri = Shape::Polygon({{33, 20}, {33, 80}, {82, 50}}).Grow(5.0f);
    Sticker(p, tri);
    p.Fill(tri, Vertical(15, 85, kWhiteTop, kWhiteBottom));
}

void Medal(Painter& p) {
    const Shape leftStrap = Shape::Polygon({{22, 6}, {42, 6}, {60, 46}, {40, 46}});
    const Shape rightStrap = Shape::Polygon({{58, 6}, {78, 6}, {60, 46}, {40, 46}});
    const glm::vec2 c{50, 64};
    const Shape disc = Shape::Circle(c, 27);
    Sticker(p, leftStrap.Union(rightStrap).Union(disc));
    p.Fill(rightStrap, Vertical(6, 46, color::Hex(0xFF8A96), color::Hex(0xE8455A)));
    // Painted after the right strap to lie over it where they cross; the disc then hides both ends
    // at y = 46, since it starts at 37.
    p.Fill(leftStrap, Vertical(6, 46, Palette::blueTop, Palette::blueBottom));
    p.Fill(Shape::Polygon({{27, 6}, {33, 6}, {50, 44}, {46, 44}}), color::WithAlpha(Palette::white, 0.45f));
    p.Fill(disc, Vertical(37, 91, kGoldTop, kGoldDeep));
    p.Fill(Shape::Circle(c, 19.5f), Vertical(45, 84, color::Hex(0xF4A928), color::Hex(0xFFD85E)));
    p.Fill(Shape::Star(c + glm::vec2(0, 1), 13, 5.8f, 5).Grow(1), color::Hex(0xFFF6CF));
    Glint(p, {38, 50}, {6, 3.5f}, 0.7f);
}

// Used by both sound icons, so the speaker stays put when the state changes.
Shape Speaker() {
    return Shape::RoundedRect(Box{{12, 37}, {32, 63}}, 3).Union(Shape::Polygon({{28, 38}, {52, 16}, {52, 84}, {28, 62}}).Grow(2.5f));
}

void SoundOn(Painter& p) {
    const Shape spk = Speaker();
    // The waves lie 8 units apart (20.5 to 28.5 from their centre), less than two outlines of 5.5,
    // so navy fills the gap between them.
    const Shape waves = Shape::Arc({50, 50}, 17, 7, -48, 48).Union(Shape::Arc({50, 50}, 32, 7, -52, 52));
    Sticker(p, spk.Union(waves));
    p.Fill(spk.Union(waves), Vertical(14, 86, kWhiteTop, kWhiteBottom));
}

void SoundOff(Painter& p) {
    const Shape spk = Speaker();
    const Shape x = Shape::Capsule({64, 37}, {88, 63}, 5.5f).Union(Shape::Capsule({88, 37}, {64, 63}, 5.5f));
    Sticker(p, spk.Union(x));
    p.Fill(spk, Vertical(14, 86, kWhiteTop, kWhiteBottom));
    p.Fill(x, Vertical(32, 68, color::Hex(0xFF8A96), color::Hex(0xE8455A)));
}

void Vibration(Painter& p) {
    const Shape phone = Shape::RoundedRect(Box{{33, 14}, {67, 86}}, 9);
    const glm::vec2 c{50, 50};
    // The left waves are centred on 180 degrees and the right ones on 0; the inner edge at 25 -
    // 2.75 = 22.25 clears the phone's half-width of 17.
    const Shape waves = Shape::Arc(c, 25, 5.5f, 150, 210)
                            .Union(Shape::Arc(c, 36, 5.5f, 155, 205))
                            .Union(Shape::Arc(c, 25, 5.5f, -30, 30))
                            .Union(Shape::Arc(c, 36, 5.5f, -25, 25));
    Sticker(p, phone.Union(waves));
    p.Fill(waves, Vertical(20, 80, kWhiteTop, kWhiteBottom));
    p.Fill(phone, Vertical(14, 86, color::Hex(0x5C6BC0), color::Hex(0x3A4790)));
    p.Fill(Shape::RoundedRect(Box{{38, 22}, {62, 72}}, 3), Vertical(22, 72, color::Hex(0x8FD0FF), Palette::blueTop));
    p.Fill(Shape::Circle({50, 79}, 3), color::WithAlpha(Palette::white, 0.85f));
    p.Fill(Shape::Polygon({{38, 22}, {50, 22}, {38, 40}}), color::WithAlpha(Palette::white, 0.35f));
}


ArtImage DrawIcon(IconId icon, int sizePx) {
    ArtImage img(sizePx, sizePx);
    // The 100-unit design sits in a 108-unit frame so its outline and drop never touch the edge.
    const float k = float(sizePx) / 108.0f;
    // The frame leaves 4 units at each side, 2.5 above and 5.5 below, where the drop falls. At 216
    // px k is 2, and design point (50, 50) lands on (108, 105).
    Painter p(img, k, glm::vec2(4.0f, 2.5f) * k);
    switch (icon) {
        case IconId::Cash: Cash(p); break;
        case IconId::Diamond: Diamond(p); break;
        case IconId::Trophy: Trophy(p); break;
        case IconId::StarLit: StarLit(p); break;
        case IconId::StarUnlit: StarUnlit(p); break;
        case IconId::Gear: Gear(p); break;
        case IconId::Back: Back(p); break;
        case IconId::Close: Close(p); break;
        case IconId::Lock: Lock(p); break;
        case IconId::Play: Play(p); break;
        case IconId::Medal: Medal(p); break;
        case IconId::SoundOn: SoundOn(p); break;
        case IconId::SoundOff: SoundOff(p); break;
        case IconId::Vibration: Vibration(p); break;
        case IconId::Count: break;
    }
    return img;
}

}  // namespace

// Each icon is drawn once per size and shared (ArtCache).
ArtImage IconArt::Draw(IconId icon, int sizePx) {
    // The separators keep icon 1 at 12 px (Icon|1|12) apart from icon 11 at 2 px (Icon|11|2).
    const std::string key = "Icon|" + std::to_string(int(icon)) + "|" + std::to_string(sizePx);
    // The lambda refers to this call's own arguments, so it may run only before Draw returns.
    return eng::art::ArtCache::Get(key, [&] { return DrawIcon(icon, sizePx); });
}

}  // namespace game::ui
