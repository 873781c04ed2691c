#pragma once
// The GPU copies of the platform's textures, uploaded on first use and again whenever a
// texture's `version` moves on (video frames, plates drawn in code).

#include <epoxy/gl.h>

#include <unordered_map>

namespace kerbside {

class Texture;

class GlTextureCache {
public:
    ~GlTextureCache();
    // The GL name for the texture, or 0 when it has no pixels.
    GLuint get(const Texture* texture);
    // Drops every copy (a scene change can free the textures the keys point at).
    void clear();

private:
    struct Entry {
        GLuint id = 0;
        unsigned version = 0;
        int width = 0;
        int height = 0;
    };
    std::unordered_map<const Texture*, Entry> entries_;
};

} // namespace kerbside
