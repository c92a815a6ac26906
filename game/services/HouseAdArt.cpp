/*
 * Paints the pictures of the house ads in code and keeps them in ArtCache under keys made from
 * their parameters. Scene and Reward go through Framed, which fits a fixed design to the asked
 * size, lets one drawing function fill it and adds a rim; BannerStrip paints straight in image
 * pixels. The creative number, wrapped into range, picks the scene and the accent colour. Within a
 * drawing function the order of calls is the layering: later shapes cover earlier ones.
 */
#include "game/services/HouseAdArt.h"

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/ui/art/ArtCache.h"
#include "engine/ui/art/Painter.h"
#include "engine/ui/art/Shape.h"

namespace game {
namespace {

using eng::art::ArtImage;
using eng::art::Box;
using eng::art::Painter;
using eng::art::Shape;
namespace color = eng::art::color;
using Fill = eng::art::Paint;

// Pictures are authored on a 760 x 800 design (y down) and scaled to fit the asked size.
constexpr glm::vec2 kDesign{760.0f, 800.0f};
const glm::vec4 kNavy = color::Hex(0x1B1F3B);
const glm::vec4 kWhite = color::Hex(0xFFFFFF);

// The whole picture in design units, covering the image however its shape differs from the design.
struct Frame {
    // Image pixels per design unit.
    float scale = 1.0f;
    // Where the design's origin lands in the image, in pixels; zero or negative, as the design is
    // at least as large as the image.
    glm::vec2 offset{0.0f};
    Box box;  // the image's edges in design units
};

// Takes the larger of the two ratios, so the design covers the image and the excess is cropped
// equally on both sides. A 380 x 800 image has ratios 0.5 and 1, giving scale 1, offset (-190, 0)
// and a box from x 190 to 570 over the full height. The box thus stays within the design. The size
// must not be zero, since the scale is a divisor.
Frame FrameFor(glm::vec2 size) {
    Frame f;
    f.scale = std::max(size.x / kDesign.x, size.y / kDesign.y);
    f.offset = (size - kDesign * f.scale) * 0.5f;
    f.box = {-f.offset / f.scale, (size - f.offset) / f.scale};
    return f;
}

// A sticker: navy outline, then the fill.
void Sticker(Painter& p, const Shape& s, const Fill& fill, float outline = 6.0f) {
    // The outline lies outside the shape and is painted first, so the fill keeps its full size.
    p.OutlineOutside(s, outline, kNavy);
    p.Fill(s, fill);
}

// A round bean contestant seen from the front: body, big head, eyes with highlights, blush.
void Bean(Painter& p, glm::vec2 feet, float h, glm::vec4 shirt, glm::vec4 skin, float tilt) {
    // All parts are measured from the feet in fractions of h, and up is negative. With h = 300 the
    // head's centre is 198 above the feet and its radius is 90, so the top of the head is 288
    // above them.
    const glm::vec2 head = feet + glm::vec2(0, -h * 0.66f);
    // The tilt turns body and legs about the feet; the head is left out of it, so the face stays
    // upright and the features below can be placed without rotation.
    Shape body = Shape::Capsule(feet + glm::vec2(0, -h * 0.22f), feet + glm::vec2(0, -h * 0.36f), h * 0.2f).Rotate(tilt, feet);
    Shape legs = Shape::Capsule(feet + glm::vec2(-h * 0.1f, -h * 0.06f), feet + glm::vec2(-h * 0.1f, -h * 0.16f), h * 0.07f)
                     .Union(Shape::Capsule(feet + glm::vec2(h * 0.1f, -h * 0.06f), feet + glm::vec2(h * 0.1f, -h * 0.16f), h * 0.07f))
                     .Rotate(tilt, feet);
    // Legs, body, head: each later part hides the joint with the one before.
    Sticker(p, legs, skin, 5);
    Sticker(p, body, Fill::Linear(feet - glm::vec2(0, h * 0.5f), feet, color::Lighten(shirt, 0.15f), shirt), 5);
    Shape skull = Shape::Circle(head, h * 0.3f);
    Sticker(p, skull, Fill::Radial(head - glm::vec2(h * 0.08f, h * 0.1f), h * 0.4f, color::Lighten(skin, 0.12f), skin), 5);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 eye = head + glm::vec2(side * h * 0.11f, 0);
        p.Fill(Shape::Ellipse(eye, {h * 0.045f, h * 0.065f}), kNavy);
        // The highlight is shifted to the right in both eyes, not mirrored, so both seem lit from
        // the same side.
        p.Fill(Shape::Circle(eye + glm::vec2(h * 0.015f, -h * 0.025f), h * 0.018f), kWhite);
        p.Fill(Shape::Ellipse(head + glm::vec2(side * h * 0.2f, h * 0.09f), {h * 0.05f, h * 0.03f}), color::Hex(0xFF7A8A, 0.8f));
    }
    p.Fill(Shape::Arc(head + glm::vec2(0, h * 0.06f), h * 0.06f, h * 0.022f, 20, 160), color::Hex(0xB0174F));
}

void Cloud(Painter& p, glm::vec2 c, float r) {
    // The puffs are joined into one shape before filling. Filled one by one, the translucent white
    // would build up where they overlap.
    Shape s = Shape::Circle(c, r).Union(Shape::Circle(c + glm::vec2(r * 0.9f, r * 0.25f), r * 0.75f))
                  .Union(Shape::Circle(c + glm::vec2(-r * 0.9f, r * 0.3f), r * 0.65f))
                  .Union(Shape::RoundedRect({c + glm::vec2(-r * 1.5f, 0), c + glm::vec2(r * 1.6f, r * 0.95f)}, r * 0.45f));
    p.Fill(s, color::Hex(0xFFFFFF, 0.92f));
}

// Draws a ball game before a goal. Sky, stands and grass take their sides from the image's edges,
// while figures and goal sit at fixed design positions, so a narrow image crops them at the sides.
void DrawRozeriZirod(Painter& p, const Box& all) {
    p.Fill(Shape::Rect(all), Fill::Linear({0, all.min.y}, {0, 520}, color::Hex(0x7FD3FF), color::Hex(0xC9F0FF)));
    Cloud(p, {150, 150}, 46);
    Cloud(p, {560, 95}, 36);
    // Stands: a soft band of crowd dots behind the pitch.
    p.Fill(Shape::Rect({{all.min.x, 400}, {all.max.x, 520}}), color::Hex(0x9FB8E8));
    // Two rows of 26 dots, 31 apart from x = -10 to 765, with the second row moved by 15, about
    // half a step. The colour index i + row makes neighbours differ along a row.
    const glm::vec4 crowd[] = {color::Hex(0xFF7A8A), color::Hex(0xFFD23F), color::Hex(0x4DA3FF), color::Hex(0xFFFFFF)};
    for (int i = 0; i < 26; ++i)
        for (int row = 0; row < 2; ++row)
            p.Fill(Shape::Circle({-10.0f + 31.0f * float(i) + float(row) * 15.0f, 432.0f + 40.0f * float(row)}, 12.0f),
                   color::WithAlpha(crowd[(i + row) % 4], 0.85f));
    // Grass in stripes.
    for (int i = 0; i < 8; ++i) {
        // Eight stripes of 48 run from 520 to 904, past the design's bottom at 800, so no gap can
        // show below.
        const float y0 = 520.0f + 48.0f * float(i);
        p.Fill(Shape::Rect({{all.min.x, y0}, {all.max.x, y0 + 48.0f}}), color::Hex(i % 2 ? 0x4CB944 : 0x6BD35A));
    }
    p.Fill(Shape::Rect({{all.min.x, 596}, {all.max.x, 604}}), color::Hex(0xFFFFFF, 0.85f));
    // The goal on the right: net, posts and crossbar.
    const float gx0 = 520, gx1 = 740, gy0 = 300, gy1 = 640;
    // The net goes down before the frame, so post and crossbar cover its ends.
    for (float x = gx0 + 20; x < gx1; x += 26) p.Fill(Shape::Rect({{x, gy0}, {x + 3, gy1}}), color::Hex(0xFFFFFF, 0.55f));
    for (float y = gy0 + 20; y < gy1; y += 26) p.Fill(Shape::Rect({{gx0, y}, {gx1, y + 3}}), color::Hex(0xFFFFFF, 0.55f));
    // One post and the crossbar only: the bar runs on to x = 780, beyond the design's width of
    // 760, so the goal leaves the picture on the right.
    Shape frame = Shape::Capsule({gx0, gy1}, {gx0, gy0}, 12).Union(Shape::Capsule({gx0, gy0}, {gx1 + 40, gy0}, 12));
    Sticker(p, frame, kWhite, 5);
    // Two contestants and the ball between them, one in the air heading it.
    p.Shadow(Shape::Ellipse({200, 720}, {70, 14}), {0, 0}, 8, color::Hex(0x1B1F3B, 0.25f));
    // Fainter than the first shadow, because this contestant is in the air: its feet are at y =
    // 590, 130 above the shadow at 720.
    p.Shadow(Shape::Ellipse({400, 720}, {70, 14}), {0, 0}, 8, color::Hex(0x1B1F3B, 0.18f));
    Bean(p, {200, 716}, 300, color::Hex(0xFF573D), color::Hex(0xE0A17A), -6);
    Bean(p, {410, 590}, 300, color::Hex(0x8A50FF), color::Hex(0xFFC7A1), 8);
    const glm::vec2 ball{350, 210};
    Shape b = Shape::Circle(ball, 54);
    Sticker(p, b, Fill::Radial(ball - glm::vec2(16, 18), 70, kWhite, color::Hex(0xF1F1F1)), 6);
    // The outer patches sit 62 from the centre with radius 22, so they span 40 to 84 while the
    // ball ends at 54. The clip cuts them at the edge, which makes them look wrapped around it.
    p.SetClip(b);
    p.Fill(Shape::Star(ball, 30, 18, 5, 10), color::Hex(0xFF8C42));
    for (int i = 0; i < 5; ++i) {
        const float a = (18.0f + 72.0f * float(i)) * 3.14159f / 180.0f;
        p.Fill(Shape::Circle(ball + glm::vec2(std::cos(a), std::sin(a)) * 62.0f, 22), color::Hex(0xFF8C42));
    }
    // Needed before the motion strokes, which lie outside the ball.
    p.ClearClip();
    for (int i = 0; i < 3; ++i)
        p.Fill(Shape::Capsule({250.0f - 30.0f * float(i), 170.0f + 34.0f * float(i)}, {290.0f - 24.0f * float(i), 180.0f + 34.0f * float(i)}, 5),
               color::Hex(0xFFFFFF, 0.9f));
}

void Candy(Painter& p, glm::vec2 c, float r, glm::vec4 col, float turn) {
    // The two wrapper ends are triangles reaching 1.8 r to each side. Their inner points at 0.7 r
    // lie under the round body, which is painted afterwards.
    Shape wrap = Shape::Polygon({c + glm::vec2(-r * 0.7f, 0), c + glm::vec2(-r * 1.8f, -r * 0.8f), c + glm::vec2(-r * 1.8f, r * 0.8f)})
                     .Union(Shape::Polygon({c + glm::vec2(r * 0.7f, 0), c + glm::vec2(r * 1.8f, -r * 0.8f), c + glm::vec2(r * 1.8f, r * 0.8f)}))
                     .Rotate(turn, c);
    Sticker(p, wrap, color::Darken(col, 0.1f), 4);
    Shape body = Shape::Circle(c, r);
    Sticker(p, body, col, 4);
    // The stripe runs the full width and its round ends would stick out of the candy without the
    // clip. It turns with the wrapper; the circle needs no turning.
    p.SetClip(body);
    p.Fill(Shape::Capsule(c + glm::vec2(-r, r * 0.2f), c + glm::vec2(r, -r * 0.6f), r * 0.22f).Rotate(turn, c), color::Hex(0xFFFFFF, 0.85f));
    p.ClearClip();
}

// Draws the star pinata on its rope under bunting, with candies around it.
void DrawVurizoDoroz(Painter& p, const Box& all) {
    p.Fill(Shape::Rect(all), Fill::Linear({0, all.min.y}, {0, all.max.y}, color::Hex(0xFF7FC4), color::Hex(0xFFB36B)));
    // The gradient reaches zero alpha at 330, the circle's own radius, so the glow has no visible
    // edge.
    p.Fill(Shape::Circle({380, 330}, 330), Fill::Radial({380, 330}, 330, color::Hex(0xFFF1A8, 0.75f), color::Hex(0xFFF1A8, 0.0f)));
    // Bunting across the top.
    const glm::vec4 flags[] = {color::Hex(0xFF3FA4), color::Hex(0xFFD23F), color::Hex(0xFF8C42), color::Hex(0x2EC4B6)};
    // The arc's centre is far above the picture, so only its lowest part shows, as a sagging
    // string: at 90 degrees it is at y = -560 + 720 = 160. The flags below use the same centre and
    // radius, from 60 to 120 degrees in steps of 7.5, to hang on the string; change them together.
    p.Fill(Shape::Arc({380, -560}, 720, 6, 58, 122), color::Hex(0xFFF8EC));
    for (int i = 0; i < 9; ++i) {
        const float a = (60.0f + 7.5f * float(i)) * 3.14159f / 180.0f;
        const glm::vec2 at = glm::vec2(380, -560) + glm::vec2(std::cos(a), std::sin(a)) * 720.0f;
        Sticker(p, Shape::Polygon({at + glm::vec2(-28, 0), at + glm::vec2(28, 0), at + glm::vec2(0, 56)}), flags[i % 4], 4);
    }
    // The pinata: a striped star on its rope, with tassels.
    const glm::vec2 c{380, 380};
    // The rope ends at y = 200, just below the star's upper tip at 380 - 190 = 190, so the star
    // painted next hides its end.
    p.Fill(Shape::Capsule({380, all.min.y}, {380, 200}, 5), color::Hex(0xFFF8EC));
    Shape star = Shape::Star(c, 190, 100, 5, 0);
    p.Shadow(star, {0, 14}, 16, color::Hex(0x1B1F3B, 0.25f));
    Sticker(p, star, color::Hex(0xFFD23F), 7);
    // The stripes are bars across the whole design; the clip trims them to the star.
    p.SetClip(star);
    for (int i = 0; i < 6; ++i)
        p.Fill(Shape::Rect({{0, 190.0f + 66.0f * float(i)}, {760, 222.0f + 66.0f * float(i)}}), flags[i % 2 ? 0 : 3]);
    p.ClearClip();
    for (int i = 0; i < 5; ++i) {
        // Starts at -90 degrees, straight up, and steps by 72 to meet the star's five tips.
        const float a = (-90.0f + 72.0f * float(i)) * 3.14159f / 180.0f;
        const glm::vec2 tip = c + glm::vec2(std::cos(a), std::sin(a)) * 190.0f;
        // The upper tip holds the rope and gets no tassel.
        if (i == 0) continue;
        Sticker(p, Shape::Capsule(tip, tip + glm::vec2(0, 46), 9), flags[i % 4], 4);
    }
    for (float side : {-1.0f, 1.0f}) {
        p.Fill(Shape::Ellipse(c + glm::vec2(side * 34, -6), {16, 22}), kNavy);
        p.Fill(Shape::Circle(c + glm::vec2(side * 34 + 6, -14), 6), kWhite);
    }
    p.Fill(Shape::Arc(c + glm::vec2(0, 22), 24, 8, 20, 160), kNavy);
    // Candies tumbling out.
    Candy(p, {140, 600}, 30, flags[3], 20);
    Candy(p, {600, 560}, 28, flags[0], -30);
    Candy(p, {250, 700}, 26, flags[2], 50);
    Candy(p, {520, 710}, 32, color::Hex(0x8A50FF), 10);
    Candy(p, {660, 330}, 22, flags[3], -15);
    Candy(p, {110, 330}, 24, flags[2], 35);
}

// Draws an underwater scene: light shafts and bubbles behind, coral and spikes along the bottom,
// then a puffer fish and a swimmer in front.
void DrawDuveroVev(Painter& p, const Box& all) {
    p.Fill(Shape::Rect(all), Fill::Linear({0, all.min.y}, {0, all.max.y}, color::Hex(0x20B2AA), color::Hex(0x0B4F6C)));
    for (int i = 0; i < 4; ++i) {
        const float x = 60.0f + 190.0f * float(i);
        p.Fill(Shape::Polygon({{x, all.min.y}, {x + 90, all.min.y}, {x + 10, 760}, {x - 120, 760}}), color::Hex(0xFFFFFF, 0.09f));
    }
    const glm::vec2 bubbles[] = {{90, 200}, {130, 120}, {640, 260}, {680, 170}, {600, 90}, {200, 520}, {560, 520}};
    // Goes index by index with bubbles. The loop's count of 7 is fixed, so a new bubble needs an
    // entry in both arrays and a higher count.
    const float radii[] = {22, 14, 26, 16, 12, 14, 18};
    for (int i = 0; i < 7; ++i) {
        p.Fill(Shape::Ring(bubbles[i], radii[i], 4), color::Hex(0xFFFFFF, 0.7f));
        p.Fill(Shape::Circle(bubbles[i] + glm::vec2(-radii[i] * 0.35f, -radii[i] * 0.35f), radii[i] * 0.25f), color::Hex(0xFFFFFF, 0.8f));
    }
    // Coral and the rising spikes at the bottom.
    Sticker(p, Shape::Capsule({70, 800}, {70, 640}, 20).Union(Shape::Capsule({70, 700}, {20, 620}, 16)).Union(Shape::Capsule({70, 690}, {125, 630}, 14)),
            color::Hex(0xFF7FA6), 5);
    Sticker(p, Shape::Capsule({690, 800}, {690, 660}, 18).Union(Shape::Capsule({690, 720}, {740, 650}, 14)), color::Hex(0xFF5D8F), 5);
    for (int i = 0; i < 8; ++i) {
        const float x = 40.0f + 96.0f * float(i);
        // The base at 810 is below the design's bottom at 800, so its lower outline stays out of
        // the picture. The spikes are 80 wide and 96 apart, which leaves gaps of 16.
        Shape spike = Shape::Polygon({{x - 40, 810}, {x + 40, 810}, {x, 690}});
        Sticker(p, spike, Fill::Linear({x, 690}, {x, 810}, color::Hex(0xB59CF0), color::Hex(0x4B2E83)), 5);
    }
    // The puffer fish, blown up, with a swimmer ducking by.
    const glm::vec2 c{390, 360};
    std::vector<glm::vec2> spines;
    Shape spikes;
    for (int i = 0; i < 14; ++i) {
        const float a = (360.0f / 14.0f * float(i)) * 3.14159f / 180.0f;
        const glm::vec2 d(std::cos(a), std::sin(a));
        // At right angles to d; it gives the spine's base its width, 22 to each side.
        const glm::vec2 n(-d.y, d.x);
        // The base, 150 from the centre, lies within the body's radius of 160 and is hidden when
        // the fish is painted over it. The tip at 200 stands out by 40.
        Shape s = Shape::Polygon({c + d * 150.0f + n * 22.0f, c + d * 150.0f - n * 22.0f, c + d * 200.0f});
        // Starts from the first spine and joins the others to it, so one Sticker call outlines
        // them all.
        spikes = spikes.empty() ? s : spikes.Union(s);
    }
    Sticker(p, spikes, color::Hex(0xFF8C42), 5);
    Shape fish = Shape::Circle(c, 160);
    Sticker(p, fish, Fill::Radial(c - glm::vec2(50, 60), 220, color::Hex(0xFFE77A), color::Hex(0xFFC21F)), 7);
    Sticker(p, Shape::Ellipse(c + glm::vec2(-150, 30), {40, 26}).Rotate(-20, c + glm::vec2(-150, 30)), color::Hex(0xFF9F1C), 5);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 eye = c + glm::vec2(side * 56, -30);
        Sticker(p, Shape::Circle(eye, 30), kWhite, 4);
        // The pupil moves 6 outward in each eye, while the highlight's extra 5 goes to the right
        // in both.
        p.Fill(Shape::Circle(eye + glm::vec2(side * 6, 4), 16), kNavy);
        p.Fill(Shape::Circle(eye + glm::vec2(side * 6 + 5, -2), 5), kWhite);
    }
    Sticker(p, Shape::Ellipse(c + glm::vec2(0, 52), {26, 20}), color::Hex(0xFF5D8F), 4);
    p.Fill(Shape::Ellipse(c + glm::vec2(-92, 40), {20, 12}), color::Hex(0xFF7A8A, 0.7f));
    p.Fill(Shape::Ellipse(c + glm::vec2(92, 40), {20, 12}), color::Hex(0xFF7A8A, 0.7f));
    Bean(p, {620, 640}, 200, color::Hex(0x8A50FF), color::Hex(0xFFC7A1), 24);
}

