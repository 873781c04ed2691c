#pragma once
// A particle scale a scene carries; it only remembers the value it started with.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {
class FPSParticleSystemScaler : public Component {
public:
    float particlesScale = 1.0f;
    float oldScale = 1.0f;
    void onStart() override { oldScale = particlesScale; }
    static void describe(TypeBuilder<FPSParticleSystemScaler>& t);
};

} // namespace kerbside
