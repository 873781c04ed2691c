/*
 * Binds the scale to its field name; oldScale stays out and is copied from it on start.
 */
#include "presentation/FPSParticleSystemScaler.h"

namespace kerbside {

void FPSParticleSystemScaler::describe(TypeBuilder<FPSParticleSystemScaler>& t) {
    t.field("particlesScale", &FPSParticleSystemScaler::particlesScale);
}

} // namespace kerbside