// Builds a paint blot from a circle, seven blobs around its rim and a drip below. The blobs come
// from arithmetic on i and seed, not from random numbers, so the same seed repeats the same blot.
// With r = 110 and seed 0 the first blob lies at angle 0, 93.5 from the centre, with radius 24.2.
Shape Splat(glm::vec2 c, float r, int seed) {
    Shape s = Shape::Circle(c, r);
    for (int i = 0; i < 7; ++i) {
        const float a = float(i * 53 + seed * 29) * 3.14159f / 180.0f;
        const float d = r * (0.85f + 0.25f * float((i + seed) % 3));
        s = s.Union(Shape::Circle(c + glm::vec2(std::cos(a), std::sin(a)) * d, r * (0.22f + 0.08f * float((i * 7 + seed) % 3))));
    }
    return s.Union(Shape::Capsule(c + glm::vec2(r * 0.2f, r * 0.5f), c + glm::vec2(r * 0.2f, r * 1.6f), r * 0.14f));
}

// Draws a dotted wall with four blots and a paint roller over them.
void DrawDudurEdeZadir(Painter& p, const Box& all) {
    p.Fill(Shape::Rect(all), Fill::Linear({0, all.min.y}, {0, all.max.y}, color::Hex(0xFFF4DE), color::Hex(0xF6E6C6)));
    // Odd rows are moved by 34, half the spacing of 68, which staggers the dots.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            p.Fill(Shape::Circle({float(x) * 68.0f + float(y % 2) * 34.0f, float(y) * 70.0f}, 4), color::Hex(0xE8D4AE, 0.6f));
    const glm::vec4 paint[] = {color::Hex(0x8A50FF), color::Hex(0xFF9F1C), color::Hex(0x1FB5A8), color::Hex(0xFF5D8F)};
    const glm::vec2 at[] = {{190, 230}, {560, 200}, {230, 560}, {560, 540}};
    // The index also serves as the seed, so the four blots differ in shape as well as colour.
    for (int i = 0; i < 4; ++i) Sticker(p, Splat(at[i], 110, i), paint[i], 6);
    // A roller painting a purple stroke across the wall.
    p.Fill(Shape::Capsule({90, 400}, {420, 400}, 44), paint[0]);
    const glm::vec2 roller{470, 400};
    // Spans x 436 to 504 and so covers the stroke's rounded end, which reaches 420 + 44 = 464. The
    // paint seems to come from under the roller.
    Sticker(p, Shape::RoundedRect({roller + glm::vec2(-34, -80), roller + glm::vec2(34, 80)}, 28), Fill::Linear(roller - glm::vec2(34, 0), roller + glm::vec2(34, 0), color::Hex(0xB38BFF), paint[0]), 6);
    Sticker(p, Shape::Capsule(roller + glm::vec2(34, 0), roller + glm::vec2(90, 0), 9).Union(Shape::Capsule(roller + glm::vec2(90, 0), roller + glm::vec2(90, 150), 9)),
            color::Hex(0xB8C2D9), 5);
    // Painted after the arm, so the grip covers its lower end.
    Sticker(p, Shape::Capsule(roller + glm::vec2(90, 150), roller + glm::vec2(90, 300), 22), color::Hex(0xFF4B4B), 6);
}

