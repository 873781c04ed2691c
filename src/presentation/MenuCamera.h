#pragma once
// A camera object that garage scenes do not want: it switches itself off in any scene whose
// name holds "Garage".

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

class MenuCamera : public Component {
public:
    void onStart() override;
    static void describe(TypeBuilder<MenuCamera>&) {}
};

} // namespace kerbside
