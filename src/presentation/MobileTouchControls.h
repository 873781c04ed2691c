#pragma once
// An empty component the touch scenes carry.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {
class MobileTouchControls : public Component {
public:
    static void describe(TypeBuilder<MobileTouchControls>&) {}
};

} // namespace kerbside
