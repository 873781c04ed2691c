#pragma once
// On the player's car, beside a trigger volume around it: shows the enter button while the
// walking driver stands in the trigger, and the exit button while the car is nearly at rest.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Object;

class EnterExitCar : public Component {
public:
    Ref<Object> CanvasEnterButton;
    Ref<Object> CanvasExitButton;

    // The exit button shows while the player's car moves no faster than this, either way.
    static constexpr float exitSpeedLimit = 5.0f;

    void onStart() override;
    void onFrame() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void describe(TypeBuilder<EnterExitCar>& t);
};

} // namespace kerbside
