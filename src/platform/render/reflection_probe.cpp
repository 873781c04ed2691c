/*
 * Registers a probe's settings and asks for its first capture; asking only raises a counter, and
 * no drawing happens here.
 */
#include "platform/render/reflection_probe.h"

#include "platform/data/registry.h"

namespace kerbside {

void ReflectionProbe::describe(TypeBuilder<ReflectionProbe>& t) {
    t.field("size", &ReflectionProbe::size);
    t.field("center", &ReflectionProbe::center);
    t.field("resolution", &ReflectionProbe::resolution);
    t.field("intensity", &ReflectionProbe::intensity);
    t.field("renderOnStart", &ReflectionProbe::renderOnStart);
    t.field("refreshMode", &ReflectionProbe::refreshMode);
    t.method("RenderProbe", &ReflectionProbe::render);
    t.readout("renders",
              [](const ReflectionProbe& p) { return static_cast<int>(p.renderRequests()); });
}

void ReflectionProbe::onStart() {
    // Depends on renderOnStart alone: a probe set to ViaScripting still asks once here if that is
    // true.
    if (renderOnStart) render();
}

} // namespace kerbside
