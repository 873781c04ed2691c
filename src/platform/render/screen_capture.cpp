/*
 * Takes the last frame from the backend's hook and writes it out as a PNG, passing failures back
 * as false with an optional message.
 */
#include "platform/render/screen_capture.h"

#include <stb_image_write.h>

namespace kerbside {

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return fail("bad image size " + std::to_string(width) + "x" + std::to_string(height));
    // Widened before multiplying, so the byte count is not worked out in int.
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return fail("pixel data does not match " + std::to_string(width) + "x" +
                    std::to_string(height));
    // The last argument is the row stride in bytes: rows are packed, four bytes a pixel.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        return fail("cannot write \"" + path + "\"");
    return true;
}

bool ScreenCapture::capture(Image8& out, std::string* error) const {
    if (!grab) {
        if (error) *error = "no window to capture";
        return false;
    }
    if (!grab(out)) {
        if (error) *error = "the frame could not be read back";
        return false;
    }
    return true;
}

bool ScreenCapture::captureToPng(const std::string& path, std::string* error) const {
    Image8 image;
    // A failed capture ends here with its own message, and no file is written.
    return capture(image, error) && writePng(path, image.width, image.height, image.rgba, error);
}

} // namespace kerbside
