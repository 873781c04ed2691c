#pragma once
// Shows its camera's picture upside down: the projection is flipped top to bottom before
// every draw, and the camera is told its faces are mirrored. Switching it off puts the
// picture right again.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Camera;

class kx_InvertCamera : public Component {
public:
    Ref<Camera> m_Camera; // the camera on this object when not set

    void onCreate() override;
    void onLateFrame() override;
    void onDisable() override;
    static void describe(TypeBuilder<kx_InvertCamera>& t);
};

} // namespace kerbside