// Rays turning out from a point, alternately lit.
void Rays(Painter& p, glm::vec2 c, float length, glm::vec4 col) {
    for (int i = 0; i < 16; ++i) {
        // Rays start 22.5 degrees apart and each is 0.19 radians wide, about 10.9 degrees, so lit
        // and unlit wedges are nearly equal.
        const float a0 = float(i) * 22.5f * 3.14159f / 180.0f, a1 = a0 + 0.19f;
        p.Fill(Shape::Polygon({c, c + glm::vec2(std::cos(a0), std::sin(a0)) * length, c + glm::vec2(std::cos(a1), std::sin(a1)) * length}), col);
    }
}

// Five points: a flat top 0.8 r above c, the widest part 0.35 r above it and the tip r below.
Shape Diamond(glm::vec2 c, float r) {
    return Shape::Polygon({c + glm::vec2(-r, -r * 0.35f), c + glm::vec2(-r * 0.55f, -r * 0.8f), c + glm::vec2(r * 0.55f, -r * 0.8f),
                           c + glm::vec2(r, -r * 0.35f), c + glm::vec2(0, r)});
}

void Coin(Painter& p, glm::vec2 c, float r) {
    Sticker(p, Shape::Circle(c, r), Fill::Radial(c - glm::vec2(r * 0.3f, r * 0.3f), r * 1.4f, color::Hex(0xFFE27A), color::Hex(0xFFB020)), 5);
    p.Fill(Shape::Ring(c, r * 0.68f, r * 0.12f), color::Hex(0xE89A10, 0.8f));
}

