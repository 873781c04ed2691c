#pragma once
// What the eleven item selection panels share: finding the shop, the price labels, the lock
// overlays, and turning a tapped item into the fitted one or the shop's pending purchase.

#include "core/save_keys.h"
#include "platform/scene/ref.h"

#include <vector>

namespace kerbside {

class Component;
class T_Shop;

namespace tuning {

using keys::ItemType;

// What a scene search found, kept as references.
template <class T> std::vector<Ref<T>> refs(const std::vector<T*>& found) {
    return {found.begin(), found.end()};
}

// The stored selected car index.
int selectedCar(const Component& panel);
bool owns(const Component& panel, int car, ItemType family, int item);
// The scene's shop, or null with a log line naming the panel.
T_Shop* findShop(const Component& panel);
// Price label i shows price i in plain digits.
void fillPriceLabels(T_Shop& shop, ItemType family);
// Lock overlay i is shown unless the car owns item i.
void updateOverlays(T_Shop& shop, const Component& panel, ItemType family, int car);
// An owned item becomes the car's fitted item and the confirmation window closes; any other
// becomes the shop's pending purchase with the window open.
void fitOrOffer(T_Shop* shop, const Component& panel, ItemType family, int car, int id, bool owned);

} // namespace tuning
} // namespace kerbside
