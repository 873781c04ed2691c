/*
 * Ties a light's fields to their names in data files and works out the light it gives off, which
 * is black while it is switched off.
 */
#include "platform/render/light.h"

#include "platform/data/registry.h"

namespace kerbside {

void Light::describe(TypeBuilder<Light>& t) {
    t.field("lightType", &Light::type); // "type" names the component
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("range", &Light::range);
    t.field("spotAngle", &Light::spotAngle);
    t.field("shadows", &Light::shadows);
    t.field("shadowReach", &Light::shadowReach);
    t.field("renderMode", &Light::renderMode);
}

glm::vec3 Light::radiance() const {
    if (!isActiveAndEnabled()) return glm::vec3(0.0f);
    // The colour's fourth component is dropped here.
    return glm::vec3(color) * intensity;
}

} // namespace kerbside
