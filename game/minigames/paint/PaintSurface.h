#pragma once
// The paint canvas's pixels and its area count, without any engine object: an array of colours
// (four floats each, rows from the bottom, `width` per row) that stamps write into, a mirror of
// the same pixels as RGBA8 bytes for the texture, the rows changed since the last upload, and the
// sampled count (every tenth entry, first matching contestant colour wins) kept up to date stamp
// by stamp so that the once-a-second count never rescans the array.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace game {

// A picture stamped into the canvas: pixels row by row from the bottom, `width` per row.
struct StampPicture {
    int width = 0, height = 0;
    std::vector<glm::vec4> pixels;
    bool empty() const { return width <= 0 || height <= 0 || pixels.size() < size_t(width) * size_t(height); }
};

class PaintSurface {
public:
    static constexpr int kSampleStep = 10;    // every tenth entry is looked at by the count
    static constexpr float kAlphaCut = 0.9f;  // picture pixels above this alpha are stamped
    static constexpr int kNobody = -1;

    PaintSurface() = default;
    PaintSurface(int width, int height, const std::array<glm::vec4, 4>& playerColors);
    // Starts over: every entry transparent black (0, 0, 0, 0).
    void Reset(int width, int height, const std::array<glm::vec4, 4>& playerColors);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    // The same pixels as RGBA8, rows bottom-up (what the texture shows).
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    const std::array<glm::vec4, 4>& playerColors() const { return playerColors_; }
    // New contestant colours: the sampled owners are worked out again from the array.
    void SetPlayerColors(const std::array<glm::vec4, 4>& playerColors);

    // Stamps picture at texture coordinates uv: where the picture's alpha is above 0.9, the entry
    // takes `color` (all four components), or the picture's own pixel when ownColors is set.
    // Clipped at every edge; rows never wrap.
    void Stamp(const StampPicture& picture, glm::vec2 uv, glm::vec4 color, bool ownColors = false);
    // Writes one entry (the single place the array changes).
    void Set(int index, const glm::vec4& color);

    // Rows changed since the last ClearDirtyRows, inclusive; false when none.
    bool dirtyRows(int& minRow, int& maxRow) const;
    void ClearDirtyRows() {
        dirtyMin_ = height_;
        dirtyMax_ = -1;
    }

    // The sampled count: entries looked at, and how many belong to each contestant.
    int sampleTotal() const { return sampleTotal_; }
    const std::array<int, 4>& sampleCounts() const { return counts_; }
    // Whole percent per contestant from the kept counts.
    std::array<int, 4> Scores() const;
    // The same result by looking at every tenth entry afresh (the reference the kept count matches).
    std::array<int, 4> ScanScores() const;
    // Contestant owning this colour by the count's rule (red, green, blue exactly equal, first
    // match in index order), or kNobody.
    int OwnerOf(const glm::vec4& color) const;
    static int Percent(int count, int total);

private:
    int width_ = 0, height_ = 0;
    std::array<glm::vec4, 4> playerColors_{};
    std::vector<glm::vec4> colors_;
    std::vector<uint8_t> bytes_;
    std::vector<int8_t> owners_;  // owner of each sampled entry (index / 10)
    std::array<int, 4> counts_{};
    int sampleTotal_ = 0;
    int dirtyMin_ = 0, dirtyMax_ = -1;
    void RebuildOwners();
};

}  // namespace game
