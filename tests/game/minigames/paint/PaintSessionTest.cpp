// A whole autoplayed round: at every frame the kept count equals a fresh scan of the colour array
// done here by the rule (every tenth entry, red, green and blue equal, first contestant wins),
// every second's reported scores are that scan's, buckets are taken by touch, and the texture
// holds exactly the array's pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "game/core/MiniGameCommonController.h"
#include "game/minigames/paint/PaintBucket.h"
#include "game/minigames/paint/PaintTheWorldManager.h"
#include "game/minigames/paint/Painter.h"
#include "tests/game/minigames/paint/PaintScene.h"

namespace paint_test {
namespace {

std::array<int, 4> Rescan(const game::Painter& p) {
    const auto& c = p.canvasColors();
    std::array<int, 4> counts{};
    int total = 0;
    for (size_t k = 0; k < c.size(); k += 10) {
        ++total;
        for (size_t i = 0; i < 4; ++i) {
            const glm::vec4& pc = p.playerColors[i];
            if (c[k].r == pc.r && c[k].g == pc.g && c[k].b == pc.b) {
                ++counts[i];
                break;
            }
        }
    }
    std::array<int, 4> out{};
    for (size_t i = 0; i < 4; ++i)
        out[i] = static_cast<int>(static_cast<float>(counts[i]) / static_cast<float>(total) * 100.0f);
    return out;
}

TEST(PaintSession, AnAutoplayedRoundCountsExactlyWhatAFullRescanCounts) {
    PaintScene s(/*autoplay=*/true, 17);
    ASSERT_TRUE(s.StartPlay());
    auto& m = *s.manager;
    int reports = 0, frames = 0, taken = 0;
    bool wasPicked = false;
    std::array<int, 4> shown{m.playerScore, m.AI1Score, m.AI2Score, m.AI3Score};
    std::array<int, 4> lastScan = Rescan(*s.painter);
    while (s.round->state == game::GameplayState::GameplayInProgress && frames < 60 * 62) {
        s.world().Step(1);
        ++frames;
        // A report happens before the frame's painting pass: it carries the scan of the frame before.
        const std::array<int, 4> now{m.playerScore, m.AI1Score, m.AI2Score, m.AI3Score};
        if (now != shown) {
            ++reports;
            EXPECT_EQ(now, lastScan) << "report at frame " << frames;
            shown = now;
        }
        lastScan = Rescan(*s.painter);
        if (s.bucket->isPicked && !wasPicked) ++taken;
        wasPicked = s.bucket->isPicked;
        ASSERT_EQ(s.painter->surface().Scores(), lastScan) << "frame " << frames;
    }
    EXPECT_GE(reports, 5) << "the wall got painted and the scores moved";
    EXPECT_GE(taken, 1) << "a painter touched a bucket and took it";
    int sum = 0;
    for (int v : lastScan) sum += v;
    EXPECT_GT(sum, 0);
    EXPECT_LE(sum, 100);

    // The texture shows the array exactly.
    const auto& bytes = s.painter->currentTexture->data();
    const auto& colors = s.painter->canvasColors();
    ASSERT_EQ(bytes.size(), colors.size() * 4);
    size_t wrong = 0;
    for (size_t k = 0; k < colors.size(); ++k)
        for (int ch = 0; ch < 4; ++ch)
            if (bytes[k * 4 + ch] != static_cast<uint8_t>(std::lround(colors[k][ch] * 255.0f))) ++wrong;
    EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace paint_test
