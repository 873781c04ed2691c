#pragma once
// Smaller copies of an RGBA8 picture for sampling it from afar, made on the processor: the
// software GL driver would compile a shader of its own for each kind of picture it halves,
// which at start costs more than the halving itself.

#include <cstdint>
#include <vector>

namespace kerbside {

// The next mip level of a `width` x `height` picture, each side halved (never below one
// pixel): each pixel the mean of the 2x2 it covers. An odd side's last row or column is
// folded into the pixels beside it, so no source pixel is read twice or past the end.
void halveRgba(const std::uint8_t* pixels, int width, int height, std::vector<std::uint8_t>& out,
               int& outWidth, int& outHeight);

} // namespace kerbside
