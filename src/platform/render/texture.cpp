/*
 * Turns image files into RGBA8 textures whose pixels can be dropped and read back later. Loading
 * resolves the asset path, decodes the file and records its source. A release needs that source,
 * and a reload decodes from it into the same texture object.
 */
#include "platform/render/texture.h"

#include "platform/data/assets.h"

#include <stb_image.h>

#include <string>

namespace kerbside {

std::unique_ptr<Texture> Texture::load(Assets& assets, const std::string& path,
                                       std::string& error) {
    std::filesystem::path full = assets.resolve(path, &error);
    if (full.empty()) return nullptr;
    std::unique_ptr<Texture> t = decode(full, path, error);
    // Set here, not in decode, so a texture decoded directly has an empty source and releasePixels
    // leaves it alone.
    if (t) t->source = full;
    return t;
}

void Texture::releasePixels() {
    if (source.empty()) return;
    // Swapping with an empty temporary gives the memory back; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(rgba);
}

bool Texture::reloadPixels(std::string& error) {
    if (!pixelsReleased()) return true;
    std::unique_ptr<Texture> again = decode(source, path, error);
    if (!again) return false;
    if (again->width != width || again->height != height) {
        // The file changed under the running game: show what it holds now.
        width = again->width;
        height = again->height;
        ++version;
    }
    rgba = std::move(again->rgba);
    return true;
}

std::unique_ptr<Texture> Texture::decode(const std::filesystem::path& full, const std::string& path,
                                         std::string& error) {
    int w = 0, h = 0, channels = 0;
    // A header may claim any size; refuse one no GPU takes before allocating for it.
    constexpr int kMaxSide = 16384;
    // When the header cannot be read, stbi_load below gets to report the reason.
    if (stbi_info(full.c_str(), &w, &h, &channels) && (w > kMaxSide || h > kMaxSide)) {
        error = "image is " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels, larger than " + std::to_string(kMaxSide) + " a side";
        return nullptr;
    }
    // The 4 forces RGBA whatever the file holds, so a 2 x 3 image yields 24 bytes.
    stbi_uc* pixels = stbi_load(full.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("cannot decode image: ") + stbi_failure_reason();
        return nullptr;
    }
    auto t = std::make_unique<Texture>();
    t->path = path;
    t->width = w;
    t->height = h;
    t->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return t;
}

} // namespace kerbside
