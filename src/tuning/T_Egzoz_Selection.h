#pragma once
// The exhaust panel: prices, locks, preview, and fitting an owned item or offering a new one.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Egzoz_Tuning;
class T_Shop;

class T_Egzoz_Selection : public Component {
public:
    Ref<T_Shop> tShop;
    Ref<Egzoz_Tuning> egzoz; // the shown car's applier

    void SelectEgzoz(int id);
    void Ezozbackbutton();
    void UpdateLocks();

    void onStart() override;
    // Reopened after the garage showed another car: the locks follow that car.
    void onEnable() override;

    static void describe(TypeBuilder<T_Egzoz_Selection>& t);
};

} // namespace kerbside
