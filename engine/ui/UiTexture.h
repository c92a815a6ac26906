#pragma once
// A texture the UI draws from: pixels kept on the CPU (RGBA8 or one 8-bit channel) and uploaded
// to the GL context on first draw, or a texture made elsewhere (a render target, an atlas) by id.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace eng {

class UiTexture {
public:
    enum class Format { RGBA8, R8 };

    // A texture of these pixels (rows bottom-up, 4 or 1 bytes per pixel by format).
    static std::shared_ptr<UiTexture> FromPixels(int width, int height, Format format, std::vector<uint8_t> pixels);
    // An RGBA8 texture of rows top-down kept by someone else (cached art): shared, not copied;
    // pixels() and mutablePixels() make the texture's own bottom-up copy on first use.
    // With `refetch` (the cache's way to give the same pixels again), the texture holds no pixels:
    // it asks for them when it uploads (first draw, a new context) or when they are read; then
    // rgbaTopDown may be null (a picture whose pixels nobody has read yet).
    using Refetch = std::function<std::shared_ptr<const std::vector<uint8_t>>()>;
    static std::shared_ptr<UiTexture> FromSharedTopDown(int width, int height,
                                                        std::shared_ptr<const std::vector<uint8_t>> rgbaTopDown,
                                                        Refetch refetch = {});
    // A texture of pixels (as FromPixels) that another can give again: `first` (may be empty) is
    // held until the first upload, later ones ask the source (a new context, a read), then let go.
    using Source = std::function<std::vector<uint8_t>()>;
    static std::shared_ptr<UiTexture> FromSource(int width, int height, Format format, Source source,
                                                 std::vector<uint8_t> first = {});
    // A texture owned by someone else, drawn by its GL name; never deleted here.
    static std::shared_ptr<UiTexture> FromGlTexture(unsigned glName, int width, int height);

    UiTexture() = default;
    ~UiTexture();
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    int width() const { return width_; }    // pixels
    int height() const { return height_; }  // pixels
    Format format() const { return format_; }
    const std::vector<uint8_t>& pixels() const {
        if (shared_ || refetch_ || source_) Own();
        return pixels_;
    }
    // Writable pixels; call MarkDirty after changing them so the next draw uploads them again.
    std::vector<uint8_t>& mutablePixels() {
        if (shared_ || refetch_ || source_) Own();
        shared_.reset();
        refetch_ = {};
        source_ = {};
        return pixels_;
    }
    // True while the texture holds pixels on the CPU side (its own or shared ones).
    bool holdsPixels() const { return shared_ || !pixels_.empty(); }
    // True once uploaded to a GL context (which then holds its pixels).
    bool uploaded() const { return glName_ != 0; }
    void MarkDirty() { dirty_ = true; }
    // Linear filtering (default) or nearest.
    bool linear = true;

    // The GL name for the current context, uploading first if needed; 0 without a context.
    unsigned Bind();

private:
    void Own() const;  // pixels_ from shared_ (bottom-up)
    int width_ = 0, height_ = 0;
    Format format_ = Format::RGBA8;
    mutable std::vector<uint8_t> pixels_;
    std::shared_ptr<const std::vector<uint8_t>> shared_;  // rows top-down, while not yet owned
    Refetch refetch_;  // gives shared_ again after it was let go
    Source source_;    // gives pixels_ again after it was let go
    unsigned glName_ = 0;
    void* glContext_ = nullptr;  // the context glName_ belongs to
    bool external_ = false;
    bool dirty_ = true;
};

}  // namespace eng
