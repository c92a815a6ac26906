// The game's UI art: the look's rules that can be checked on pixels (no pure black, everything
// inside its image, navy outlines, darker lips, slices that keep their corners).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "game/ui/art/IconArt.h"
#include "game/ui/art/Palette.h"
#include "game/ui/art/UiArt.h"

namespace game::ui {
namespace {

using eng::art::ArtImage;

struct Piece {
    std::string name;
    ArtImage image;
};

// The names go into the failure messages, so a check over the whole list still tells which piece
// broke. Art that is not added here gets no black or edge check; only icons follow by themselves,
// through IconId::Count.
std::vector<Piece> AllPieces() {
    std::vector<Piece> out;
    for (int i = 0; i < static_cast<int>(IconId::Count); ++i)
        out.push_back({"icon " + std::string(kIconNames[i]), IconArt::Draw(static_cast<IconId>(i), 96)});
    out.push_back({"panel", UiArt::Panel().image});
    // These colours are listed by hand, so a new ButtonColor has to be added here to be checked,
    // both at rest and pressed.
    for (ButtonColor c : {ButtonColor::Green, ButtonColor::Blue, ButtonColor::Purple, ButtonColor::GreyPink, ButtonColor::Gold}) {
        out.push_back({"button " + std::to_string(int(c)), UiArt::PillButton(c).image});
        out.push_back({"pressed " + std::to_string(int(c)), UiArt::PillButton(c, true).image});
    }
    out.push_back({"ribbon", UiArt::Ribbon(Palette::red)});
    out.push_back({"chip", UiArt::CurrencyChip().image});
    out.push_back({"track", UiArt::BarTrack().image});
    out.push_back({"field", UiArt::TextField(true).image});
    out.push_back({"card", UiArt::Card(Palette::blueTop, Palette::purpleBottom, {280, 380})});
    return out;
}

TEST(GameArtTest, NoPieceHasPureBlackOrInkOnItsImageEdge) {
    for (const Piece& p : AllPieces()) {
        const auto px = p.image.ToRgba8();
        const int w = p.image.width(), h = p.image.height();
        int black = 0, edgeInk = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Four bytes per pixel, row after row: in a 96 wide image, x = 2, y = 1 starts at
                // byte (96 + 2) * 4 = 392.
                const uint8_t* q = &px[(size_t(y) * w + x) * 4];
                // Pixels with alpha 8 or less are skipped, as their colour can't be seen. All
                // three channels must be under 6 to count as black, so a very dark navy with more
                // blue passes.
                if (q[3] > 8 && q[0] < 6 && q[1] < 6 && q[2] < 6) ++black;
                if ((x == 0 || y == 0 || x == w - 1 || y == h - 1) && q[3] > 8) ++edgeInk;
            }
        EXPECT_EQ(black, 0) << p.name;
        EXPECT_EQ(edgeInk, 0) << p.name << ": drawn past its image (clipped shape or shadow)";
    }
}

TEST(GameArtTest, IconsAreBoldAndOutlinedInNavyAtEverySize) {
    for (int size : {64, 128}) {
        for (int i = 0; i < static_cast<int>(IconId::Count); ++i) {
            const ArtImage img = IconArt::Draw(static_cast<IconId>(i), size);
            int solid = 0, navy = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const glm::vec4 c = img.StraightAt(x, y);
                    // Soft pixels are left out of both counts. At size 64 there are 4096 pixels,
                    // so an icon needs at least 902 solid ones and may have at most 3481.
                    if (c.a < 0.9f) continue;
                    ++solid;
                    // The comparison adds 0 or 1; the small distance allows for slight blending
                    // with the neighbouring colour.
                    navy += glm::length(glm::vec3(c) - glm::vec3(Palette::navy)) < 0.05f;
                }
            const float share = float(solid) / float(size * size);
            EXPECT_GT(share, 0.22f) << kIconNames[i] << " at " << size << ": too thin to read";
            EXPECT_LT(share, 0.85f) << kIconNames[i] << " at " << size;
            // With no solid pixel this is 0 / 0, and the comparison with the resulting NaN fails
            // too.
            EXPECT_GT(float(navy) / float(solid), 0.08f) << kIconNames[i] << " at " << size << ": no outline";
        }
    }
}

TEST(GameArtTest, ButtonsHaveADarkerLipAndSinkWhenPressed) {
    const SlicedArt up = UiArt::PillButton(ButtonColor::Green), down = UiArt::PillButton(ButtonColor::Green, true);
    const int cx = up.image.width() / 2;
    const int bottom = int(up.image.height() - up.margin.y);  // the lip's lower edge, pixels from the top
    auto luminance = [](glm::vec4 c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; };
    // The face is sampled 50 pixels above the lip's lower edge and the lip 5 above it, so changing
    // the button's proportions can move either sample onto the wrong part.
    const float face = luminance(up.image.StraightAt(cx, bottom - 50));
    const float lip = luminance(up.image.StraightAt(cx, bottom - 5));
    EXPECT_LT(lip, face * 0.75f);
    // Pressed: the face is darker, and its top edge (where the gloss starts) is 6 units lower.
    EXPECT_LT(luminance(down.image.StraightAt(cx, bottom - 50)), face);
    // Walks down the middle column to the first solid, bright pixel, or gives -1 if there is none.
    // Rows count from the top, so a gloss at 20 must be at 26 when pressed; with none in either
    // image the difference is 0 and the check fails.
    auto glossTop = [&](const ArtImage& img) {
        for (int y = 0; y < img.height(); ++y)
            if (img.StraightAt(cx, y).a > 0.99f && luminance(img.StraightAt(cx, y)) > 0.75f) return y;
        return -1;
    };
    EXPECT_EQ(glossTop(down.image) - glossTop(up.image), 6);
}

TEST(GameArtTest, SlicesKeepCornersAndShadowsOutOfTheStretchedMiddle) {
    const SlicedArt pieces[] = {UiArt::Panel(), UiArt::PillButton(ButtonColor::Blue), UiArt::CurrencyChip(),
                                UiArt::BarTrack(), UiArt::TextField(false), UiArt::Panel(2.0f)};
    for (const SlicedArt& s : pieces) {
        const float w = float(s.image.width()), h = float(s.image.height());
        // x and z are the two horizontal borders, y and w the two vertical ones. Together they
        // must leave at least some pixels between them to stretch.
        EXPECT_LT(s.border.x + s.border.z, w);
        EXPECT_LT(s.border.y + s.border.w, h);
        // Margins use the same side order as borders. A border no wider than its margin would
        // leave the shape's own edge in the stretched part.
        for (int i = 0; i < 4; ++i) EXPECT_GT(s.border[i], s.margin[i]);
        // The middle column at mid-height is fully inside the shape (stretching it changes nothing).
        EXPECT_GT(s.image.At(int(w / 2), int(h / 2)).a, 0.3f);
    }
    EXPECT_EQ(UiArt::Panel(2.0f).image.width(), 2 * UiArt::Panel().image.width());
}

}  // namespace
}  // namespace game::ui
