#pragma once
// The scene's drawing surface when the rendering resolution is below the window's: a colour
// texture and depth buffer of that size, stretched over the window afterwards. The
// interface is drawn at the window's own size on top.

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
    // Stretches what was drawn over the window's framebuffer and binds that again.
    void present(glm::ivec2 window);

private:
    void release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    bool broken_ = false;
};

} // namespace kerbside
