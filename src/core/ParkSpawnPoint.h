#pragma once
// The parking level's spawn point: when the parking grid chose a level ("ispark" = 0),
// creates the selected car at this object's pose.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kerbside {

class ParkSpawnPoint : public Component {
public:
    int index = 0;
    glm::vec3 pos{0.0f};
    glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};

    void onStart() override;

    static void describe(TypeBuilder<ParkSpawnPoint>& t);
};

} // namespace kerbside
