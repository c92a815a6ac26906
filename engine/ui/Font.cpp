/*
 * Loads a font file and answers glyph and kerning queries in em units, so callers can scale the
 * results to any text size. Load reads the bytes and Build sets up stb_truetype, takes the line
 * metrics and obtains a serialised atlas, from the art cache or by running BuildAtlas. ReadAtlas
 * turns those bytes into the glyph table and the texture. BuildAtlas and ReadAtlas share one byte
 * layout and must change together. The file bytes stay in memory because kerning is looked up
 * later, pair by pair.
 */
#include "engine/ui/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/SdfGenerator.h"
#include "engine/ui/art/ArtCache.h"

namespace eng {
namespace {

// The characters every atlas holds: printable ASCII, Latin-1, and the punctuation texts use.
std::vector<char32_t> CharacterSet() {
    std::vector<char32_t> set;
    for (char32_t c = 0x20; c <= 0x7E; ++c) set.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) set.push_back(c);
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122, 0x2190, 0x2191,
                       0x2192, 0x2193, 0x2605, 0x2665, 0xFFFD})
        set.push_back(c);
    return set;
}

struct Raster {
    char32_t cp;
    int glyphIndex;
    int w, h;  // field pixels (cell size, padding included)
    float left, top;  // field pixels from the pen to the cell's top-left (y down)
    std::vector<uint8_t> field;
    int ax = 0, ay = 0;  // place in the atlas
};

// Folds the bytes in order into 64 bits, wrapping on overflow, so the cache key follows the file's
// contents and not its path.
uint64_t Fnv(const std::vector<uint8_t>& data) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : data) h = (h ^ b) * 1099511628211ull;
    return h;
}

}  // namespace

Font::Font(Key) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* whyNot) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (whyNot) *whyNot = "cannot open " + path;
        return nullptr;
    }
    auto font = std::make_unique<Font>(Key{});
    // Set before Build, whose error messages name the path.
    font->path_ = path;
    font->fileData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!font->Build(whyNot)) return nullptr;
    return font;
}

bool Font::Build(std::string* whyNot) {
    info_ = std::make_unique<stbtt_fontinfo>();
    // stb_truetype keeps this pointer instead of copying the data, so fileData_ must not change or
    // move while info_ is in use.
    const unsigned char* data = fileData_.data();
    // An empty file is given the same -1 as an unrecognised one and never reaches the parser.
    const int offset = fileData_.empty() ? -1 : stbtt_GetFontOffsetForIndex(data, 0);
    if (offset < 0 || !stbtt_InitFont(info_.get(), data, offset)) {
        if (whyNot) *whyNot = "not a font file: " + path_;
        return false;
    }
    scale_ = stbtt_ScaleForMappingEmToPixels(info_.get(), float(kBasePixels));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(info_.get(), &asc, &desc, &gap);
    // Converts font units to ems. In a font with 2048 units per em, an advance of 1024 becomes
    // 0.5.
    const float toEm = scale_ / float(kBasePixels);
    ascent_ = float(asc) * toEm;
    descent_ = float(desc) * toEm;
    // The descent is normally negative, so subtracting it adds the part below the baseline: 1900,
    // -500 and a gap of 0 give 2400 units.
    lineHeight_ = float(asc - desc + gap) * toEm;
    spread_ = float(kSpreadPixels) / float(kBasePixels);

    // The glyph table and its distance-field atlas are the slow part (~50 ms a face): made once
    // per face file and build, then read from the art cache.
    const std::string key = "font|" + std::to_string(Fnv(fileData_)) + "|" + std::to_string(fileData_.size()) + "|" +
                            std::to_string(kBasePixels) + "|" + std::to_string(kSpreadPixels) + "|" +
                            std::to_string(kOversample);
    const auto blob = art::ArtCache::Blob(key, [&] { return BuildAtlas(); });
    // A missing or unreadable blob doesn't fail the load: the atlas is built again and read
    // directly.
    if (!blob || !ReadAtlas(*blob, key)) ReadAtlas(BuildAtlas());
    if (glyphs_.empty()) {
        if (whyNot) *whyNot = "no usable glyphs in " + path_;
        return false;
    }
    return true;
}

