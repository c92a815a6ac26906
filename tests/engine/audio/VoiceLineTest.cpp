// The voice lines the build speaks (tools/voicebank): one file per text, each a usable length and level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/synth/WavFile.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

TEST(VoiceLines, EveryTextWasSpokenAtAUsableLengthAndLevel) {
    std::ifstream in(fs::path(PG_CONTENT_DIR) / "voice" / "voicelines.json");
    // With exceptions off, a file that is absent or malformed gives a discarded value for the next
    // assertion to catch; the last argument lets the JSON contain comments.
    const auto doc = nlohmann::json::parse(in, nullptr, false, true);
    ASSERT_FALSE(doc.is_discarded());
    int lines = 0;
    for (const auto& line : doc.at("lines")) {
        const std::string type = line.at("type");
        const size_t variants = line.at("texts").size();
        if (line.value("mode", "") == "Random") {
            EXPECT_GE(variants, 2u) << type;
        }
        for (size_t i = 0; i < variants; ++i) {
            const std::string file = type + "_" + std::to_string(i) + ".wav";
            SCOPED_TRACE(file);
            auto pcm = WavFile::Read((fs::path(PG_VOICE_DIR) / file).string());
            ASSERT_TRUE(pcm.ok()) << pcm.error;
            EXPECT_GE(pcm.value.Duration(), 0.3);
            EXPECT_LE(pcm.value.Duration(), 3.0);
            EXPECT_GE(pcm.value.PeakDb(), -20.0);
            EXPECT_LE(pcm.value.PeakDb(), 0.0);
            ++lines;
        }
    }
    // An empty list would skip every check above and still pass.
    EXPECT_GT(lines, 0);
}

}  // namespace
}  // namespace eng
