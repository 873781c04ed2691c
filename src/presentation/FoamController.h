#pragma once
// Moves the water's foam back and forth: the shared water material's "_FoamDir" swings
// between minValue and maxValue once per oscillation period.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "presentation/weather_log.h"

namespace kerbside {

class Material;

class FoamController : public Component {
public:
    float oscillationPeriod = 4.0f;
    float minValue = -1.0f;
    float maxValue = 1.0f;
    float timer = 0.0f;
    Material* material = nullptr;
    float mappedValue = 0.0f;
    float oscillationValue = 0.0f;

    void step(float dt);

    void onStart() override;
    void onFrame() override;
    static void describe(TypeBuilder<FoamController>& t);

private:
    MissingOnce missing_;
};

} // namespace kerbside
