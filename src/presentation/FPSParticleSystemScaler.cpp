/*
 * Registers only particlesScale as a field; oldScale is not registered and gets its value in
 * onStart.
 */
#include "presentation/FPSParticleSystemScaler.h"

#include "platform/data/registry.h"

namespace kerbside {

void FPSParticleSystemScaler::describe(TypeBuilder<FPSParticleSystemScaler>& t) {
    t.field("particlesScale", &FPSParticleSystemScaler::particlesScale);
}

} // namespace kerbside
