#pragma once
// The neon panel: prices, locks, preview, and fitting an owned item or offering a new one.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Neons_Tuning;
class T_Shop;

class Tuning_Neon_Selection : public Component {
public:
    Ref<T_Shop> tShop;
    Ref<Neons_Tuning> neons; // the shown car's applier

    void SelectNeon(int id);
    void Neonbackbutton();
    void UpdateLocks();

    void onStart() override;
    // Reopened after the garage showed another car: the locks follow that car.
    void onEnable() override;

    static void describe(TypeBuilder<Tuning_Neon_Selection>& t);
};

} // namespace kerbside
