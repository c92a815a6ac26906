#pragma once
// A font face loaded from a .ttf/.otf file, with a signed-distance-field atlas of its glyphs
// (Latin-1 and common punctuation), so labels stay crisp at every size.
// Metrics are in em units: multiply by the label's font size to get canvas units.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiTexture.h"

struct stbtt_fontinfo;

namespace eng {

struct Glyph {
    char32_t codepoint = 0;
    float advance = 0;              // em
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad around the pen on the baseline, em, y up
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas UVs (v up, bottom-left origin)
    bool visible = false;           // has ink (space has none)
};

class Font {
public:
    // Loads and builds the atlas; nullptr and a reason when the file is missing or unreadable.
    static std::unique_ptr<Font> Load(const std::string& path, std::string* whyNot = nullptr);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    // The glyph, or '?' for a character the font lacks (nullptr only if even that is absent).
    const Glyph* Find(char32_t cp) const;
    bool Has(char32_t cp) const { return glyphs_.count(cp) != 0; }
    size_t glyphCount() const { return glyphs_.size(); }
    // Extra advance between two characters, em (usually negative).
    float Kerning(char32_t left, char32_t right) const;
    float ascent() const { return ascent_; }      // em above the baseline
    float descent() const { return descent_; }    // em below the baseline (negative)
    float lineHeight() const { return lineHeight_; }  // em from one baseline to the next
    // The distance field's reach, em: the atlas encodes +-spread around each edge.
    float spread() const { return spread_; }
    // The atlas: one channel, 128 = edge, higher inside.
    const std::shared_ptr<UiTexture>& atlas() const { return atlas_; }

    // Field resolution: pixels per em in the atlas, and the reach in atlas pixels.
    static constexpr int kBasePixels = 64;
    static constexpr int kSpreadPixels = 12;
    static constexpr int kOversample = 4;  // rasters are drawn this much larger before the transform

private:
    struct Key {
        explicit Key() = default;
    };

public:
    explicit Font(Key);

private:
    bool Build(std::string* whyNot);
    // The glyph table and atlas, serialised (the distance transform of every glyph).
    std::vector<uint8_t> BuildAtlas() const;
    // Takes the glyphs and atlas from BuildAtlas's bytes; false when they are not whole. With the
    // art cache's key of the bytes, the atlas reads them from the cache when it uploads.
    bool ReadAtlas(const std::vector<uint8_t>& data, const std::string& cacheKey = {});

    std::string path_;
    std::vector<uint8_t> fileData_;
    std::unique_ptr<stbtt_fontinfo> info_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    mutable std::unordered_map<uint64_t, float> kerning_;
    float ascent_ = 0.8f, descent_ = -0.2f, lineHeight_ = 1.2f, spread_ = 0;
    float scale_ = 0;  // font units -> atlas pixels
    std::shared_ptr<UiTexture> atlas_;
};

}  // namespace eng
