#pragma once
// An image file from the data folder, decoded to RGBA8 once on load. Textures built in code
// (a plate label, a colour swatch) use the same type.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace kerbside {

class Assets;

class Texture {
public:
    static constexpr const char* assetKind = "texture";

    std::string path; // relative path, or a name for textures made in code
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4
    // Bumped when the pixels change, so the renderer re-uploads.
    unsigned version = 0;
    // The file an asset image was decoded from. The window lets such pixels go once they are
    // on the GPU (they would be a second copy) and decodes the file again if it needs them.
    std::filesystem::path source;

    bool pixelsReleased() const { return rgba.empty() && !source.empty() && width > 0; }
    // Frees the pixels of an image that can be read again from its file; others keep theirs.
    void releasePixels();
    // Decodes the file again after a release. False, with `error` naming it, when it fails.
    bool reloadPixels(std::string& error);

    static std::unique_ptr<Texture> load(Assets& assets, const std::string& path,
                                         std::string& error);
    // Decodes an image file; touches nothing shared, so any thread may call it.
    static std::unique_ptr<Texture> decode(const std::filesystem::path& file,
                                           const std::string& path, std::string& error);
};

} // namespace kerbside
