#include "platform/render/light_reach.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

bool lightReaches(glm::vec3 apex, float range, glm::vec3 dir, float cosHalf, glm::vec3 centre,
                  float radius) {
    glm::vec3 v = centre - apex;
    float d2 = glm::dot(v, v);
    if (!(d2 < (range + radius) * (range + radius))) return false;
    if (cosHalf <= -1.0f || d2 <= radius * radius) return true; // a point light, or round the lamp
    float along = glm::dot(v, dir);
    if (along < -radius) return false; // behind the lamp
    // Distance from the centre to the cone's side, measured across it.
    float across = std::sqrt(std::max(0.0f, d2 - along * along));
    float sinHalf = std::sqrt(std::max(0.0f, 1.0f - cosHalf * cosHalf));
    return cosHalf * across - along * sinHalf <= radius;
}

} // namespace kerbside
