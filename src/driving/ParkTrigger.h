#pragma once
// Marks a parking spot's object; it has no behaviour of its own.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

class ParkTrigger : public Component {
public:
    static void describe(TypeBuilder<ParkTrigger>&) {}
};

} // namespace kerbside
