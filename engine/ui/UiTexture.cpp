/*
 * Keeps a picture's CPU bytes and its GL copy in step, whichever way the bytes are supplied. The
 * factories record size, format and origin; Bind creates the GL name and uploads while dirty_ is
 * set, and Own fills pixels_ when the CPU side is read. Both prefer a non-empty pixels_ to
 * shared_, refetch_ and source_. After an upload, shared_ or pixels_ is let go if its callback can
 * supply it again.
 */
#include "engine/ui/UiTexture.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>

namespace eng {

std::shared_ptr<UiTexture> UiTexture::FromPixels(int width, int height, Format format, std::vector<uint8_t> pixels) {
    auto t = std::make_shared<UiTexture>();
    t->width_ = width;
    t->height_ = height;
    t->format_ = format;
    const size_t bpp = format == Format::RGBA8 ? 4 : 1;
    // Short input is padded with zeros and long input cut, so an upload finds exactly the bytes it
    // reads; an empty vector becomes a zeroed texture.
    pixels.resize(size_t(width) * size_t(height) * bpp, 0);
    t->pixels_ = std::move(pixels);
    return t;
}

std::shared_ptr<UiTexture> UiTexture::FromSharedTopDown(int width, int height,
                                                        std::shared_ptr<const std::vector<uint8_t>> rgbaTopDown,
                                                        Refetch refetch) {
    // With a refetch the pixels may be absent now (a picture not read yet): they come at the upload.
    const bool now = rgbaTopDown && rgbaTopDown->size() == size_t(width) * size_t(height) * 4;
    // A buffer of the wrong size gives a zeroed texture even with a refetch; only a null one may
    // wait for the callback.
    if (!now && (rgbaTopDown || !refetch)) return FromPixels(width, height, Format::RGBA8, {});
    auto t = std::make_shared<UiTexture>();
    t->width_ = width;
    t->height_ = height;
    t->format_ = Format::RGBA8;
    // With a way to fetch them again, nothing is held before the upload either: a hidden
    // element's picture costs no memory until it is first drawn.
    if (!refetch) t->shared_ = std::move(rgbaTopDown);
    t->refetch_ = std::move(refetch);
    return t;
}

std::shared_ptr<UiTexture> UiTexture::FromSource(int width, int height, Format format, Source source,
                                                 std::vector<uint8_t> first) {
    auto t = std::make_shared<UiTexture>();
    t->width_ = width;
    t->height_ = height;
    t->format_ = format;
    t->source_ = std::move(source);
    // A first buffer of another size is dropped, leaving pixels_ empty so that source_ is asked
    // instead: 2x2 RGBA8 needs 16 bytes, R8 needs 4.
    if (first.size() == size_t(width) * size_t(height) * (format == Format::RGBA8 ? 4 : 1)) t->pixels_ = std::move(first);
    return t;
}

void UiTexture::Own() const {
    // Bytes already held win, so edits made through mutablePixels are not overwritten.
    if (!pixels_.empty()) return;
    if (source_) {
        pixels_ = source_();
        const size_t bytes = size_t(width_) * size_t(height_) * (format_ == Format::RGBA8 ? 4 : 1);
        if (pixels_.size() != bytes) pixels_.assign(bytes, 0);  // gone: transparent rather than wrong
        return;
    }
    // A refetched buffer stays in this local and is released on return; only the flipped copy is
    // kept.
    auto shared = shared_;
    if (!shared && refetch_) shared = refetch_();
    if (!shared || shared->size() != size_t(width_) * size_t(height_) * 4) {
        pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);  // gone: transparent rather than wrong
        return;
    }
    const size_t row = size_t(width_) * 4;
    pixels_.resize(shared->size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(shared->data() + size_t(y) * row, row, pixels_.data() + size_t(height_ - 1 - y) * row);
}

std::shared_ptr<UiTexture> UiTexture::FromGlTexture(unsigned glName, int width, int height) {
    auto t = std::make_shared<UiTexture>();
    t->width_ = width;
    t->height_ = height;
    t->glName_ = glName;
    t->external_ = true;
    t->dirty_ = false;
    return t;
}

UiTexture::~UiTexture() {
    // GL names belong to a context: deleting under a different one could remove an unrelated
    // texture with the same number.
    if (!external_ && glName_ != 0 && glContext_ && SDL_GL_GetCurrentContext() == glContext_) {
        GLuint name = glName_;
        glDeleteTextures(1, &name);
    }
}

unsigned UiTexture::Bind() {
    if (external_) return glName_;
    void* context = SDL_GL_GetCurrentContext();
    if (!context) return 0;
    if (context != glContext_) {  // a new context: the old name means nothing here
        glName_ = 0;
        glContext_ = context;
        dirty_ = true;
    }
    // Also reached after a context change; a new name has no storage yet, so the upload must
    // follow.
    if (glName_ == 0) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glName_ = name;
        dirty_ = true;
    }
    glBindTexture(GL_TEXTURE_2D, glName_);
    if (dirty_) {
        // R8 rows are tightly packed: at width 3, GL's default alignment of 4 would step 4 bytes
        // per row and skew the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool rgba = format_ == Format::RGBA8;
        if (source_ && pixels_.empty()) Own();
        if (!shared_ && refetch_ && pixels_.empty()) shared_ = refetch_();
        // A buffer of the wrong size is dropped before the row loop can read past its end; with a
        // refetch, zeros then take its place.
        if (shared_ && shared_->size() != size_t(width_) * size_t(height_) * 4) shared_.reset();
        if (!shared_ && refetch_ && pixels_.empty()) pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
        if (shared_ && pixels_.empty()) {  // shared rows top-down: uploaded bottom row first
            // Storage is allocated first because glTexSubImage2D needs an existing image. Going
            // row by row flips without a second CPU copy: at height 3, source row 0 lands at y =
            // 2.
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            const size_t row = size_t(width_) * 4;
            for (int y = 0; y < height_; ++y)
                glTexSubImage2D(GL_TEXTURE_2D, 0, 0, height_ - 1 - y, width_, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                                shared_->data() + size_t(y) * row);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, width_, height_, 0, rgba ? GL_RGBA : GL_RED,
                         GL_UNSIGNED_BYTE, pixels_.data());
        }
        // Set only during an upload, so a later change of linear needs MarkDirty to show. GL's
        // default minifying filter expects mipmaps, and none are made here.
        const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        dirty_ = false;
        if (refetch_) shared_.reset();  // the GL copy is the one shown; the cache can give them again
        // Swapping with a temporary frees the memory, which clear() would keep; the empty pixels_
        // makes the next read or upload ask source_ again.
        if (source_) std::vector<uint8_t>().swap(pixels_);
    }
    return glName_;
}

}  // namespace eng
