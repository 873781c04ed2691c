#pragma once
// Creates the selected car at this object's pose when the scene starts, unconditionally.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

class CarSpawn : public Component {
public:
    int index = 0;

    void onCreate() override;

    static void describe(TypeBuilder<CarSpawn>& t);
};

} // namespace kerbside
