/*
 * Counts frames and asks for a probe render each time the limit is reached. The render request is
 * registered as a method too, and calling it directly leaves the frame count as it is.
 */
#include "presentation/ReflectionProbeUpdater.h"

#include "platform/data/registry.h"
#include "platform/render/reflection_probe.h"

namespace kerbside {

void ReflectionProbeUpdater::describe(TypeBuilder<ReflectionProbeUpdater>& t) {
    t.field("ReflectionProbe", &ReflectionProbeUpdater::m_reflectionProbe);
    t.field("framesPerUpdate", &ReflectionProbeUpdater::framesPerUpdate);
    t.method("UpdateReflectionProbe", &ReflectionProbeUpdater::UpdateReflectionProbe);
    t.readout("frameCount", [](const ReflectionProbeUpdater& u) { return u.frameCount; });
}

void ReflectionProbeUpdater::UpdateReflectionProbe() {
    ReflectionProbe* probe = m_reflectionProbe.get();
    if (!probe) {
        missing_.report(*this, "reflection probe", "nothing is re-rendered");
        return;
    }
    // A probe in another refresh mode is left alone, though onFrame still restarts its count.
    if (probe->refreshMode == ProbeRefreshMode::ViaScripting) probe->render();
}

// With a limit of 60 the count runs from 1 to 60, and the 60th frame renders.
void ReflectionProbeUpdater::onFrame() {
    // Reached or passed (not equal): 0 or less renders every frame, and the count never
    // climbs past the limit.
    if (++frameCount >= framesPerUpdate) {
        UpdateReflectionProbe();
        frameCount = 0;
    }
}

} // namespace kerbside
