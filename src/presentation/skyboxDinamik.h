#pragma once
// The day/night blend of the sky: a value that swings between day (0) and night (1) and
// back, blending the sky material's day and night looks, the fog colour and the sun colour.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "presentation/weather_log.h"

#include <glm/glm.hpp>

namespace kerbside {

class Light;
class Material;

class skyboxDinamik : public Component {
public:
    Material* skybox = nullptr;
    float value = 0.0f;
    float speed = 0.01f; // per second; the sign is the direction
    glm::vec4 DayColor{0.76f, 0.83f, 0.89f, 1.0f};
    glm::vec4 NightColor{0.08f, 0.10f, 0.18f, 1.0f};
    glm::vec4 SunDayColor{1.0f, 0.95f, 0.86f, 1.0f};
    glm::vec4 SunNightColor{0.35f, 0.42f, 0.62f, 1.0f};
    Ref<Light> sunLight;

    // Moves `value` by `dt` seconds and shows it.
    void step(float dt);

    void onStart() override;
    void onFrame() override;
    static void describe(TypeBuilder<skyboxDinamik>& t);

private:
    MissingOnce missing_;
};

} // namespace kerbside