// Draws an open chest with treasure. The accent colours just the glow behind it; the rest is the
// same for each creative.
void DrawReward(Painter& p, const Box& all, glm::vec4 accent) {
    p.Fill(Shape::Rect(all), Fill::Linear({0, all.min.y}, {0, all.max.y}, color::Hex(0xA46BFF), color::Hex(0x6A2FE0)));
    const glm::vec2 c{380, 430};
    // The rays must end outside the picture, as their outer edges are straight cuts. The farthest
    // design corner is about 574 from c, so a length of 700 is enough.
    Rays(p, c, 700, color::Hex(0xFFFFFF, 0.12f));
    p.Fill(Shape::Circle(c, 300), Fill::Radial(c, 300, color::WithAlpha(accent, 0.55f), color::WithAlpha(accent, 0.0f)));
    // The chest, lid up, gold spilling over its lip.
    const Box body{{210, 470}, {550, 690}};
    p.Shadow(Shape::RoundedRect(body, 26), {0, 16}, 18, color::Hex(0x1B1F3B, 0.35f));
    // Lid and band turn by the same -8 degrees about the same point, which keeps the band in place
    // on the lid; change both together.
    Shape lid = Shape::RoundedRect({{220, 300}, {540, 420}}, 40).Rotate(-8, {380, 420});
    Sticker(p, lid, Fill::Linear({0, 300}, {0, 420}, color::Hex(0xC9834A), color::Hex(0x9B5A2E)), 7);
    p.Fill(Shape::RoundedRect({{360, 296}, {400, 420}}, 10).Rotate(-8, {380, 420}), color::Hex(0xFFC93C));
    // Centred on the chest's upper edge at y = 470. The chest front is painted after the gold, so
    // it hides the lower half and the heap seems to lie inside.
    Sticker(p, Shape::Ellipse({380, 470}, {165, 40}), color::Hex(0xFFC93C), 6);
    Coin(p, {300, 440}, 34);
    Coin(p, {450, 430}, 38);
    Sticker(p, Diamond({380, 420}, 44), Fill::Linear({380, 380}, {380, 470}, color::Hex(0xB4F6FF), color::Hex(0x42E2F5)), 5);
    Sticker(p, Shape::RoundedRect(body, 26), Fill::Linear({0, 470}, {0, 690}, color::Hex(0xB8733F), color::Hex(0x8A4E27)), 7);
    p.Fill(Shape::Rect({{210, 520}, {550, 540}}), color::Hex(0xFFC93C));
    Sticker(p, Shape::RoundedRect({{350, 505}, {410, 580}}, 14), color::Hex(0xFFC93C), 5);
    p.Fill(Shape::Circle({380, 535}, 9), kNavy);
    // Loose coins and gems in the air.
    Coin(p, {140, 250}, 30);
    Coin(p, {640, 300}, 26);
    Coin(p, {600, 140}, 20);
    Sticker(p, Diamond({160, 470}, 30), color::Hex(0x42E2F5), 5);
    Sticker(p, Diamond({620, 520}, 26), color::Hex(0x42E2F5), 5);
    for (const glm::vec2 s : {glm::vec2{250, 180}, glm::vec2{520, 230}, glm::vec2{110, 620}, glm::vec2{660, 650}})
        p.Fill(Shape::Star(s, 22, 6, 4), color::Hex(0xFFF6C8));
}

