#pragma once
// On the enter and on the exit button: forwards a tap (or the Enter/exit key or pad button
// while the button is shown) to the scene's EnterExitCarManager.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <cstdint>

namespace kerbside {

class EnterExitCarManager;

class CarExitButton : public Component {
public:
    enum class ButtonType { EnterCar = 0, ExitCar = 1 };

    ButtonType _buttonType = ButtonType::EnterCar;
    Ref<EnterExitCarManager> manager;

    void OnClicked();

    void onFrame() override;

    static void describe(TypeBuilder<CarExitButton>& t);
};

} // namespace kerbside
