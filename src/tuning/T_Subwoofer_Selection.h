#pragma once
// The subwoofer panel: prices, locks, preview, and fitting an owned item or offering a new one.
// Without a subwoofer applier in the scene it logs and does nothing.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Subwoofer_Tuning;
class T_Shop;

class T_Subwoofer_Selection : public Component {
public:
    Ref<T_Shop> tShop;
    Ref<Subwoofer_Tuning> subwoofer; // the shown car's applier

    void SelectSubwoofer(int id);
    void Subwooferbackbutton();
    void UpdateLocks();

    void onStart() override;
    // Reopened after the garage showed another car: the locks follow that car.
    void onEnable() override;

    static void describe(TypeBuilder<T_Subwoofer_Selection>& t);
};

} // namespace kerbside
