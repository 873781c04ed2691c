#pragma once
// The body-kit panel: prices, locks, preview, and fitting an owned item or offering a new one.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Ekparca_Tuning;
class T_Shop;

class T_Ekparca_Selection : public Component {
public:
    Ref<T_Shop> tShop;
    Ref<Ekparca_Tuning> ekparca; // the shown car's applier

    void SelectEkParca(int id);
    void EkParcabackbutton();
    void UpdateLocks();

    void onStart() override;
    // Reopened after the garage showed another car: the locks follow that car.
    void onEnable() override;

    static void describe(TypeBuilder<T_Ekparca_Selection>& t);
};

} // namespace kerbside
