/*
 * Lets the scene be drawn into a texture of another size and then stretched over the window.
 * begin() remakes the buffers when the size changes and leaves them bound with a matching
 * viewport; present() follows a begin() that returned true and leaves the window's framebuffer
 * bound. One refusal by the driver is remembered, so later calls return false at once.
 */
#include "platform/desktop/offscreen_target.h"

#include "platform/log/log.h"

namespace kerbside {

OffscreenTarget::~OffscreenTarget() {
    release();
}

void OffscreenTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (color_) glDeleteTextures(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names and size make a second release harmless and force the next begin() to allocate.
    framebuffer_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

bool OffscreenTarget::begin(glm::ivec2 size) {
    if (broken_ || size.x <= 0 || size.y <= 0) return false;
    if (size != size_) {
        release();
        glGenFramebuffers(1, &framebuffer_);
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        // Null pixels reserve storage only; the caller has to clear it before drawing.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            logging::warning("no offscreen framebuffer: the scene is drawn at the window's size");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            release();
            broken_ = true;
            return false;
        }
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size.x, size.y);
    return true;
}

void OffscreenTarget::present(glm::ivec2 window) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied: depth has no further use, and a depth blit would not allow linear
    // filtering.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
}

} // namespace kerbside
