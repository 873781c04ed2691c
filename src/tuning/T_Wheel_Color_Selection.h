#pragma once
// The rim colour panel: prices, locks, preview, and fitting an owned item or offering a new one.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class WheelColorLoader;
class T_Shop;

class T_Wheel_Color_Selection : public Component {
public:
    Ref<T_Shop> tShop;
    Ref<WheelColorLoader> wheelcolors; // the shown car's applier

    void SelectWheelColor(int id);
    void WheelColorbackbutton();
    void UpdateLocks();

    void onStart() override;
    // Reopened after the garage showed another car: the locks follow that car.
    void onEnable() override;

    static void describe(TypeBuilder<T_Wheel_Color_Selection>& t);
};

} // namespace kerbside
