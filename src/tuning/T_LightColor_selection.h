#pragma once
// The light colour panel: prices, locks, preview, and fitting an owned item or offering a new one.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class LightColorLoader;
class T_Shop;

class T_LightColor_selection : public Component {
public:
    Ref<T_Shop> tShop;
    Ref<LightColorLoader> colors; // the shown car's applier

    void SelectColor(int id);
    void Colorbackbutton();
    void UpdateLocks();

    void onStart() override;
    // Reopened after the garage showed another car: the locks follow that car.
    void onEnable() override;

    static void describe(TypeBuilder<T_LightColor_selection>& t);
};

} // namespace kerbside
