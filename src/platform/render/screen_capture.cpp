/*
 * Turns RGBA pixels into PNG bytes, writes them to a file, and fetches the last frame through a
 * hook. A screenshot passes through grab, encode and write in that order, and the first step to
 * fail ends it and supplies the error text.
 */
#include "platform/render/screen_capture.h"

#include "platform/device/whole_file.h"

#include <stb_image_write.h>

namespace kerbside {

bool encodePng(int width, int height, const std::vector<std::uint8_t>& rgba,
               std::vector<std::uint8_t>& png, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return fail("bad image size " + std::to_string(width) + "x" + std::to_string(height));
    // Four bytes per pixel with no row padding: 1920x1080 needs exactly 8294400. The encoder reads
    // that many, so a shorter buffer would be overrun.
    if (rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return fail("pixel data does not match " + std::to_string(width) + "x" +
                    std::to_string(height));
    // The callback only appends, so old contents must go first; a size rejected above leaves them
    // as they were.
    png.clear();
    // Into memory, so the file write is ours and checked: stb's own ignores a full disk.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4))
        return fail("the image could not be encoded");
    return true;
}

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error) {
    std::vector<std::uint8_t> png;
    // Encoding finishes before the path is touched, so bad pixels never cost an existing file.
    if (!encodePng(width, height, rgba, png, error)) return false;
    WriteResult written = writeWholeFile(path, png);
    if (!written.ok() && error) *error = "cannot write " + written.error;
    return written.ok();
}

bool ScreenCapture::capture(Image8& out, std::string* error) const {
    // Calling an empty std::function would throw, so a missing hook is reported as an error
    // instead.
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
    return capture(image, error) && writePng(path, image.width, image.height, image.rgba, error);
}

} // namespace kerbside
