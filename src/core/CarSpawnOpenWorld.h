#pragma once
// The open world's start points: when the garage chose the map ("ispark" = 1), creates the
// selected car at the start point of "SelectedMap" (0 Sunset, 1 City, 2 Forest).

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kerbside {

class CarSpawnOpenWorld : public Component {
public:
    int index = 0;
    Ref<Object> Forest;
    Ref<Object> Sunset;
    Ref<Object> City;
    glm::vec3 pos{0.0f};
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};

    void onCreate() override;

    static void describe(TypeBuilder<CarSpawnOpenWorld>& t);
};

} // namespace kerbside
