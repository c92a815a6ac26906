/*
 * Paints the trophy pictures from vector shapes and hands them out through a cache. Each public
 * method builds a key from the values that change its picture and passes a function that paints
 * it. The painters work back to front: shadow or outline first, then the metal gradient, then
 * highlights. Cup, lid and medal use fixed canvas coordinates that the Painter scales to pixels,
 * while rays and disc are laid out directly in pixels.
 */
#include "game/core/TrophyArt.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/art/ArtCache.h"
#include "engine/ui/art/Paint.h"
#include "engine/ui/art/Painter.h"
#include "engine/ui/art/Shape.h"
#include "game/ui/art/Palette.h"

namespace game {

using eng::art::Box;
using eng::art::Paint;
using eng::art::Painter;
using eng::art::Shape;
namespace color = eng::art::color;

namespace {

// Three tones of one metal, used as gradient stops; on the cup and the lid they run from light at
// the top to dark at the bottom.
struct Metal {
    glm::vec4 light, mid, dark;
};

Metal MetalOf(bool gold) {
    if (gold) return {color::Hex(0xFFE58A), color::Hex(0xFFC93C), color::Hex(0xE08A12)};
    return {color::Hex(0xF4F8FF), color::Hex(0xC9D3E6), color::Hex(0x8A97B5)};
}

// Outline width in canvas units, shared by cup and lid so that both have equally thick borders at
// the same scale.
constexpr float kOutline = 7.0f;

eng::art::ArtImage DrawRays(bool gold, int sizePx) {
    eng::art::ArtImage image(sizePx, sizePx);
    Painter painter(image, 1.0f);
    const glm::vec2 c(sizePx * 0.5f);
    const float r = sizePx * 0.5f;
    const glm::vec4 tone = gold ? color::Hex(0xFFD54A) : color::Hex(0xFFFFFF);
    const int rays = 14;
    Shape burst;
    for (int i = 0; i < rays; ++i) {
        const float a0 = (static_cast<float>(i) / rays) * 6.2831853f;
        // A wedge fills half of its slice, so rays and gaps are equally wide: with 14 rays a slice
        // is about 25.7 degrees and a ray about 12.9.
        const float a1 = a0 + 6.2831853f / rays * 0.5f;
        std::vector<glm::vec2> wedge = {c, c + r * glm::vec2(std::cos(a0), std::sin(a0)),
                                        c + r * glm::vec2(std::cos(a1), std::sin(a1))};
        // Joining the wedges into one shape lets a single translucent fill cover them all, so the
        // centre where they meet is not painted repeatedly.
        burst = i == 0 ? Shape::Polygon(wedge) : burst.Union(Shape::Polygon(wedge));
    }
    // The alpha reaches 0 at radius r, where the wedges end, so their straight outer edges do not
    // show. Halfway between the last two stops, at 0.75 r, it is 0.3.
    painter.Fill(burst, Paint::Radial(c, r, {{0.0f, color::WithAlpha(tone, 0.95f)}, {0.5f, color::WithAlpha(tone, 0.6f)},
                                               {1.0f, color::WithAlpha(tone, 0.0f)}}));
    painter.Fill(Shape::Circle(c, r * 0.42f), Paint::Radial(c, r * 0.42f, color::WithAlpha(color::Hex(0xFFFFFF), 0.55f),
                                                             color::WithAlpha(tone, 0.0f)));
    return image;
}

eng::art::ArtImage DrawCup(bool gold, float scale) {
    const glm::vec2 size(440, 460);
    // The canvas size is fixed and only the pixel count follows the scale: 0.5 gives 220 x 230
    // pixels with the same coordinates below.
    eng::art::ArtImage image(static_cast<int>(size.x * scale), static_cast<int>(size.y * scale));
    Painter p(image, scale);
    const Metal m = MetalOf(gold);
    // Bowl: a wide rounded top narrowing to the stem; handles as rings on both sides.
    const Shape bowl = Shape::Polygon({{90, 40}, {350, 40}, {340, 150}, {300, 230}, {250, 270}, {190, 270}, {140, 230}, {100, 150}})
                           .Grow(18.0f);
    const Shape handles = Shape::Arc({78, 120}, 52, 26, 90, 290).Union(Shape::Arc({362, 120}, 52, 26, -110, 90));
    const Shape stem = Shape::RoundedRect(Box{{192, 270}, {248, 350}}, 10);
    const Shape foot = Shape::RoundedRect(Box{{130, 345}, {310, 385}}, 16).Union(Shape::RoundedRect(Box{{100, 380}, {340, 430}}, 20));
    // The parts overlap, for example the stem ends at y 350 and the foot starts at 345. Their
    // union is one silhouette, so the outline runs around the whole cup and not across the joints.
    const Shape cup = bowl.Union(handles).Union(stem).Union(foot);
    p.Shadow(cup, {0, 10}, 14, color::WithAlpha(game::ui::Palette::navy, 0.35f));
    p.OutlineOutside(cup, kOutline, game::ui::Palette::navy);
    p.Fill(cup, Paint::Linear({0, 20}, {0, 440}, {{0.0f, m.light}, {0.45f, m.mid}, {1.0f, m.dark}}));
    // A shine down the bowl's left side and a star on its face.
    p.Fill(Shape::Capsule({130, 70}, {150, 190}, 14), color::WithAlpha(color::Hex(0xFFFFFF), 0.55f));
    p.Fill(Shape::Star({220, 150}, 52, 24, 5), gold ? color::Hex(0xFFF3C4) : color::Hex(0xFFFFFF));
    p.Stroke(Shape::Star({220, 150}, 52, 24, 5), 5, m.dark);
    p.Fill(Shape::RoundedRect(Box{{120, 392}, {320, 418}}, 10), color::WithAlpha(m.dark, 0.55f));
    return image;
}

eng::art::ArtImage DrawLid(bool gold, float scale) {
    const glm::vec2 size(330, 150);
    eng::art::ArtImage image(static_cast<int>(size.x * scale), static_cast<int>(size.y * scale));
    Painter p(image, scale);
    const Metal m = MetalOf(gold);
    // The rectangle cuts the ellipse at its centre line, y 112, and leaves the upper half as a
    // dome that peaks at y 50.
    const Shape dome = Shape::Ellipse({165, 112}, {140, 62}).Intersect(Shape::Rect(Box{{0, 0}, {330, 112}}));
    // Starts at y 100, above the dome's flat cut at 112, so no gap opens between them. The knob
    // likewise reaches down to y 60, past the dome's top.
    const Shape rim = Shape::RoundedRect(Box{{14, 100}, {316, 134}}, 16);
    const Shape knob = Shape::Circle({165, 36}, 24);
    const Shape lid = dome.Union(rim).Union(knob);
    p.OutlineOutside(lid, kOutline, game::ui::Palette::navy);
    p.Fill(lid, Paint::Linear({0, 10}, {0, 140}, {{0.0f, m.light}, {0.6f, m.mid}, {1.0f, m.dark}}));
    p.Fill(Shape::Capsule({90, 86}, {130, 70}, 9), color::WithAlpha(color::Hex(0xFFFFFF), 0.6f));
    return image;
}

eng::art::ArtImage DrawDisc(int sizePx) {
    eng::art::ArtImage image(sizePx, sizePx);
    Painter p(image, 1.0f);
    const glm::vec2 c(sizePx * 0.5f);
    // The 6 pixel margin and the 6 pixel ring below do not scale with the size: at 160 pixels the
    // outer radius is 74 and the inner one 68.
    const float r = sizePx * 0.5f - 6.0f;
    p.Fill(Shape::Circle(c, r), game::ui::Palette::navy);
    p.Fill(Shape::Circle(c, r - 6.0f), Paint::Linear({0, 0}, {0, static_cast<float>(sizePx)}, color::Hex(0xFFFFFF),
                                                      color::Hex(0xD9DCE8)));
    return image;
}

}  // namespace

// Each picture is drawn once per run and recipe, and shared (ArtCache).
eng::art::ArtImage TrophyArt::Rays(bool gold, int sizePx) {
    return eng::art::ArtCache::Get("TrophyRays|" + std::to_string(int(gold)) + "|" + std::to_string(sizePx),
                                   [&] { return DrawRays(gold, sizePx); });
}

eng::art::ArtImage TrophyArt::Cup(bool gold, float scale) {
    // The scale enters the key as text with six decimals, so a gold cup at scale 1 is
    // "TrophyCup|1|1.000000". A new parameter that changes the drawing must join the key, or
    // different pictures would share one entry.
    return eng::art::ArtCache::Get("TrophyCup|" + std::to_string(int(gold)) + "|" + std::to_string(scale),
                                   [&] { return DrawCup(gold, scale); });
}

eng::art::ArtImage TrophyArt::Lid(bool gold, float scale) {
    return eng::art::ArtCache::Get("TrophyLid|" + std::to_string(int(gold)) + "|" + std::to_string(scale),
                                   [&] { return DrawLid(gold, scale); });
}

eng::art::ArtImage TrophyArt::Disc(int sizePx) {
    return eng::art::ArtCache::Get("TrophyDisc|" + std::to_string(sizePx),
                                   [&] { return DrawDisc(sizePx); });
}

eng::art::ArtImage TrophyArt::Medal(int place, int sizePx) {
    // The key uses this index instead of the place, so places 3, 4 and 5 share one bronze picture,
    // and 0 or less counts as gold.
    const int metal = place <= 1 ? 0 : place == 2 ? 1 : 2;
    return eng::art::ArtCache::Get("TrophyMedal|" + std::to_string(metal) + "|" + std::to_string(sizePx), [&] {
        static const Metal metals[] = {MetalOf(true), MetalOf(false),
                                       {color::Hex(0xF7C08A), color::Hex(0xD98A4E), color::Hex(0x9A5528)}};
        const Metal& m = metals[metal];
        eng::art::ArtImage image(sizePx, sizePx);
        // The coordinates below assume a canvas of 100 x 100 units; at 240 pixels a unit is 2.4
        // pixels.
        Painter p(image, sizePx / 100.0f);
        const Shape leftStrap = Shape::Polygon({{22, 6}, {42, 6}, {60, 46}, {40, 46}});
        const Shape rightStrap = Shape::Polygon({{58, 6}, {78, 6}, {60, 46}, {40, 46}});
        const glm::vec2 c{50, 64};
        const Shape disc = Shape::Circle(c, 27);
        // The grown silhouette is filled with navy first, and the parts painted over it leave a
        // border 3 units wide.
        const Shape all = leftStrap.Union(rightStrap).Union(disc).Grow(3.0f);
        p.Shadow(all, {0, 3.5f}, 3.0f, color::WithAlpha(ui::Palette::navy, 0.35f));
        p.Fill(all, ui::Palette::navy);
        p.Fill(rightStrap, Paint::Linear({0, 6}, {0, 46}, color::Hex(0xFF8A96), color::Hex(0xE8455A)));
        p.Fill(leftStrap, Paint::Linear({0, 6}, {0, 46}, color::Hex(0x7CC0FF), color::Hex(0x2F7BEA)));
        // Painted after the straps because it hides their ends: they reach down to y 46, while the
        // disc starts at 37.
        p.Fill(disc, Paint::Linear({0, 37}, {0, 91}, m.light, m.dark));
        // The gradient runs the other way, lighter towards the bottom, which sets the face off
        // from the rim around it.
        p.Fill(Shape::Circle(c, 20.0f), Paint::Linear({0, 45}, {0, 84}, m.mid, m.light));
        p.Fill(Shape::Ellipse({39, 52}, {6, 3.5f}), color::WithAlpha(ui::Palette::white, 0.6f));
        return image;
    });
}

}  // namespace game
