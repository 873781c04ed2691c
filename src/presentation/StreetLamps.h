#pragma once
// Switches the lamps' lights on when the sky's daylight falls below `onBelow` and off again
// above it: the point lights under `lamps` (its children and theirs) light the road only
// after dusk, when they are what the driver sees by.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <vector>

namespace kerbside {

class Light;
class Object;
class SkySystem;

class StreetLamps : public Component {
public:
    Ref<Object> lamps;
    float onBelow = 0.45f; // daylight 0..1

    bool lit() const { return lit_; }

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<StreetLamps>& t);

private:
    void apply(bool on);

    std::vector<Ref<Light>> lights_;
    Ref<SkySystem> sky_; // found once, not every frame
    bool lit_ = false;
    bool applied_ = false;
};

} // namespace kerbside
