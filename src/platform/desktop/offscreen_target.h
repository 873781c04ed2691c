#pragma once
// The scene's drawing surface when it is not drawn straight into the window: the rendering
// resolution is below the window's, or the edges are smoothed. A colour texture and depth
// buffer of the scene's size, stretched over the window afterwards, through the edge filter
// when asked. The interface is drawn at the window's own size on top, so it is never filtered.

#include "platform/desktop/gl_shader.h"

#include <epoxy/gl.h>

#include <glm/glm.hpp>

namespace kerbside {

class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    // Binds a target of `size` for drawing (made or remade as needed). False when the
    // driver refuses it; the caller then draws straight to the window.
    bool begin(glm::ivec2 size);
    // Puts what was drawn over the window's framebuffer and binds that again: through the
    // edge filter when `smooth`, else stretched as it is.
    void present(glm::ivec2 window, bool smooth);

private:
    void release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    bool broken_ = false;
    GlShader filter_;
    GLuint emptyVao_ = 0;
    bool filterTried_ = false;
};

} // namespace kerbside
