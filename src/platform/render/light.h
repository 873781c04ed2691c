#pragma once
// A light for the renderer: the sun, headlights, neons, alarm and police lights.

#include "platform/data/registry.h"

#include <glm/glm.hpp>

namespace kerbside {

// In files ("lightType"): 0 directional, 1 point, 2 spot.
enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Point;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;     // point and spot
    float spotAngle = 30.0f; // full cone angle, degrees
    bool shadows = false;

    // Colour times intensity, zero while disabled or inactive.
    glm::vec3 radiance() const;

    static void describe(TypeBuilder<Light>& t);
};

} // namespace kerbside
