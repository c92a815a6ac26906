/*
 * Paints the shop's outfit pictures in a space 100 units wide, scaled to the wanted pixel width,
 * and hands them out through the art cache. For an icon, LookOf takes colours and finish from the
 * costume data, SilhouetteOf looks for an outline that suits the piece's name, and Silhouette
 * supplies the slot's plain one when that comes back empty. PaintIcon then works from back to
 * front, so the order of its calls decides what covers what. The tile and the gold outline are
 * built on the same box, which keeps them aligned when drawn at the same width.
 */
#include "game/shop/OutfitIconArt.h"

#include <string>
#include <vector>

#include "engine/ui/art/ArtCache.h"
#include "engine/ui/art/ArtImage.h"
#include "engine/ui/art/Painter.h"
#include "game/characters/CostumeCatalog.h"
#include "game/ui/art/Palette.h"

namespace game {
namespace {

using eng::art::Box;
using ArtPaint = eng::art::Paint;
using eng::art::Painter;
using eng::art::Shape;
namespace color = eng::art::color;
using ui::Palette;

// The piece's main and accent colours and finish: its largest shape's paint.
struct Look {
    glm::vec4 main{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 accent{1.0f};
    Finish finish = Finish::Matte;
    // Stays true when no shape qualifies; PaintIcon then draws a bare head, or a pale garment for
    // the other slots.
    bool empty = true;
};

Look LookOf(const CostumePiece& piece) {
    Look look;
    // Starts below zero so that even a shape of size 0 can be chosen.
    float best = -1.0f;
    for (const PartShape& s : piece.shapes) {
        // Unlit shapes and stars never decide the look, however large they are.
        if (s.paint.finish == Finish::Unlit || s.kind == ShapeKind::Star) continue;
        // A rough size for comparing shapes, not a true area: dims.x 0.5 at scale 1 by 2 gives 1.0
        // and beats dims.x 0.8 at scale 1 by 1. On a tie the earlier shape stays.
        const float size = s.dims.x * s.scale.x * s.scale.y;
        if (size > best) {
            best = size;
            look.main = s.paint.color;
            look.accent = s.paint.accent;
            look.finish = s.paint.finish;
            look.empty = false;
        }
    }
    // Transparency in the costume's paint is dropped, so that the icon's own opacity alone decides
    // how solid it looks.
    look.main.a = 1.0f;
    look.accent.a = 1.0f;
    return look;
}

// Case matters and any part of the name matches, so "Crown" is found in "IceCrown" but not in
// "crown".
bool Has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

// The piece's own outline where its name says what it is; the slot's plain shape otherwise.
Shape SilhouetteOf(TabType slot, const std::string& name) {
    // The tests run in order and the first match wins, so a head piece named with both "Crown" and
    // "Helmet" gets the crown. Coordinates are in the 100-unit space with y growing downwards.
    switch (slot) {
        case TabType::head:
            if (Has(name, "Crown"))
                return Shape::Polygon({{22, 70}, {22, 34}, {36, 50}, {50, 26}, {64, 50}, {78, 34}, {78, 70}}).Grow(2.0f);
            if (Has(name, "Helmet")) return Shape::Circle({50, 50}, 30).Union(Shape::Capsule({24, 72}, {76, 72}, 6));
            if (Has(name, "Party") || Has(name, "Wizard"))
                return Shape::Polygon({{50, 12}, {74, 72}, {26, 72}}).Grow(3.0f).Union(Shape::Capsule({22, 74}, {78, 74}, 6));
            // The smaller ellipse is cut out of the larger one, leaving a ring 12 units wide at
            // the sides and 7 at the top and bottom.
            if (Has(name, "Halo")) return Shape::Ellipse({50, 50}, {34, 14}).Subtract(Shape::Ellipse({50, 50}, {22, 7}));
            if (Has(name, "Headphones"))
                return Shape::Arc({50, 58}, 28, 8, 180, 360).Union(Shape::RoundedRect({{14, 52}, {32, 80}}, 6))
                    .Union(Shape::RoundedRect({{68, 52}, {86, 80}}, 6));
            if (Has(name, "Sweatband")) return Shape::Capsule({20, 50}, {80, 50}, 10);
            if (Has(name, "Chef")) return Shape::Circle({36, 38}, 16).Union(Shape::Circle({64, 38}, 16)).Union(Shape::Circle({50, 30}, 18))
                .Union(Shape::RoundedRect({{30, 40}, {70, 76}}, 5));
            break;
        case TabType::body:
            if (Has(name, "Wings") || Has(name, "Cape"))
                return Shape::Ellipse({30, 48}, {22, 32}).Rotate(-18, {30, 48}).Union(Shape::Ellipse({70, 48}, {22, 32}).Rotate(18, {70, 48}));
            if (Has(name, "Robe"))
                return Shape::Polygon({{36, 14}, {64, 14}, {84, 30}, {76, 44}, {70, 40}, {80, 88}, {20, 88}, {30, 40}, {24, 44}, {16, 30}}).Grow(2.0f);
            break;
        case TabType::legs:
            if (Has(name, "Skirt") || Has(name, "Kilt")) return Shape::Polygon({{32, 22}, {68, 22}, {82, 74}, {18, 74}}).Grow(3.0f);
            if (Has(name, "Boots") || Has(name, "Socks") || Has(name, "Greaves"))
                return Shape::RoundedRect({{18, 20}, {42, 72}}, 6).Union(Shape::Capsule({18, 78}, {48, 78}, 8))
                    .Union(Shape::RoundedRect({{58, 20}, {82, 72}}, 6)).Union(Shape::Capsule({52, 78}, {82, 78}, 8));
            break;
    }
    // An empty shape tells PaintIcon that the name gave no hint and the slot's plain outline is
    // needed.
    return Shape();
}

Shape Silhouette(TabType slot) {
    switch (slot) {
        case TabType::head:  // a cap: crown and brim
            // The ellipse spans y 26 to 82; cutting it at 58 leaves the dome, and the brim laid
            // along that cut reaches further out on the right to form the peak.
            return Shape::Ellipse({50, 54}, {30, 28}).Intersect(Shape::Rect(Box{{0, 0}, {100, 58}}))
                .Union(Shape::Capsule({26, 58}, {84, 58}, 7));
        case TabType::body:  // a tee with short sleeves
            return Shape::Polygon({{34, 18}, {44, 22}, {56, 22}, {66, 18}, {88, 32}, {80, 48}, {70, 43}, {70, 84}, {30, 84},
                                   {30, 43}, {20, 48}, {12, 32}})
                .Grow(2.5f);
        case TabType::legs:  // trousers over two shoes
            return Shape::Polygon({{28, 16}, {72, 16}, {76, 74}, {56, 74}, {50, 36}, {44, 74}, {24, 74}}).Grow(2.5f)
                .Union(Shape::Capsule({24, 82}, {42, 82}, 7))
                .Union(Shape::Capsule({58, 82}, {76, 82}, 7));
    }
    // Reached only by a slot value outside the three cases, so that there is still something to
    // paint.
    return Shape::Circle({50, 50}, 30);
}

// A bare head: nothing worn on it.
void BareHead(Painter& p, float opacity) {
    const Shape head = Shape::Circle({50, 52}, 28);
    // The navy shape is 3.5 units larger and goes first, so its edge stays visible around the face
    // as an outline.
    p.Fill(head.Grow(3.5f), Palette::navy, opacity);
    p.Fill(head, ArtPaint::Linear({0, 26}, {0, 80}, color::Hex(0xFFD9B8), color::Hex(0xF2B48C)), opacity);
    p.Fill(Shape::Circle({41, 50}, 3.6f), Palette::navy, opacity);
    p.Fill(Shape::Circle({59, 50}, 3.6f), Palette::navy, opacity);
    p.Fill(Shape::Arc({50, 58}, 8, 2.6f, 20, 160), Palette::navy, opacity);
}

void Pattern(Painter& p, const Shape& clip, Finish finish, glm::vec4 accent) {
    // The marks below run across the whole square; the clip keeps them inside the garment.
    p.SetClip(clip);
    switch (finish) {
        case Finish::Stripes:
            // Six bands, starting at y 14, 28, 42, 56, 70 and 84, each 6 units tall with a gap of
            // 8.
            for (float y = 14; y < 96; y += 14) p.Fill(Shape::Rect(Box{{0, y}, {100, y + 6}}), accent);
            break;
        case Finish::Dots:
            // Odd rows shift by 8, half the column step of 16, so the dots interleave: row 0
            // starts at x 12, row 1 at x 20.
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 6; ++c) p.Fill(Shape::Circle({12.0f + c * 16 + (r % 2) * 8, 14.0f + r * 15}, 3.8f), accent);
            break;
        case Finish::Checks:
            // Eight cells of 12.5 units fill the 100 units exactly; only cells with an odd row
            // plus column are painted, which leaves the base colour in the others.
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if ((r + c) % 2) p.Fill(Shape::Rect(Box{{c * 12.5f, r * 12.5f}, {c * 12.5f + 12.5f, r * 12.5f + 12.5f}}), accent, 0.85f);
            break;
        // The remaining finishes add no marks.
        default:
            break;
    }
    // Without this, whatever the caller paints next, such as the twinkles, would be cut to the
    // garment too.
    p.ClearClip();
}

}  // namespace

static eng::art::ArtImage PaintIcon(TabType slot, int32_t index, bool locked, int px) {
    eng::art::ArtImage img(px, px);
    // One unit is px / 100 pixels, so at 200 pixels a length of 3.5 units covers 7 pixels and the
    // design looks the same at each size.
    Painter p(img, static_cast<float>(px) / 100.0f);
    const auto& pieces = CostumeCatalog::Pieces(slot);
    // The clamp keeps the lookup inside the list: -1 reads the first piece and kCount the last.
    const CostumePiece& piece = pieces[static_cast<size_t>(std::clamp(index, 0, CostumeCatalog::kCount - 1))];
    const Look look = LookOf(piece);
    const Rarity rarity = CostumeCatalog::RarityOf(index);
    const float opacity = locked ? 0.55f : 1.0f;
    // A head piece without a usable shape means nothing is worn there, so the head itself is the
    // picture.
    if (look.empty && slot == TabType::head) {
        if (locked) {
            BareHead(p, 0.45f);
        } else {
            p.Shadow(Shape::Circle({50, 52}, 28), {0, 3}, 4, color::Hex(0x1B1F3B, 0.3f));
            BareHead(p, 1.0f);
        }
    } else {
        Shape shape = SilhouetteOf(slot, piece.name);
        if (shape.empty()) shape = Silhouette(slot);
        glm::vec4 main = look.empty ? color::Hex(0xE6E1F5) : look.main;
        glm::vec4 accent = look.accent;
        if (locked) {  // greyed: the shape reads, the colours wait for the unlock
            main = color::Mix(color::Hex(0xB9BCD6), main, 0.25f);
            accent = color::Mix(color::Hex(0xD5D7EA), accent, 0.25f);
        } else {
            p.Shadow(shape, {0, 3}, 4, color::Hex(0x1B1F3B, 0.3f));
        }
        // The larger navy copy lies under the garment and shows as its outline, so it has to be
        // filled first.
        p.Fill(shape.Grow(3.5f), Palette::navy, opacity);
        // Slightly lighter at the top and darker at the bottom, which gives a flat colour some
        // volume.
        p.Fill(shape, ArtPaint::Linear({0, 12}, {0, 92}, color::Mix(main, Palette::white, 0.18f), color::Mix(main, Palette::navy, 0.12f)),
               opacity);
        // Rare and epic pieces both get the pattern of their finish; common and locked ones keep
        // the plain gradient.
        if (rarity != Rarity::common && !locked) Pattern(p, shape, look.finish, accent);
        // Drawn 5 units inside the edge, so the accent line reads as a seam and does not touch the
        // navy outline.
        if (rarity == Rarity::rare && !locked) p.Stroke(shape.Grow(-5.0f), 2.4f, color::WithAlpha(accent, 0.9f));
        if (rarity == Rarity::epic && !locked) {
            // Gloss and twinkles.
            p.SetClip(shape);
            p.Fill(Shape::Ellipse({38, 30}, {22, 9}).Rotate(-18, {38, 30}), color::WithAlpha(Palette::white, 0.55f));
            p.ClearClip();
            // Each twinkle is a centre and a radius. They are painted after the clip is cleared
            // because they sit near the picture's corners, where the garment may not reach.
            for (const auto& [at, r] : std::vector<std::pair<glm::vec2, float>>{{{80, 18}, 9}, {{18, 70}, 6.5f}, {{86, 72}, 5}}) {
                // The dark star goes first and is larger, so that it rims the bright one: for
                // radius 9 its points reach 11 before the extra growth, against 9.
                p.Fill(Shape::Star(at, r + 2, r * 0.35f + 1.2f, 4).Grow(1.0f), Palette::navy, 0.6f);
                p.Fill(Shape::Star(at, r, r * 0.35f, 4), color::Hex(0xFFF3B0));
            }
        }
    }
    // Painted last and without the dimming opacity, so the lock stands out against the faded
    // picture.
    if (locked) {  // a lock in the corner
        const Shape body = Shape::RoundedRect(Box{{62, 64}, {92, 90}}, 5);
        // The upper half of a ring centred at x 77, the middle of the body's span from 62 to 92.
        // Its ends meet the body's top edge at y 64, and the body, painted later, covers the
        // joint.
        const Shape shackle = Shape::Arc({77, 64}, 9, 4.5f, 180, 360);
        p.Shadow(body, {0, 2}, 3, color::Hex(0x1B1F3B, 0.35f));
        p.Fill(shackle.Grow(2.5f), Palette::navy);
        p.Fill(shackle, color::Hex(0xC9CCE0));
        p.Fill(body.Grow(2.5f), Palette::navy);
        p.Fill(body, ArtPaint::Linear({0, 64}, {0, 90}, Palette::gold, color::Hex(0xE9A21E)));
        p.Fill(Shape::Circle({77, 75}, 3.2f), Palette::navy);
    }
    return img;
}

static eng::art::ArtImage PaintTile(Rarity rarity, int px) {
    // Multiplying before dividing matters in whole numbers, since 92 / 100 alone would be 0. A
    // width of 260 gives 239.
    const int h = px * 92 / 100;
    eng::art::ArtImage img(px, h);
    // The scale comes from the width, so the picture is 100 units wide and about 92 tall; the
    // tile's box from 5 to 87 leaves a margin of about 5 on each side.
    Painter p(img, static_cast<float>(px) / 100.0f);
    // These are the common colours; rare and epic replace all three.
    glm::vec4 top = color::Hex(0xE3F0FF), bottom = color::Hex(0xB7D3FF), edge = color::Hex(0x7FA8E8);
    if (rarity == Rarity::rare) {
        top = color::Hex(0xF0E3FF);
        bottom = color::Hex(0xC6A2FF);
        edge = color::Hex(0x9A6BEA);
    } else if (rarity == Rarity::epic) {
        top = color::Hex(0xFFF1BF);
        bottom = color::Hex(0xFFC24D);
        edge = color::Hex(0xE49A16);
    }
    const Shape tile = Shape::RoundedRect(Box{{5, 5}, {95, 87}}, 12);
    p.Shadow(tile, {0, 2}, 3, color::Hex(0x1B1F3B, 0.25f));
    p.Fill(tile.Grow(1.6f), edge);
    p.Fill(tile, ArtPaint::Linear({0, 5}, {0, 87}, top, bottom));
    // A faint white band across the top third makes the tile look glossy; it is inset so that it
    // stays clear of the edge.
    p.Fill(Shape::RoundedRect(Box{{10, 9}, {90, 30}}, 9), color::WithAlpha(Palette::white, 0.28f));
    return img;
}

static eng::art::ArtImage PaintOutline(int px) {
    const int h = px * 92 / 100;
    eng::art::ArtImage img(px, h);
    Painter p(img, static_cast<float>(px) / 100.0f);
    // Must match the box and corner radius in PaintTile, or the ring no longer fits around the
    // tile.
    const Shape tile = Shape::RoundedRect(Box{{5, 5}, {95, 87}}, 12);
    // Grown by 3 and hollowed out from 1.2 inside the edge, this leaves a band 4.2 units wide with
    // an open middle, through which the tile and icon stay visible.
    p.Fill(tile.Grow(3.0f).Subtract(tile.Grow(-1.2f)), Palette::gold);
    p.Stroke(tile.Grow(3.0f), 0.8f, Palette::navy, 0.8f);
    return img;
}

// Each picture is painted once per recipe and shared by every scene load (108 icons and their
// tiles are built with each main menu).
eng::art::ArtImage OutfitIconArt::Draw(TabType slot, int32_t index, bool locked, int px) {
    // Each input that changes the picture has to be in the key, or two different pictures would
    // share one entry. A locked outfit 7 at 200 pixels ends in "|7|1|200".
    const std::string key = "OutfitIcon|" + std::to_string(static_cast<int>(slot)) + "|" + std::to_string(index) + "|" +
                            (locked ? "1" : "0") + "|" + std::to_string(px);
    return eng::art::ArtCache::Get(key, [&] { return PaintIcon(slot, index, locked, px); });
}

eng::art::ArtImage OutfitIconArt::Tile(Rarity rarity, int px) {
    // The prefix keeps tiles apart from icons and outlines, whose keys also end in the pixel
    // width.
    const std::string key = "OutfitTile|" + std::to_string(static_cast<int>(rarity)) + "|" + std::to_string(px);
    return eng::art::ArtCache::Get(key, [&] { return PaintTile(rarity, px); });
}

eng::art::ArtImage OutfitIconArt::Outline(int px) {
    return eng::art::ArtCache::Get("OutfitOutline|" + std::to_string(px), [&] { return PaintOutline(px); });
}

}  // namespace game
