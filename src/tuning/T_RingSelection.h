#pragma once
// The rim panel: prices, locks, preview, and fitting an owned item or offering a new one.
// The car of its keys is the rim applier's carID.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class T_Rings;
class T_Shop;

class T_RingSelection : public Component {
public:
    Ref<T_Shop> tShop;
    Ref<T_Rings> rings; // the shown car's applier

    void SelectWheel(int id);
    void wheelbackButtonpanel();
    void UpdateLocks();

    void onStart() override;
    // Reopened after the garage showed another car: the locks follow that car.
    void onEnable() override;

    static void describe(TypeBuilder<T_RingSelection>& t);

private:
    // The car of the rim keys: the rim applier's carID.
    int car() const;
};

} // namespace kerbside
