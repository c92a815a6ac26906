#pragma once
// A writable RGBA texture: pixels live on the CPU and are uploaded on Apply(), only the rows that
// changed since the last upload (each run of changed rows on its own). Shared between materials with shared_ptr.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace eng {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
public:
    // A width x height texture filled with fill (RGBA 0..1).
    Texture(int width, int height, glm::vec4 fill = glm::vec4(1.0f));
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixel access, x from the left, y from the bottom; out-of-range reads give transparent black
    // and out-of-range writes are ignored.
    glm::vec4 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, glm::vec4 color);
    // Raw RGBA8 bytes, rows bottom-up, 4 bytes per pixel.
    const std::vector<uint8_t>& data() const { return pixels_; }
    // Writable bytes; mark the rows you changed with MarkDirty (or call SetPixel, which does).
    std::vector<uint8_t>& mutableData() { return pixels_; }
    // Fills a rectangle (clipped to the texture).
    void Fill(int x, int y, int w, int h, glm::vec4 color);
    void MarkDirty(int yMin, int yMax);
    void MarkAllDirty() { MarkDirty(0, height_ - 1); }
    // Uploads the changed rows before the next draw (the renderer calls Upload; Apply only marks).
    void Apply() { applyRequested_ = true; }

    // ---- Renderer side. ----
    // Makes or refreshes the GL texture (context must be current); returns its name.
    uint32_t Upload();
    // Rows uploaded by the last Upload call (for tests and stats).
    int lastUploadRows() const { return lastUploadRows_; }

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    void ClearDirty();
    int dirtyMin_ = 0, dirtyMax_ = -1;  // inclusive bounds of the rows waiting for upload
    std::vector<uint8_t> dirtyRows_;    // 1 for each row changed since the last upload
    bool applyRequested_ = true;
    uint32_t glName_ = 0;
    uint64_t epoch_ = 0;
    int lastUploadRows_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
