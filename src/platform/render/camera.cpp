/*
 * Chooses the main camera and converts between world space and screen pixels. Both conversions
 * build on the same view and projection matrices and the same viewport rectangle, so a change to
 * one must be matched in the other. The matrices are computed afresh on each call from the
 * transform and the public fields, so there is no cached state to refresh.
 */
#include "platform/render/camera.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace kerbside {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
    t.field("clearColor", &Camera::clearColor);
    t.field("clearSkybox", &Camera::clearSkybox);
    t.field("depth", &Camera::depth);
    t.field("viewport", &Camera::viewport);
}

// A tagged camera at depth -1 beats an untagged one at depth 10. The comparisons are strict, so
// among equal depths the first one found stays. The result is null when no camera is active and
// enabled.
Camera* Camera::main(const Scene& scene) {
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (Camera* c : scene.findAll<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->object().tag() == "MainCamera" && (!tagged || c->depth > tagged->depth)) tagged = c;
        if (!any || c->depth > any->depth) any = c;
    }
    return tagged ? tagged : any;
}

// The world is left-handed (forward +Z, right +X, up +Y); the view matrix maps the camera's
// right, up and forward to +X, +Y and -Z of the usual OpenGL view space. That is a mirror,
// so outward-facing triangles show clockwise on screen.
glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    glm::vec3 r = t.right(), u = t.up(), f = t.forward(), eye = t.position();
    glm::mat4 v(1.0f);
    // glm indexes column first, so this writes the three axes into the rows of the rotation part,
    // which is the inverse of the camera's rotation.
    for (int i = 0; i < 3; ++i) {
        v[i][0] = r[i];
        v[i][1] = u[i];
        v[i][2] = -f[i];
    }
    v[3][0] = -glm::dot(r, eye);
    v[3][1] = -glm::dot(u, eye);
    // With the eye at (0, 0, -10) looking along +Z this is -10, so the world origin lands at view
    // z -10, ten units in front.
    v[3][2] = glm::dot(f, eye);
    return v;
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    aspect = aspect > 0.0f ? aspect : 1.0f;
    float nearP = std::max(nearClipPlane, 1e-4f);
    // Keeps the depth range from being empty, which would divide by zero in the projection: near 0
    // and far 0 become 0.0001 and 0.0011.
    float farP = std::max(farClipPlane, nearP + 1e-3f);
    if (orthographic) {
        float h = orthographicSize, w = h * aspect;
        return glm::scale(glm::mat4(1.0f), projectionScale) * glm::ortho(-w, w, -h, h, nearP, farP);
    }
    return glm::scale(glm::mat4(1.0f), projectionScale) *
           glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, nearP,
                            farP);
}

glm::vec3 Camera::worldToScreen(glm::vec3 world, glm::vec2 screenSize) const {
    glm::vec2 vpSize = screenSize * glm::vec2(viewport.z, viewport.w);
    glm::vec2 vpOrigin = screenSize * glm::vec2(viewport.x, viewport.y);
    float aspect = vpSize.y > 0 ? vpSize.x / vpSize.y : 1.0f;
    glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec4 clip = projectionMatrix(aspect) * view;
    float distance = -view.z;
    // In perspective, w is zero for a point level with the eye, which has no screen position; the
    // viewport's centre stands in. Points behind the camera still get a position, so callers must
    // check the sign of z.
    if (std::abs(clip.w) < 1e-8f) return {vpOrigin + vpSize * 0.5f, distance};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // With viewport (0.5, 0, 0.5, 1) on a 1920 by 1080 screen, a point straight ahead gives x =
    // 960 + 0.5 * 960 = 1440.
    return {vpOrigin + (ndc * 0.5f + 0.5f) * vpSize, distance};
}

Ray Camera::screenToRay(glm::vec2 screen, glm::vec2 screenSize) const {
    glm::vec2 vpSize = screenSize * glm::vec2(viewport.z, viewport.w);
    glm::vec2 vpOrigin = screenSize * glm::vec2(viewport.x, viewport.y);
    float aspect = vpSize.y > 0 ? vpSize.x / vpSize.y : 1.0f;
    glm::vec2 ndc(0.0f);
    // A viewport without area leaves ndc at zero, which gives the ray through the middle of the
    // view.
    if (vpSize.x > 0 && vpSize.y > 0) ndc = (screen - vpOrigin) / vpSize * 2.0f - 1.0f;
    glm::mat4 inv = glm::inverse(projectionMatrix(aspect) * viewMatrix());
    // Unprojecting two depths on the same pixel works for perspective and orthographic cameras
    // alike. The ray starts at the first of these points, not at the camera's position.
    glm::vec4 a = inv * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 b = inv * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 nearPoint = glm::vec3(a) / a.w, farPoint = glm::vec3(b) / b.w;
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

} // namespace kerbside
