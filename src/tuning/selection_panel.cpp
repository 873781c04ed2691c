/*
 * Links the item panels to the store and the shop. Ownership and the fitted item live in the store
 * under separate keys, so a car can own many items of a family but has one fitted. A tapped item
 * is either fitted at once or handed to the shop, which holds it until the purchase is decided.
 */
#include "tuning/selection_panel.h"

#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"
#include "tuning/T_Shop.h"

#include <string>

namespace kerbside::tuning {

int selectedCar(const Component& panel) {
    return panel.store().getInt(keys::selectedPlayerCarIndex, 0);
}

bool owns(const Component& panel, int car, ItemType family, int item) {
    return panel.store().getInt(keys::carItem(car, family, item), 0) == keys::ownedMarker;
}

T_Shop* findShop(const Component& panel) {
    T_Shop* shop = panel.scene().findFirst<T_Shop>(true);
    if (!shop) logging::error(panel.object().path() + ": no T_Shop in the scene");
    return shop;
}

void fillPriceLabels(T_Shop& shop, ItemType family) {
    const auto& prices = shop.prices(family);
    const auto& labels = shop.priceTexts(family);
    // The shorter list sets the limit, so surplus labels keep their text.
    for (std::size_t i = 0; i < labels.size() && i < prices.size(); ++i)
        if (labels[i]) labels[i]->text = std::to_string(prices[i]);
}

void updateOverlays(T_Shop& shop, const Component& panel, ItemType family, int car) {
    const auto& prices = shop.prices(family);
    const auto& locks = shop.locks(family);
    for (std::size_t i = 0; i < prices.size() && i < locks.size(); ++i) {
        if (!locks[i]) continue;
        locks[i]->setActive(!owns(panel, car, family, static_cast<int>(i)));
    }
    shop.markItems(family, car);
}

void fitOrOffer(T_Shop* shop, const Component& panel, ItemType family, int car, int id,
                bool owned) {
    if (owned) {
        // Stored before marking, because markItems is told the family and car but not the new id.
        // This also works without a shop.
        panel.store().setInt(keys::carSelection(car, family), id);
        if (shop) {
            shop->markItems(family, car);
            shop->ShowWindow(false);
        }
        return;
    }
    if (!shop) return;
    // The pending item is set before the window opens; without a shop, an item not owned changes
    // nothing.
    shop->itemID = id;
    shop->itemType = family;
    shop->ShowWindow(true);
}

} // namespace kerbside::tuning
