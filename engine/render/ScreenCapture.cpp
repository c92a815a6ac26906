/*
 * Copies pixels of the current framebuffer into an Image, turning GL's bottom-up rows top-down and
 * forcing alpha to opaque.
 */
#include "engine/render/ScreenCapture.h"

#include <GLES3/gl3.h>

#include <cstring>

#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screen.h"

namespace eng {

Image ScreenCapture::Read() { return Read(0, 0, Screen::width, Screen::height); }

Image ScreenCapture::Read(int x, int y, int width, int height) {
    if (!GraphicsDevice::available() || width <= 0 || height <= 0) return Image();
    std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    // RGBA rows are whole multiples of 4 bytes, so this alignment adds no padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    Image img(width, height);
    const size_t row = static_cast<size_t>(width) * 4;
    // With height 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
    for (int r = 0; r < height; ++r)
        std::memcpy(&img.mutableData()[static_cast<size_t>(r) * row], &bottomUp[static_cast<size_t>(height - 1 - r) * row], row);
    // The frame is opaque: a cleared alpha channel must not make the PNG see-through.
    for (size_t i = 3; i < img.mutableData().size(); i += 4) img.mutableData()[i] = 255;
    return img;
}

}  // namespace eng
