#pragma once
// Puts each rim of the car's rim groups on the car's wheel object of the same name
// ("WheelFL", ...), so the rims roll, steer and take the wheel stance with their wheels. The
// rims are authored in the car's tuning kit, where their positions already sit on the wheels.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class T_Rings;

class RimMount : public Component {
public:
    Ref<T_Rings> rings; // the rim applier on this object when not set

    void onCreate() override;

    static void describe(TypeBuilder<RimMount>& t);
};

} // namespace kerbside
