// Portraits rendered through a real (offscreen) graphics context: the cell shows the character's
// face over its backdrop, with clear corners, and different contestants give different pictures.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/Color.h"
#include "game/characters/BaseCharacterCatalog.h"
#include "game/characters/PortraitStudio.h"
#include "tests/engine/render/RenderFixture.h"

namespace game {
namespace {

class PortraitRender : public eng::test::RenderFixture {
protected:
    void SetUp() override {
        eng::Prefs::UseMemory();
        RenderFixture::SetUp();
    }
};

int Distance(glm::u8vec4 a, glm::vec4 b) { return eng::test::ColorDistance(a, eng::test::ToBytes(b)); }

TEST_F(PortraitRender, CellShowsTheFaceOverTheBackdrop) {
    eng::LogCapture log;
    PortraitStudio& studio = PortraitStudio::Get();
    const glm::vec4 purple = eng::Color::Bytes(138, 80, 255);
    const int mochi = studio.Request({0, 0, 0, 0}, purple);
    const int tuft = studio.Request({0, 0, 0, 3}, purple);
    const int crowned = studio.Request({12, 12, 0, 3}, purple);
    Step(1);  // baked before the frame is drawn
    ASSERT_TRUE(studio.IsRendered(mochi));
    ASSERT_TRUE(studio.IsRendered(tuft));
    EXPECT_EQ(studio.pendingCount(), 0);

    const eng::Image a = studio.CellImage(mochi);
    const eng::Image b = studio.CellImage(tuft);
    // The cheek under the left eye is skin, not the backdrop.
    const glm::vec4 skin = BaseCharacterCatalog::All()[0].skin;
    int skinPixels = 0, opaque = 0, black = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const glm::u8vec4 p = a.At(x, y);
            if (p.a == 255) ++opaque;
            if (p.a > 0 && p.r == 0 && p.g == 0 && p.b == 0) ++black;
            if (p.a == 255 && Distance(p, skin) < 30) ++skinPixels;
        }
    EXPECT_GT(skinPixels, 4000);  // a big face
    EXPECT_GT(opaque, 30000);
    EXPECT_EQ(black, 0);
    EXPECT_EQ(a.At(1, 1).a, 0);      // corners stay clear
    EXPECT_EQ(a.At(254, 254).a, 0);
    EXPECT_GT(Distance(a.At(128, 120), purple), 60);  // the face covers the circle's middle

    // Another base character makes another picture.
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (eng::test::ColorDistance(a.At(x, y), b.At(x, y)) > 40) ++differ;
    EXPECT_GT(differ, 5000);
    // A tall crown is framed in: nothing is cut at the cell's top edge.
    const eng::Image c = studio.CellImage(crowned);
    for (int x = 0; x < c.width(); ++x) EXPECT_EQ(c.At(x, 0).a, 0) << x;
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
