#pragma once
// The light colour applier: the fitted colour on every listed light of the car.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

class Light;

class LightColorLoader : public Component {
public:
    int carID = 0;
    std::vector<glm::vec4> Colors;
    std::vector<Ref<Light>> lights;

    // Colours every light with colour id; an id outside the table does nothing.
    void SetLightColor(int id);
    // The fitted colour again (the authored lights when it fits no colour).
    void backbuttonLightColors();

    void onStart() override;

    static void describe(TypeBuilder<LightColorLoader>& t);

private:
    std::vector<glm::vec4> authored_;
};

} // namespace kerbside
