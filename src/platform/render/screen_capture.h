#pragma once
// Screenshots: PNG encoding, and the hook through which the backend hands over the pixels of
// the last drawn frame. Without a window there are no pixels and capture fails.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kerbside {

struct Image8 {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // rows top to bottom, width * height * 4
};

// Encodes an RGBA8 image (rows top to bottom) as PNG bytes. False, with `error` set, when the
// size does not match the pixels.
bool encodePng(int width, int height, const std::vector<std::uint8_t>& rgba,
               std::vector<std::uint8_t>& png, std::string* error = nullptr);

// Writes an RGBA8 image (rows top to bottom) as a PNG, whole or not at all (a temporary file
// renamed over `path`). False, with `error` set, when the size does not match the pixels or
// the file cannot be written, a full disk included.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string* error = nullptr);

class ScreenCapture {
public:
    // Set by a backend with a window: fills the image with the last drawn frame.
    std::function<bool(Image8&)> grab;

    // The last frame's pixels; false, with `error` set, when there is no window.
    bool capture(Image8& out, std::string* error = nullptr) const;
    // capture + writePng.
    bool captureToPng(const std::string& path, std::string* error = nullptr) const;
};

} // namespace kerbside
