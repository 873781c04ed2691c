#pragma once
// A soft dark patch under the car: placed on the road straight below it and turned with its
// heading. Only colliders on the road layers count, so the car's own body never catches it.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "presentation/weather_log.h"

#include <cstdint>

namespace kerbside {

class Object;

class FakeCarShadow : public Component {
public:
    Ref<Object> car;
    Ref<Object> shadow;
    float maxDistance = 100.0f;
    std::uint32_t roadLayer = 0xffffffffu; // a mask of collider layers
    float offset = 0.5f;

    void onFrame() override;
    static void describe(TypeBuilder<FakeCarShadow>& t);

private:
    MissingOnce missing_;
};

} // namespace kerbside
