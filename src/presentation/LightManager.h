#pragma once
// Two crossroad flags a scene carries; nothing in the game reads them.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {
class LightManager : public Component {
public:
    bool TCrossroad = false;
    bool standardCrossroad = false;
    static void describe(TypeBuilder<LightManager>& t);
};

} // namespace kerbside
