/*
 * Uploads textures to GL with their mip levels and hands back the GL names, keeping one entry per
 * texture address. The non-const get first reloads pixels that were let go if their entry is
 * missing or out of date, leaves the upload to the const get, then releases them again. Changing
 * the size limit uploads nothing: it moves the base mip level of the entries already held. The GL
 * context must be current throughout, the destructor included.
 */
#include "platform/desktop/gl_texture_cache.h"

#include "platform/log/log.h"
#include "platform/render/mip_level.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kerbside {

GlTextureCache::~GlTextureCache() {
    clear();
}

void GlTextureCache::clear() {
    for (auto& [t, e] : entries_)
        glDeleteTextures(1, &e.id);
    entries_.clear();
}

void GlTextureCache::setLimit(int limit) {
    limit = std::clamp(limit, 0, 3);
    if (limit == limit_) return;
    limit_ = limit;
    for (const auto& [t, e] : entries_)
        applyLimit(e);
}

// Halving the longer side down to 1 finds the last level: 1024x512 gives 10, so limit 2 draws from
// 256x128, while 2x1 gives 1 and limit 3 stops there. A base level past the last one uploaded
// would leave the texture incomplete.
void GlTextureCache::applyLimit(const Entry& e) const {
    int top = 0; // the smallest mip level: one pixel on the longer side
    for (int size = std::max(e.width, e.height); size > 1; size /= 2)
        ++top;
    glBindTexture(GL_TEXTURE_2D, e.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::min(limit_, top));
}

namespace {

// Every smaller level down to one pixel, halved here: the driver's own glGenerateMipmap
// compiles a shader for each kind of picture, tens of milliseconds at a scene's start.
void uploadMipLevels(const Texture& t) {
    std::vector<std::uint8_t> from, to;
    const std::uint8_t* pixels = t.rgba.data();
    int w = t.width, h = t.height;
    for (int level = 1; w > 1 || h > 1; ++level) {
        int nw = 0, nh = 0;
        halveRgba(pixels, w, h, to, nw, nh);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     to.data());
        // The level just made becomes the source of the next and the older buffer takes the
        // output, so pixels has to be pointed at from again after the swap.
        std::swap(from, to);
        pixels = from.data();
        w = nw;
        h = nh;
    }
}

} // namespace

GLuint GlTextureCache::get(Texture* t) {
    if (!t) return 0;
    if (t->pixelsReleased()) {
        auto it = entries_.find(t);
        if (it != entries_.end() && it->second.version == t->version) return it->second.id;
        std::string error;
        if (!t->reloadPixels(error)) {
            // A failed reload is tried again at the next call, but logged once per path.
            if (warned_.insert(t->path).second)
                logging::warning(t->path + ": " + error + "; drawn without it");
            return 0;
        }
    }
    // The cast picks the const overload; without it this would call itself.
    GLuint id = get(static_cast<const Texture*>(t));
    if (id) t->releasePixels();
    return id;
}

GLuint GlTextureCache::get(const Texture* t) {
    if (t) {
        // Looked up before the pixels are checked, since a texture whose pixels were released can
        // still have its copy here.
        auto it = entries_.find(t);
        if (it != entries_.end() && it->second.version == t->version &&
            it->second.width == t->width && it->second.height == t->height)
            return it->second.id;
    }
    if (!t || t->width <= 0 || t->height <= 0 ||
        t->rgba.size() < static_cast<size_t>(t->width) * t->height * 4)
        return 0;
    Entry& e = entries_[t];
    bool fresh = e.id == 0;
    if (fresh) {
        glGenTextures(1, &e.id);
        glBindTexture(GL_TEXTURE_2D, e.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    if (fresh || e.version != t->version || e.width != t->width || e.height != t->height) {
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // At an unchanged size the existing storage is overwritten rather than allocated anew.
        if (!fresh && e.width == t->width && e.height == t->height) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE,
                            t->rgba.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, t->rgba.data());
        }
        uploadMipLevels(*t);
        e.version = t->version;
        e.width = t->width;
        e.height = t->height;
        applyLimit(e);
    }
    return e.id;
}

} // namespace kerbside