std::vector<uint8_t> Font::BuildAtlas() const {
    std::unordered_map<char32_t, Glyph> glyphs;
    const float toEm = scale_ / float(kBasePixels);
    const int pad = kSpreadPixels + 1;  // field pixels around the ink
    const float hiScale = scale_ * float(kOversample);
    std::vector<Raster> rasters;
    std::vector<uint8_t> hi;
    for (char32_t cp : CharacterSet()) {
        const int index = stbtt_FindGlyphIndex(info_.get(), int(cp));
        // Index 0 means the font lacks the character. It is left out, so Find can fall back,
        // except for the space, which text needs for its advance.
        if (index == 0 && cp != 0x20) continue;
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(info_.get(), index, &adv, &lsb);
        Glyph g;
        g.codepoint = cp;
        g.advance = float(adv) * toEm;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(info_.get(), index, hiScale, hiScale, &x0, &y0, &x1, &y1);
        // Glyphs without ink keep their advance but take no room in the atlas.
        if (x1 <= x0 || y1 <= y0 || stbtt_IsGlyphEmpty(info_.get(), index)) {
            glyphs[cp] = g;
            continue;
        }
        // The raster cell: the ink box grown by the padding, rounded up to whole field pixels.
        const int inkW = x1 - x0, inkH = y1 - y0;
        // The ink is measured in oversampled pixels and rounded up. With an oversample of 4 and a
        // pad of 9, ink 37 wide gives 10 + 18 = 28 field pixels.
        const int cellW = (inkW + kOversample - 1) / kOversample + 2 * pad;
        const int cellH = (inkH + kOversample - 1) / kOversample + 2 * pad;
        const int hiW = cellW * kOversample, hiH = cellH * kOversample;
        hi.assign(size_t(hiW) * size_t(hiH), 0);
        const int inset = pad * kOversample;
        // Drawn inset on each side, leaving the distance field room to fade out around the ink.
        // The row stride is the whole cell's width, not the ink's.
        stbtt_MakeGlyphBitmap(info_.get(), hi.data() + size_t(inset) * hiW + inset, inkW, inkH, hiW, hiScale, hiScale,
                              index);
        Raster r;
        r.cp = cp;
        r.glyphIndex = index;
        r.w = cellW;
        r.h = cellH;
        r.left = float(x0 - inset) / float(kOversample);
        r.top = float(y0 - inset) / float(kOversample);
        r.field = SdfGenerator::FromCoverage(hi.data(), hiW, hiH, kOversample, float(kSpreadPixels));
        rasters.push_back(std::move(r));
        glyphs[cp] = g;
    }

    // Shelf packing, tallest first, into a 1024-wide atlas as tall as needed (power of two).
    std::vector<Raster*> order;
    // These pointers refer into rasters, which must not grow or be reordered from here on.
    for (auto& r : rasters) order.push_back(&r);
    std::sort(order.begin(), order.end(), [](const Raster* a, const Raster* b) { return a->h > b->h; });
    const int atlasW = 1024;
    // Starting at 1 and leaving a pixel between cells keeps texture filtering from picking up a
    // neighbour's edge.
    int x = 1, y = 1, shelf = 0;
    for (Raster* r : order) {
        // At x = 1000 a cell 23 wide still fits (1024), while one 24 wide opens a new shelf.
        // Tallest-first order means a shelf's first cell sets its height.
        if (x + r->w + 1 > atlasW) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        r->ax = x;
        r->ay = y;
        x += r->w + 1;
        shelf = std::max(shelf, r->h);
    }
    int atlasH = 64;
    while (atlasH < y + shelf + 1) atlasH *= 2;
    std::vector<uint8_t> pixels(size_t(atlasW) * size_t(atlasH), 0);
    for (const Raster& r : rasters) {
        // Field rows are top-down; the atlas is stored bottom-up (GL order).
        for (int row = 0; row < r.h; ++row) {
            // In an atlas 512 high, the top row of a cell at ay = 1 lands in row 510.
            const int atlasRow = atlasH - 1 - (r.ay + row);
            std::copy_n(&r.field[size_t(row) * r.w], r.w, &pixels[size_t(atlasRow) * atlasW + r.ax]);
        }
        Glyph& g = glyphs[r.cp];
        g.visible = true;
        const float em = float(kBasePixels);
        g.x0 = r.left / em;
        g.x1 = (r.left + float(r.w)) / em;
        // Flips from y down to y up: top = -30 and h = 40 put the quad from 10 pixels below the
        // baseline to 30 above it, then divided by the em.
        g.y1 = -r.top / em;
        g.y0 = -(r.top + float(r.h)) / em;
        g.u0 = float(r.ax) / float(atlasW);
        g.u1 = float(r.ax + r.w) / float(atlasW);
        // Follows the same bottom-up flip as the pixel rows. With a height of 512, ay = 1 and h =
        // 40, v runs from 471/512 to 511/512.
        g.v1 = float(atlasH - r.ay) / float(atlasH);
        g.v0 = float(atlasH - r.ay - r.h) / float(atlasH);
    }
    // Serialised: atlas size, glyph count, the glyphs, the atlas pixels.
    std::vector<uint8_t> out;
    auto put = [&out](const void* p, size_t n) {
        const size_t at = out.size();
        out.resize(at + n);
        std::memcpy(out.data() + at, p, n);
    };
    const uint32_t header[3] = {uint32_t(atlasW), uint32_t(atlasH), uint32_t(glyphs.size())};
    put(header, sizeof header);
    for (const auto& [cp, g] : glyphs) {
        // Fixed-size fields written one by one keep struct padding out of the data.
        const uint32_t code = uint32_t(cp), visible = g.visible ? 1u : 0u;
        const float f[9] = {g.advance, g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1};
        put(&code, 4);
        put(&visible, 4);
        put(f, sizeof f);
    }
    put(pixels.data(), pixels.size());
    return out;
}

