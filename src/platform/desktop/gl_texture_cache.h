#pragma once
// The GPU copies of the platform's textures, uploaded on first use and again whenever a
// texture's `version` moves on (video frames, plates drawn in code).

#include <epoxy/gl.h>

#include <set>
#include <string>
#include <unordered_map>

namespace kerbside {

class Texture;

class GlTextureCache {
public:
    ~GlTextureCache();
    // The GL name for the texture, or 0 when it has no pixels.
    GLuint get(const Texture* texture);
    // The same, and an asset image's pixels are let go once uploaded (read from its file
    // again should the copy here be dropped).
    GLuint get(Texture* texture);
    // Drops every copy (a scene change can free the textures the keys point at).
    void clear();
    // Draws every texture from 1 / 2^limit of its size per side (the device's texture limit,
    // 0 to 3): the smaller mip levels, never smaller than one pixel.
    void setLimit(int limit);

private:
    struct Entry {
        GLuint id = 0;
        unsigned version = 0;
        int width = 0;
        int height = 0;
    };
    void applyLimit(const Entry& e) const;
    std::unordered_map<const Texture*, Entry> entries_;
    std::set<std::string> warned_; // images that could not be read again, told once
    int limit_ = 0;
};

} // namespace kerbside
