#pragma once
// A name tag that always faces the camera, turned after all other frame work.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Object;

class nickName_Look : public Component {
public:
    Ref<Object> mainCameraTransform;

    void onStart() override;
    void onLateFrame() override;
    static void describe(TypeBuilder<nickName_Look>&) {}
};

} // namespace kerbside