// Paints `draw` inside a rounded frame with a soft navy rim.
ArtImage Framed(glm::vec2 size, float radius, const std::function<void(Painter&, const Box&)>& draw) {
    // Whole pixels for the image; the scale still comes from the size as asked.
    ArtImage img(int(std::lround(size.x)), int(std::lround(size.y)));
    const Frame f = FrameFor(size);
    Painter p(img, f.scale, f.offset);
    // The painter works in design units, so pixel measures are divided by the scale. At 380 x 400
    // the scale is 0.5, and a radius of 20 pixels becomes 40 units.
    const float r = radius / f.scale;
    const Shape frame = Shape::RoundedRect(f.box, r);
    p.SetClip(frame);
    draw(p, f.box);
    // Set again because the drawing functions set and clear clips of their own.
    p.SetClip(frame);
    // An inner shade and rim, so the picture sits in the card like a window.
    p.InnerGlow(frame, 18.0f / f.scale, color::Hex(0x1B1F3B, 0.22f));
    p.ClearClip();
    // Shrinks the edge by 2 pixels, half the line's width, so that a line centred on it ends at
    // the frame's edge.
    p.Stroke(frame.Grow(-2.0f / f.scale), 4.0f / f.scale, color::Hex(0x1B1F3B, 0.55f));
    return img;
}

