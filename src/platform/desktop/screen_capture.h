#pragma once
// Saves what the window shows (the back buffer after drawing) as a PNG.

#include <filesystem>

namespace kerbside {

struct Image8;

// Reads width x height pixels of the back buffer (what this frame drew), rows top to bottom.
bool readFramebuffer(int width, int height, Image8& out);

// Reads width x height pixels from the bound framebuffer; returns false (with a log line)
// when the file cannot be written.
bool saveFramebufferPng(const std::filesystem::path& file, int width, int height);

} // namespace kerbside
