#pragma once
// Small helpers shared by the collider shapes.

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

namespace kerbside::shape {

// Bullet misbehaves with zero or negative extents; a designer's typo must not crash it.
inline constexpr float minExtent = 0.001f;

inline float largest(glm::vec3 v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

} // namespace kerbside::shape
