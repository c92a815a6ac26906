/*
 * Paints small scenes into a box given by the caller, building each from simple shapes filled back
 * to front, so a later fill covers an earlier one. Coordinates run down from b.min at the top
 * left. Main positions are fractions of the box, while many sizes and gaps are fixed numbers that
 * do not scale with it. The helpers supply the navy rim and the wrapped sweets. The painter's clip
 * is the one state that outlasts a fill, so code that sets it clears it again before returning.
 * Nothing here clips to the box itself, and the bunting and coral reach past its edges.
 */
#include "tools/uidemo/MiniGamePictures.h"

#include <cmath>

#include <glm/vec3.hpp>

#include "game/ui/art/Palette.h"

namespace uidemo {

using eng::art::Box;
using eng::art::Paint;
using eng::art::Painter;
using eng::art::Shape;
using game::ui::Palette;
namespace color = eng::art::color;

namespace {

// Fills the grown shape first and the real one on top, which leaves a navy rim as wide as the
// outline. In the other order the navy would hide the fill.
void Outlined(Painter& p, const Shape& s, const Paint& fill, float outline = 5) {
    p.Fill(s.Grow(outline), Palette::navy);
    p.Fill(s, fill);
}

// The wrapper triangles start at 0.8 r, inside the body, and flare out to 1.9 r. The body is
// painted over their tips, so no gap shows at the joint.
void Candy(Painter& p, glm::vec2 c, float r, float turn, glm::vec4 base) {
    const Shape wrapL = Shape::Polygon({c + glm::vec2(-r * 0.8f, 0), c + glm::vec2(-r * 1.9f, -r * 0.8f), c + glm::vec2(-r * 1.9f, r * 0.8f)})
                            .Grow(3).Rotate(turn, c);
    const Shape wrapR = Shape::Polygon({c + glm::vec2(r * 0.8f, 0), c + glm::vec2(r * 1.9f, -r * 0.8f), c + glm::vec2(r * 1.9f, r * 0.8f)})
                            .Grow(3).Rotate(turn, c);
    const Shape body = Shape::Circle(c, r);
    // Joins the parts before growing them, so one rim runs round the whole sweet and no navy line
    // crosses between body and wrapper.
    p.Fill(wrapL.Union(wrapR).Union(body).Grow(5), Palette::navy);
    p.Fill(wrapL.Union(wrapR), color::Lighten(base, 0.25f));
    p.Fill(body, Paint::Linear(c - glm::vec2(0, r), c + glm::vec2(0, r), color::Lighten(base, 0.2f), color::Darken(base, 0.1f)));
    // The stripes run from 1.2 r above the centre to 1.2 r below it, beyond the circle, so the
    // clip is what trims them to the body.
    p.SetClip(body);
    // Stripe origins lie 0.7 r apart from -1.4 r to 1.4 r, enough to cover the body once slanted.
    // For r = 38 that is a step of 26.6.
    for (int i = -2; i <= 2; ++i) {
        const glm::vec2 o = c + glm::vec2(float(i) * r * 0.7f, 0);
        p.Fill(Shape::Capsule(o + glm::vec2(-r, -r * 1.2f), o + glm::vec2(r * 0.3f, r * 1.2f), r * 0.14f).Rotate(turn, c),
               color::WithAlpha(Palette::white, 0.85f));
    }
    p.ClearClip();
    // The highlight is not rotated with the rest, so light falls from the upper left on each sweet
    // whatever its turn.
    p.Fill(Shape::Ellipse(c + glm::vec2(-r * 0.35f, -r * 0.45f), {r * 0.3f, r * 0.18f}), color::WithAlpha(Palette::white, 0.7f));
}

}  // namespace

void MiniGamePictures::Soccer(Painter& p, const Box& b) {
    const float w = b.size().x, h = b.size().y;
    const Shape all = Shape::Rect(b);
    p.Fill(all, Paint::Linear(b.min, {b.min.x, b.min.y + h * 0.6f}, color::Hex(0x7FD3FF), color::Hex(0xC9F0FF)));
    const float horizon = b.min.y + h * 0.58f;
    // Grass stripes in perspective.
    p.Fill(Shape::Rect(Box{{b.min.x, horizon}, b.max}), color::Hex(0x6BD35A));
    // The power of 1.4 squeezes the stripes near the horizon and widens them towards the viewer.
    // The first is about 1.3% of h deep and the last about 4.6%. The half step in y1 leaves
    // lighter grass between them.
    for (int i = 0; i < 6; ++i) {
        const float y0 = horizon + h * 0.42f * std::pow(float(i) / 6.0f, 1.4f);
        const float y1 = horizon + h * 0.42f * std::pow((float(i) + 0.5f) / 6.0f, 1.4f);
        p.Fill(Shape::Rect(Box{{b.min.x, y0}, {b.max.x, y1}}), color::Hex(0x4CB944));
    }
    // Clouds.
    for (glm::vec3 c : {glm::vec3(0.25f, 0.16f, 1.0f), glm::vec3(0.75f, 0.28f, 0.8f)}) {
        const glm::vec2 o{b.min.x + w * c.x, b.min.y + h * c.y};
        // The third component is a scale here, giving puffs based on 26 and 20.8.
        const float k = c.z * 26;
        // One fill of the union keeps the see-through white even. Separate fills would show
        // brighter patches where the puffs overlap.
        p.Fill(Shape::Circle(o, k).Union(Shape::Circle(o + glm::vec2(k * 1.1f, k * 0.3f), k * 0.8f))
                   .Union(Shape::Circle(o + glm::vec2(-k * 1.1f, k * 0.35f), k * 0.7f))
                   .Union(Shape::Pill(Box{o + glm::vec2(-k * 1.8f, 0), o + glm::vec2(k * 1.9f, k * 1.05f)})),
               color::WithAlpha(Palette::white, 0.95f));
    }
    // The goal: white posts and a net.
    const Box goal{{b.min.x + w * 0.18f, horizon - h * 0.2f}, {b.max.x - w * 0.18f, horizon + h * 0.06f}};
    // The net goes down before the frame, so the posts and bar cover the ends of its lines. The
    // spacing is fixed, so a wider goal gets more lines, not wider holes.
    for (float x = goal.min.x + 18; x < goal.max.x; x += 22)
        p.Fill(Shape::Capsule({x, goal.min.y}, {x, goal.max.y}, 1.2f), color::WithAlpha(Palette::white, 0.55f));
    for (float y = goal.min.y + 18; y < goal.max.y; y += 22)
        p.Fill(Shape::Capsule({goal.min.x, y}, {goal.max.x, y}, 1.2f), color::WithAlpha(Palette::white, 0.55f));
    const Shape frame = Shape::Capsule({goal.min.x, goal.max.y}, {goal.min.x, goal.min.y}, 7)
                            .Union(Shape::Capsule({goal.min.x, goal.min.y}, {goal.max.x, goal.min.y}, 7))
                            .Union(Shape::Capsule({goal.max.x, goal.min.y}, {goal.max.x, goal.max.y}, 7));
    Outlined(p, frame, Palette::white, 3.5f);
    // The ball, with a soft blob shadow.
    const glm::vec2 c{b.center().x + w * 0.05f, b.max.y - h * 0.2f};
    const float r = w * 0.14f;
    // Painted before the ball, which hides its upper part. It reaches 1.2 r below the centre, so a
    // sliver shows under the ball.
    p.Fill(Shape::Ellipse(c + glm::vec2(0, r * 0.95f), {r * 0.95f, r * 0.25f}), color::WithAlpha(Palette::navy, 0.3f));
    const Shape ball = Shape::Circle(c, r);
    Outlined(p, ball, Paint::Radial(c - glm::vec2(r * 0.3f, r * 0.4f), r * 1.5f, Palette::white, color::Hex(0xDDE3EE)));
    p.SetClip(ball);
    const glm::vec4 orange = color::Hex(0xFF8C42);
    p.Fill(Shape::Star(c, r * 0.42f, r * 0.34f, 5).Grow(2), orange);
    // Five patches 72 degrees apart, the first straight up because y grows downwards. Their
    // centres lie at 1.02 r, just outside the rim, so the clip leaves only their inner parts.
    for (int i = 0; i < 5; ++i) {
        const float a = (-90.0f + 72.0f * float(i)) * 0.0174533f;
        p.Fill(Shape::Circle(c + glm::vec2(std::cos(a), std::sin(a)) * r * 1.02f, r * 0.32f), orange);
    }
    p.ClearClip();
    p.Fill(Shape::Ellipse(c + glm::vec2(-r * 0.4f, -r * 0.5f), {r * 0.22f, r * 0.12f}), color::WithAlpha(Palette::white, 0.8f));
}

void MiniGamePictures::Fiesta(Painter& p, const Box& b) {
    const float w = b.size().x, h = b.size().y;
    p.Fill(Shape::Rect(b), Paint::Radial({b.center().x, b.min.y + h * 0.45f}, w * 0.9f, color::Hex(0xFFB36B), color::Hex(0xFF3FA4)));
    const glm::vec4 flags[] = {color::Hex(0xFF3FA4), color::Hex(0xFFD23F), color::Hex(0xFF8C42), color::Hex(0x2EC4B6)};
    for (int row = 0; row < 2; ++row) {
        const float y = b.min.y + 30 + float(row) * 90;
        p.Fill(Shape::Capsule({b.min.x, y}, {b.max.x, y + 10}, 2.5f), Palette::navy);
        for (int i = 0; i < 9; ++i) {
            // The second row is shifted by 25 so its flags do not hang directly below the first.
            // With w = 510 the step is 60, and the last flag of the first row starts at 490.
            const float x = b.min.x + 10 + float(i) * (w / 8.5f) + float(row) * 25;
            // Adding the row to the index starts the second row one colour later, so flags with
            // the same index differ in colour between the rows.
            Outlined(p, Shape::Polygon({{x, y}, {x + 44, y + 3}, {x + 22, y + 52}}), flags[(i + row) % 4], 3);
        }
    }
    Candy(p, {b.min.x + w * 0.3f, b.min.y + h * 0.62f}, 38, -20, flags[0]);
    Candy(p, {b.min.x + w * 0.68f, b.min.y + h * 0.55f}, 44, 15, flags[3]);
    Candy(p, {b.min.x + w * 0.5f, b.min.y + h * 0.83f}, 34, 5, flags[1]);
}

void MiniGamePictures::Underwater(Painter& p, const Box& b) {
    const float w = b.size().x, h = b.size().y;
    p.Fill(Shape::Rect(b), Paint::Linear(b.min, {b.min.x, b.max.y}, color::Hex(0x20B2AA), color::Hex(0x0B4F6C)));
    for (int i = 0; i < 4; ++i) {
        const float x = b.min.x + w * (0.1f + 0.27f * float(i));
        // Each shaft leans right and widens from 50 at the top to 80 at the bottom, fading out to
        // nothing on the way.
        p.Fill(Shape::Polygon({{x, b.min.y}, {x + 50, b.min.y}, {x + 140, b.max.y}, {x + 60, b.max.y}}),
               Paint::Linear(b.min, {b.min.x, b.max.y}, color::WithAlpha(Palette::white, 0.22f), color::WithAlpha(Palette::white, 0.0f)));
    }
    for (glm::vec3 c : {glm::vec3(0.15f, 0.7f, 16), glm::vec3(0.2f, 0.5f, 10), glm::vec3(0.85f, 0.3f, 14), glm::vec3(0.8f, 0.15f, 8),
                        glm::vec3(0.3f, 0.2f, 9)}) {
        // x and y are fractions of the box, but z is the bubble's radius itself and does not
        // scale.
        const glm::vec2 o{b.min.x + w * c.x, b.min.y + h * c.y};
        p.Fill(Shape::Circle(o, c.z), color::WithAlpha(Palette::white, 0.15f));
        p.Stroke(Shape::Circle(o, c.z), 3, color::WithAlpha(Palette::white, 0.7f));
        p.Fill(Shape::Circle(o + glm::vec2(-c.z * 0.35f, -c.z * 0.35f), c.z * 0.22f), color::WithAlpha(Palette::white, 0.8f));
    }
    // Coral at the bottom.
    p.Fill(Shape::Circle({b.min.x + 40, b.max.y}, 70).Union(Shape::Circle({b.max.x - 30, b.max.y + 10}, 80)), color::Hex(0xFF7A9C));
    // The puffer fish.
    const glm::vec2 c{b.center().x, b.min.y + h * 0.52f};
    const float r = w * 0.2f;
    Shape spines;
    for (int i = 0; i < 14; ++i) {
        const float a = float(i) / 14.0f * 6.2831853f;
        const glm::vec2 d{std::cos(a), std::sin(a)};
        // t is d turned a quarter, so it runs along the rim. For i = 0 the spine's base is at (0.9
        // r, ±9) and its tip at (1.32 r, 0), relative to c. The base sits inside the body, which
        // later covers it.
        const glm::vec2 t{-d.y, d.x};
        spines = spines.Union(Shape::Polygon({c + d * r * 0.9f + t * 9.0f, c + d * r * 1.32f, c + d * r * 0.9f - t * 9.0f}).Grow(2));
    }
    const Shape fin = Shape::Polygon({c + glm::vec2(r * 0.9f, 0), c + glm::vec2(r * 1.5f, -r * 0.45f), c + glm::vec2(r * 1.5f, r * 0.45f)}).Grow(3);
    const Shape body = Shape::Circle(c, r);
    // As with the sweets, the rim is made from the joined silhouette, and the body goes on last to
    // hide the roots of the spines and fin.
    p.Fill(spines.Union(fin).Union(body).Grow(5), Palette::navy);
    p.Fill(spines.Union(fin), color::Hex(0xFF8C42));
    p.Fill(body, Paint::Radial(c - glm::vec2(r * 0.3f, r * 0.4f), r * 1.6f, color::Hex(0xFFF07A), color::Hex(0xFFC21F)));
    p.Fill(Shape::Ellipse(c + glm::vec2(0, r * 0.45f), {r * 0.7f, r * 0.4f}), color::WithAlpha(Palette::white, 0.45f));
    for (float side : {-1.0f, 1.0f}) {
        // Both eyes are shifted left by 0.15 r, to -0.53 r and 0.23 r, as is the mouth. With the
        // fin on the right, this turns the face to the left.
        const glm::vec2 e = c + glm::vec2(side * r * 0.38f - r * 0.15f, -r * 0.18f);
        p.Fill(Shape::Circle(e, r * 0.22f).Grow(3), Palette::navy);
        p.Fill(Shape::Circle(e, r * 0.22f), Palette::white);
        p.Fill(Shape::Circle(e + glm::vec2(r * 0.05f, r * 0.03f), r * 0.12f), Palette::navy);
        p.Fill(Shape::Circle(e + glm::vec2(0, -r * 0.06f), r * 0.05f), Palette::white);
    }
    p.Fill(Shape::Arc(c + glm::vec2(-r * 0.15f, r * 0.2f), r * 0.16f, 5, 20, 160), Palette::navy);
    p.Fill(Shape::Circle(c + glm::vec2(-r * 0.75f, r * 0.15f), r * 0.12f), color::WithAlpha(color::Hex(0xFF5D8F), 0.5f));
}

}  // namespace uidemo
