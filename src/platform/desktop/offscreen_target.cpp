#include "platform/desktop/offscreen_target.h"

#include "platform/log/log.h"

namespace kerbside {

namespace {

// One triangle over the whole window; uv 0..1 over the scene picture.
const char* filterVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The edge filter. Where the brightness of the four diagonal neighbours changes, it finds
// the edge's direction from them and blends a few samples along that edge, which softens the
// stairs without blurring across the edge. Where the longer blend would reach past the
// neighbourhood's brightness range (a thin line, a detail) it keeps the short one. Every
// pixel takes the same nine samples: the software rasteriser runs both sides of a branch,
// so a branch would save nothing. The five brightness samples fetch the scene pixel under
// the window pixel and its diagonal neighbours whole, kept inside the picture, which is the
// nearest-pixel read without its sampler's work.
const char* filterFragment = R"(
uniform sampler2D uScene;
uniform vec2 uTexel; // one scene pixel in uv
uniform vec2 uSize;  // the scene's pixels
in vec2 vUv;
out vec4 fragColor;
float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float lumaAt(ivec2 at, ivec2 last) {
    return luma(texelFetch(uScene, clamp(at, ivec2(0), last), 0).rgb);
}
void main() {
    ivec2 last = ivec2(uSize) - 1;
    ivec2 at = ivec2(vUv * uSize);
    float lM = lumaAt(at, last);
    float lNW = lumaAt(at + ivec2(-1, -1), last);
    float lNE = lumaAt(at + ivec2(1, -1), last);
    float lSW = lumaAt(at + ivec2(-1, 1), last);
    float lSE = lumaAt(at + ivec2(1, 1), last);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    vec2 dir = vec2((lSW + lSE) - (lNW + lNE), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.03125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 near = 0.5 * (texture(uScene, vUv - dir * (1.0 / 6.0)).rgb +
                       texture(uScene, vUv + dir * (1.0 / 6.0)).rgb);
    vec3 far = 0.5 * near + 0.25 * (texture(uScene, vUv - dir * 0.5).rgb +
                                    texture(uScene, vUv + dir * 0.5).rgb);
    float lFar = luma(far);
    fragColor = vec4(lFar < lMin || lFar > lMax ? near : far, 1.0);
}
)";

} // namespace

OffscreenTarget::~OffscreenTarget() {
    release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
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
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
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

void OffscreenTarget::present(glm::ivec2 window, bool smooth) {
    if (smooth && !filterTried_) {
        filterTried_ = true;
        if (!filter_.build("edge filter", filterVertex, filterFragment))
            logging::warning("no edge filter: the picture is shown unsmoothed");
        glGenVertexArrays(1, &emptyVao_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.x, window.y);
    if (smooth && filter_.id()) {
        // Filtered and stretched in one pass: no second copy of the picture.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glUseProgram(filter_.id());
        glUniform1i(filter_.uniform("uScene"), 0);
        glUniform2f(filter_.uniform("uTexel"), 1.0f / float(size_.x), 1.0f / float(size_.y));
        glUniform2f(filter_.uniform("uSize"), float(size_.x), float(size_.y));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, color_);
        glBindVertexArray(emptyVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        glUseProgram(0);
        return;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace kerbside
