#pragma once
// An empty component the touch scenes carry.

#include "platform/data/registry.h"

namespace kerbside {
class MobileTouchControls : public Component {
public:
    static void describe(TypeBuilder<MobileTouchControls>&) {}
};

} // namespace kerbside
