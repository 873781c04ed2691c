#pragma once
// A turntable: turns its object about its own vertical axis, 25 degrees a second.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

class DemoRotator : public Component {
public:
    void onFrame() override;
    static void describe(TypeBuilder<DemoRotator>&) {}
};

} // namespace kerbside
