// Every captured screen in docs/screens passes the standing check; the check itself catches blank
// and black frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/docs/ScreenCheck.h"

namespace {

eng::Image Filled(int w, int h, glm::u8vec4 c) {
    eng::Image img(w, h);
    for (size_t i = 0; i < img.mutableData().size(); i += 4)
        for (int k = 0; k < 4; ++k) img.mutableData()[i + k] = c[k];
    return img;
}

// Fills columns x0 up to but not including x1 over the full height, so on a 100-pixel-wide image
// each column is 1 % of the frame.
void Paint(eng::Image& img, int x0, int x1, glm::u8vec4 c) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x < x1; ++x)
            for (int k = 0; k < 4; ++k) img.mutableData()[(size_t(y) * img.width() + x) * 4 + k] = c[k];
}

TEST(DocsScreens, CheckRejectsBlankMostlyFlatAndBlackFrames) {
    const glm::u8vec4 sky{127, 211, 255, 255}, grass{107, 211, 90, 255}, navy{27, 31, 59, 255};
    EXPECT_TRUE(docs::CheckScreen(Filled(100, 100, sky)));  // blank
    EXPECT_FALSE(docs::CheckScreen(eng::Image()) == std::nullopt);
    eng::Image split = Filled(100, 100, sky);
    Paint(split, 0, 41, grass);  // 59 % sky
    EXPECT_EQ(docs::CheckScreen(split), std::nullopt);
    // Grass now holds columns 0 to 39, which leaves 6000 of 10000 pixels as sky. Turning column 39
    // back as well makes 6100.
    Paint(split, 40, 41, sky);  // 60 % sky is still fine, 61 % is not
    EXPECT_EQ(docs::CheckScreen(split), std::nullopt);
    Paint(split, 39, 40, sky);
    EXPECT_TRUE(docs::CheckScreen(split));
    eng::Image dark = Filled(100, 100, sky);
    Paint(dark, 0, 50, navy);
    EXPECT_EQ(docs::CheckScreen(dark), std::nullopt);  // navy is allowed
    // One black pixel in 10000 is enough. Sky and navy hold about half each, so the flat-colour
    // rule cannot be what fails here.
    dark.mutableData()[0] = dark.mutableData()[1] = dark.mutableData()[2] = 0;
    auto why = docs::CheckScreen(dark);
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("black"), std::string::npos);
}

TEST(DocsScreens, EveryCapturedScreenPasses) {
    const char* root = std::getenv("PG_SOURCE_DIR");
    ASSERT_TRUE(root) << "PG_SOURCE_DIR is not set";
    const std::filesystem::path dir = std::filesystem::path(root) / "docs" / "screens";
    int checked = 0;
    if (std::filesystem::is_directory(dir)) {
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            // Subfolders are not entered, and the extension must match in lower case.
            if (entry.path().extension() != ".png") continue;
            SCOPED_TRACE(entry.path().filename().string());
            std::optional<eng::Image> img = eng::Image::LoadPng(entry.path().string());
            // An unreadable PNG ends the whole test here, while a frame that fails the check below
            // is recorded and the loop goes on to the next.
            ASSERT_TRUE(img);
            auto why = docs::CheckScreen(*img);
            // The message is evaluated only when the expectation fails, so why is dereferenced
            // only when it holds a text.
            EXPECT_FALSE(why) << *why;
            ++checked;
        }
    }
    // A missing folder and one without PNGs both end as skipped, so a run that checked nothing
    // does not show as passed.
    if (checked == 0) GTEST_SKIP() << "no screens captured yet (make shots)";
}

}  // namespace
