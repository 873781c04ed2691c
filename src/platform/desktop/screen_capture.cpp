/*
 * Copies the back buffer into an upright, opaque image and writes it as a PNG; it needs the GL
 * context current and the frame drawn but not yet swapped.
 */
#include "platform/desktop/screen_capture.h"

#include "platform/log/log.h"
#include "platform/render/screen_capture.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace kerbside {

bool readFramebuffer(int width, int height, Image8& out) {
    // Returns before GL is touched, leaving out as it was.
    if (width <= 0 || height <= 0) return false;
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL_BACK belongs to the window's own framebuffer, so no framebuffer object may be bound for
    // reading here.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; images here run top to bottom. The window is opaque.
    out.width = width;
    out.height = height;
    out.rgba.resize(pixels.size());
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // With a height of 3, image row 0 comes from GL row 2.
        std::copy_n(&pixels[(height - 1 - y) * row], row, &out.rgba[y * row]);
        for (size_t x = 3; x < row; x += 4)
            out.rgba[y * row + x] = 255;
    }
    return true;
}

bool saveFramebufferPng(const std::filesystem::path& file, int width, int height) {
    Image8 image;
    if (!readFramebuffer(width, height, image)) return false;
    std::string error;
    if (!writePng(file.string(), width, height, image.rgba, &error)) {
        logging::error("could not write the screenshot " + file.string() + ": " + error);
        return false;
    }
    logging::info("screenshot saved: " + file.string());
    return true;
}

} // namespace kerbside
