#pragma once
// A camera: projection settings and what it clears to. The main camera is the enabled camera
// tagged "MainCamera" with the highest depth, or else the enabled camera with the highest
// depth. Screen positions are pixels with the origin at the bottom left, like touches.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

namespace kerbside {

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; // unit length
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view height in world units
    glm::vec4 clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    bool clearSkybox = true; // false: clear to clearColor only
    float depth = 0.0f;      // higher draws later and wins "main"
    // Fraction of the screen drawn into: x, y, width, height in 0..1.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    // Multiplies the projection: (1, -1, 1) draws the picture upside down. Mirrored
    // pictures also invert which faces count as front (`invertCulling`).
    glm::vec3 projectionScale{1.0f};
    bool invertCulling = false;

    static Camera* main(const Scene& scene);

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // Pixels (bottom-left origin) and, in z, the distance in front of the camera (negative
    // behind it).
    glm::vec3 worldToScreen(glm::vec3 world, glm::vec2 screenSize) const;
    Ray screenToRay(glm::vec2 screen, glm::vec2 screenSize) const;

    static void describe(TypeBuilder<Camera>& t);
};

} // namespace kerbside
