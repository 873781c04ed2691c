#pragma once
// The scene's lighting and sky: ambient light, fog, a three-colour gradient sky, exposure and
// tone mapping. One per scene; RenderSettings::of(scene) finds it.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

namespace kerbside {

class Light;
class Material;

class RenderSettings : public Component {
public:
    glm::vec4 ambientLight{0.4f, 0.4f, 0.45f, 1.0f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    glm::vec4 fogColor{0.5f, 0.5f, 0.55f, 1.0f};
    float fogDensity = 0.01f; // exponential squared fog
    glm::vec4 skyTop{0.20f, 0.40f, 0.80f, 1.0f};
    glm::vec4 skyHorizon{0.70f, 0.80f, 0.90f, 1.0f};
    glm::vec4 skyBottom{0.30f, 0.30f, 0.30f, 1.0f};
    Material* skybox = nullptr; // optional; the gradient is used without one
    Ref<Light> sun;
    // The picture's brightness scale before tone mapping (night scenes open it up), and
    // whether bright light rolls off softly instead of clipping to white.
    float exposure = 1.0f;
    bool toneMapping = true;

    // The scene's settings, or null when it has none.
    static RenderSettings* of(const Scene& scene);

    static void describe(TypeBuilder<RenderSettings>& t);
};

} // namespace kerbside