void DrawCreative(Painter& p, const Box& all, int creative) {
    // In C++ the remainder of a negative number is negative, so kCreatives is added before a
    // second remainder: -1 becomes kCreatives - 1. AccentOf wraps the same way, which keeps scene
    // and accent in step.
    switch (((creative % HouseAdArt::kCreatives) + HouseAdArt::kCreatives) % HouseAdArt::kCreatives) {
        case 0: DrawRozeriZirod(p, all); break;
        case 1: DrawVurizoDoroz(p, all); break;
        case 2: DrawDuveroVev(p, all); break;
        default: DrawDudurEdeZadir(p, all); break;
    }
}

glm::vec4 AccentOf(int creative) {
    // Needs at least kCreatives entries, since the wrapped number is used as the index.
    const glm::vec4 accents[] = {color::Hex(0x6BD35A), color::Hex(0xFF3FA4), color::Hex(0x42E2F5), color::Hex(0xFF9F1C)};
    return accents[((creative % HouseAdArt::kCreatives) + HouseAdArt::kCreatives) % HouseAdArt::kCreatives];
}

}  // namespace

ArtImage HouseAdArt::Scene(int creative, glm::vec2 size, float cornerRadius) {
    // The key holds each value the picture depends on; a new parameter must be added here, or
    // calls that differ in it would share one image. Creatives 1 and 1 + kCreatives share an entry
    // on purpose, as they paint the same scene.
    const std::string key = fmt::format("HouseAdScene|{}|{}x{}|{}", creative % kCreatives, size.x, size.y, cornerRadius);
    // The lambdas capture by reference, so they may run only during this call.
    return eng::art::ArtCache::Get(key, [&] {
        return Framed(size, cornerRadius, [&](Painter& p, const Box& all) { DrawCreative(p, all, creative); });
    });
}