bool Font::ReadAtlas(const std::vector<uint8_t>& data, const std::string& cacheKey) {
    size_t at = 0;
    auto get = [&](void* p, size_t n) {
        // Refuses to read past the end, so truncated data makes the whole read fail.
        if (at + n > data.size()) return false;
        std::memcpy(p, data.data() + at, n);
        at += n;
        return true;
    };
    uint32_t header[3];
    // The limits are checked before anything is sized from these numbers, so a damaged header
    // can't ask for an enormous table.
    if (!get(header, sizeof header) || header[0] == 0 || header[0] > 4096 || header[1] > 8192 || header[2] > 4096)
        return false;
    std::unordered_map<char32_t, Glyph> glyphs;
    for (uint32_t i = 0; i < header[2]; ++i) {
        uint32_t code = 0, visible = 0;
        float f[9];
        if (!get(&code, 4) || !get(&visible, 4) || !get(f, sizeof f)) return false;
        Glyph g;
        g.codepoint = char32_t(code);
        g.visible = visible != 0;
        g.advance = f[0];
        g.x0 = f[1];
        g.y0 = f[2];
        g.x1 = f[3];
        g.y1 = f[4];
        g.u0 = f[5];
        g.v0 = f[6];
        g.u1 = f[7];
        g.v1 = f[8];
        glyphs[g.codepoint] = g;
    }
    const size_t atlasBytes = size_t(header[0]) * size_t(header[1]);
    // What remains must be exactly one byte per pixel. Members are assigned only after this test,
    // so a failed read leaves the font as it was and Build can try again.
    if (data.size() - at != atlasBytes) return false;
    glyphs_ = std::move(glyphs);
    const int w = int(header[0]), h = int(header[1]);
    if (cacheKey.empty()) {
        atlas_ = UiTexture::FromPixels(w, h, UiTexture::Format::R8, std::vector<uint8_t>(data.begin() + long(at), data.end()));
        return true;
    }
    // Bytes the art cache keeps: the atlas holds these until its first upload, no copy after, and
    // reads them from the cache when it must upload again (a new context).
    auto source = [cacheKey, at, atlasBytes] {
        // The maker returns nothing, so a lost entry shows up as too short below and isn't rebuilt
        // here. The lambda captures values only, so it doesn't depend on this Font staying alive.
        const auto again = art::ArtCache::Blob(cacheKey, [] { return std::vector<uint8_t>(); });
        if (!again || again->size() < at + atlasBytes) {
            Log::Warning("Font atlas '{}' is gone from the art cache: drawn blank", cacheKey);
            return std::vector<uint8_t>();
        }
        return std::vector<uint8_t>(again->begin() + long(at), again->begin() + long(at + atlasBytes));
    };
    atlas_ = UiTexture::FromSource(w, h, UiTexture::Format::R8, std::move(source),
                                   std::vector<uint8_t>(data.begin() + long(at), data.end()));
    return true;
}

const Glyph* Font::Find(char32_t cp) const {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return &it->second;
    // Characters outside the atlas show as a question mark. If the font lacks that too the result
    // is null, which callers must handle.
    it = glyphs_.find(U'?');
    return it != glyphs_.end() ? &it->second : nullptr;
}

float Font::Kerning(char32_t left, char32_t right) const {
    // The left character fills the high half, so "AV" and "VA" are separate entries.
    const uint64_t key = (uint64_t(left) << 32) | uint64_t(right);
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    const int k = stbtt_GetCodepointKernAdvance(info_.get(), int(left), int(right));
    const float em = float(k) * scale_ / float(kBasePixels);
    // Pairs without kerning are stored as well, as zero, so each pair is looked up in the font
    // only once.
    kerning_.emplace(key, em);
    return em;
}

}  // namespace eng
