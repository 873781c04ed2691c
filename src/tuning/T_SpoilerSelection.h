#pragma once
// The spoiler panel: prices, locks, preview, and fitting an owned item or offering a new one.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Car_Spoiler;
class T_Shop;

class T_SpoilerSelection : public Component {
public:
    Ref<T_Shop> tShop;
    Ref<Car_Spoiler> spoilers; // the shown car's applier

    void SelectSpoiler(int id);
    void spoilerbackbutton();
    void UpdateLocks();

    void onStart() override;
    // Reopened after the garage showed another car: the locks follow that car.
    void onEnable() override;

    static void describe(TypeBuilder<T_SpoilerSelection>& t);
};

} // namespace kerbside
