#pragma once
// Hides the mouse cursor while its scene runs, for scenes where no interface needs the
// mouse; the cursor comes back when the component goes.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

class MouseLock : public Component {
public:
    void onFrame() override;
    void onDisable() override;
    static void describe(TypeBuilder<MouseLock>&) {}
};

} // namespace kerbside
