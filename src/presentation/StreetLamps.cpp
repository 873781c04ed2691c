/*
 * Gathers the lights under `lamps` once at start, then compares the sky's daylight with `onBelow`
 * every frame and touches the lights only when the answer changes.
 */
#include "presentation/StreetLamps.h"

#include "platform/data/registry.h"
#include "platform/render/light.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/sky/sky_system.h"

namespace kerbside {

namespace {

void collect(Object& o, std::vector<Ref<Light>>& out) {
    if (Light* l = o.get<Light>()) out.emplace_back(l);
    for (Object* child : o.children())
        collect(*child, out);
}

} // namespace

void StreetLamps::describe(TypeBuilder<StreetLamps>& t) {
    t.field("lamps", &StreetLamps::lamps);
    t.field("onBelow", &StreetLamps::onBelow);
}

void StreetLamps::onStart() {
    lights_.clear();
    if (lamps) collect(*lamps, lights_);
}

void StreetLamps::apply(bool on) {
    for (Light* l : lights_)
        if (l) l->setEnabled(on);
    lit_ = on;
    applied_ = true;
}

void StreetLamps::onFrame() {
    if (!sky_) sky_ = scene().findFirst<SkySystem>();
    const SkySystem* sky = sky_.get();
    // Strictly below: at exactly `onBelow` the lamps are off, and a scene without a sky counts as
    // light.
    const bool dark = sky && sky->daylight() < onBelow;
    // `applied_` forces the first pass; `lit_` starts false, so lights enabled in the scene would
    // otherwise stay on by day.
    if (!applied_ || dark != lit_) apply(dark);
}

} // namespace kerbside