ArtImage HouseAdArt::Reward(int creative, glm::vec2 size, float cornerRadius) {
    // The separate prefix keeps rewards apart from scenes that have the same creative, size and
    // radius.
    const std::string key = fmt::format("HouseAdReward|{}|{}x{}|{}", creative % kCreatives, size.x, size.y, cornerRadius);
    return eng::art::ArtCache::Get(key, [&] {
        return Framed(size, cornerRadius, [&](Painter& p, const Box& all) { DrawReward(p, all, AccentOf(creative)); });
    });
}

ArtImage HouseAdArt::BannerStrip(int creative, glm::vec2 size) {
    const std::string key = fmt::format("HouseAdBanner|{}|{}x{}", creative % kCreatives, size.x, size.y);
    return eng::art::ArtCache::Get(key, [&] {
        ArtImage img(int(std::lround(size.x)), int(std::lround(size.y)));
        // No scale or offset is given here: the coordinates below are image pixels, so radii and
        // margins do not grow with the banner.
        Painter p(img);
        const glm::vec4 accent = AccentOf(creative);
        // Round top corners; the bottom runs past the image (and the screen's edge).
        const Shape strip = Shape::RoundedRect({{4, 4}, {size.x - 4, size.y + 60}}, 36);
        p.Shadow(strip, {0, -2}, 6, color::Hex(0x1B1F3B, 0.3f));
        p.Fill(strip, Fill::Linear({0, 0}, {0, size.y}, color::Hex(0x2B2F5C), kNavy));
        // Keeps the accent bar within the rounded corners. The strip begins at y = 4 and the bar
        // ends at 8, so a line of 4 pixels shows.
        p.SetClip(strip);
        p.Fill(Shape::Rect({{0, 0}, {size.x, 8}}), accent);
        p.ClearClip();
        return img;
    });
}

}  // namespace game
