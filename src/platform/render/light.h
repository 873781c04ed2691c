#pragma once
// A light for the renderer: the sun, headlights, neons, alarm and police lights.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

namespace kerbside {

// In files ("lightType"): 0 directional, 1 point, 2 spot.
enum class LightType { Directional, Point, Spot };
// In files ("renderMode"): 0 auto and 1 important light each pixel they reach; 2 (not
// important: a room's fill, say) is added up once per thing it reaches, from the thing's
// centre, as the lowest quality does with every point light.
enum class LightRenderMode { Auto, Important, NotImportant };

class Light : public Component {
public:
    LightType type = LightType::Point;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;
    float range = 10.0f;     // point and spot
    float spotAngle = 30.0f; // full cone angle, degrees
    bool shadows = false;
    // A sun over a scene smaller than a quality level's reach (a room): its shadowed area is
    // fixed round the light's own position, this many metres from centre to edge, so the
    // shadow map's texels are spent on the room and it is drawn again only when a caster
    // moves. 0 keeps the level's own reach, round the view.
    float shadowReach = 0.0f;
    LightRenderMode renderMode = LightRenderMode::Auto;

    // Colour times intensity, zero while disabled or inactive.
    glm::vec3 radiance() const;

    static void describe(TypeBuilder<Light>& t);
};

} // namespace kerbside
