/*
 * Sells tuning items and records them in the save. The family panels leave a pending item in
 * itemType and itemID, ShowWindow displays its name and price, and BuyItem checks it through
 * purchaseFault, takes the money, writes the ownership and selection keys and refreshes the tile.
 * Each family's parallel tables are reached through prices, locks and priceTexts, which use the
 * item type as an index, so the same code serves every family. onCreate seeds the free items, and
 * onFrame keeps the subwoofer and body-kit buttons in step with the stored car index.
 */
#include "tuning/T_Shop.h"

#include "core/T_Money.h"
#include "core/money_text.h"
#include "driving/OpenCloseObjects.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_package.h"

#include <iterator>

namespace kerbside {

namespace {

// The ten families whose item 0 every car owns for free (not the body colour).
constexpr ItemType freeFamilies[] = {
    ItemType::Wheel,        ItemType::Spoiler,    ItemType::Neon,           ItemType::WheelColor,
    ItemType::WindowsColor, ItemType::LightColor, ItemType::PatternTexture, ItemType::Egzoz,
    ItemType::Subwoofer,    ItemType::EkParca};

// Compares as int because an itemType set from scene data can hold a number that names no family,
// and such a value must not index the families array.
bool validType(ItemType type) {
    int t = static_cast<int>(type);
    return t >= 0 && t < keys::itemTypeCount;
}

template <class T> bool within(const std::vector<T>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size());
}

// Each family's three tables, in the order of ItemType.
struct FamilyTables {
    // These point to members of the class, not to data, so one constexpr table serves whichever
    // shop is passed in. The spoiler types fit every family, as all use the same three vector
    // types.
    decltype(T_Shop::spoilerPrice) T_Shop::*prices;
    decltype(T_Shop::spoilerLocks) T_Shop::*locks;
    decltype(T_Shop::spoilerPriceTexts) T_Shop::*priceTexts;
};

// Row n must belong to the ItemType with value n. The assertion below checks only the number of
// rows, so two swapped rows would compile and sell one family at the other's prices.
constexpr FamilyTables families[] = {
    {&T_Shop::spoilerPrice, &T_Shop::spoilerLocks, &T_Shop::spoilerPriceTexts},
    {&T_Shop::WheelPrice, &T_Shop::WheelLocks, &T_Shop::WheelPriceTexts},
    {&T_Shop::NeonPrice, &T_Shop::NeonLocks, &T_Shop::NeonPriceTexts},
    {&T_Shop::BodycolorPrice, &T_Shop::BodycolorLocks, &T_Shop::BodycolorPriceTexts},
    {&T_Shop::WheelcolorPrice, &T_Shop::WheelcolorLocks, &T_Shop::WheelcolorPriceTexts},
    {&T_Shop::WindowscolorPrice, &T_Shop::WindowscolorLocks, &T_Shop::WindowscolorPriceTexts},
    {&T_Shop::LightcolorPrice, &T_Shop::LightcolorLocks, &T_Shop::LightcolorPriceTexts},
    {&T_Shop::PatternTexturePrice, &T_Shop::PatternTextureLocks, &T_Shop::PatternTexturePriceTexts},
    {&T_Shop::EgzozPrice, &T_Shop::EgzozLocks, &T_Shop::EgzozPriceTexts},
    {&T_Shop::SubwooferPrice, &T_Shop::SubwooferLocks, &T_Shop::SubwooferPriceTexts},
    {&T_Shop::EkParcaPrice, &T_Shop::EkParcaLocks, &T_Shop::EkParcaPriceTexts},
};
static_assert(std::size(families) == keys::itemTypeCount);

// One of a family's tables; a value outside the families reads an empty one.
template <class Table>
Table& familyTable(T_Shop& shop, ItemType type, Table T_Shop::*FamilyTables::*column) {
    // There is one static per table type. It is emptied on each use because callers get a mutable
    // reference and may have put something in it.
    static Table none;
    if (!validType(type)) {
        none.clear();
        return none;
    }
    // The row's column yields a member pointer, which is then applied to the shop. With Wheel and
    // &FamilyTables::prices the row gives &T_Shop::WheelPrice, so the result is shop.WheelPrice
    // itself, not a copy.
    return shop.*(families[static_cast<int>(type)].*column);
}

} // namespace

std::vector<int>& T_Shop::prices(ItemType type) {
    return familyTable(*this, type, &FamilyTables::prices);
}

std::vector<Ref<Object>>& T_Shop::locks(ItemType type) {
    return familyTable(*this, type, &FamilyTables::locks);
}

std::vector<Ref<Text>>& T_Shop::priceTexts(ItemType type) {
    return familyTable(*this, type, &FamilyTables::priceTexts);
}

// The free items are written at every creation, and repeating that changes nothing. The body
// colours are written only until firstColor carries the marker, or a later start would put the
// player's chosen colour back to the default.
void T_Shop::onCreate() {
    tMoney = scene().findFirst<T_Money>(true);

    Store& s = store();
    int cars = scene().system<VehiclePackage>().templateCount();
    for (int i = 0; i < cars; ++i)
        for (ItemType family : freeFamilies)
            s.setInt(keys::carItem(i, family, 0), keys::ownedMarker);

    if (s.getInt(keys::firstColor) != keys::ownedMarker) {
        for (int j = 0; j < 16; ++j) {
            // Car 3 gets colour 5: its selection key becomes 5 and its body colour item 5 becomes
            // owned, so the fitted colour is also an owned one.
            int color = DefaultBodyColorByCar[j];
            s.setInt(keys::carSelection(j, ItemType::BodyColor), color);
            s.setInt(keys::carItem(j, ItemType::BodyColor, color), keys::ownedMarker);
        }
        s.setInt(keys::firstColor, keys::ownedMarker);
    }
}

// Reapplied each frame, so the buttons follow a change of car without being told, and a value set
// on them elsewhere lasts only until the next call.
void T_Shop::onFrame() {
    SetButtonsForCar(store().getInt(keys::selectedPlayerCarIndex, 0));
}

void T_Shop::ShowWindow(bool state) {
    if (state && shopWindowItem) shopWindowItem->text = itemOnSale();
    if (shopWindow) shopWindow->setActive(state);
}

// Only the price is required; a missing lock, tile, label or Text just leaves the name out. The
// name is found by going from the lock overlay up to its tile and down to the object called Name.
std::string T_Shop::itemOnSale() {
    if (!validType(itemType) || !within(prices(itemType), itemID)) return {};
    std::string name;
    // The tile holds the item's name (data, in the language it was written in).
    if (within(locks(itemType), itemID))
        if (Object* lock = locks(itemType)[itemID]; lock && lock->parent())
            if (Object* label = lock->parent()->find("Name"))
                if (auto* t = label->get<Text>()) name = t->text;
    std::string price = moneyText(prices(itemType)[itemID]);
    return name.empty() ? price : name + ", " + price;
}

void T_Shop::ReflectionsliderPanel(bool state) {
    if (reflectionsliderPanel) reflectionsliderPanel->setActive(state);
}

// Each count table is read by itself, and a missing entry counts as 0. With a count of 2, buttons
// 0 and 1 are usable and the rest are not.
void T_Shop::SetButtonsForCar(int carIndex) {
    bool known = within(carSubwooferCount, carIndex) && within(carEkParcaCount, carIndex);
    if (!known && carIndex != badButtonCar_) {
        // A car the option tables do not cover supports no subwoofer or kit.
        logging::warning("T_Shop: carSubwooferCount or carEkParcaCount has no entry for car " +
                         std::to_string(carIndex));
    }
    // Remembers the uncovered car so that the call from onFrame logs it once, not every frame. A
    // covered car resets it to -1, so coming back to the uncovered one logs again.
    badButtonCar_ = known ? -1 : carIndex;
    int subwoofers = within(carSubwooferCount, carIndex) ? carSubwooferCount[carIndex] : 0;
    int kits = within(carEkParcaCount, carIndex) ? carEkParcaCount[carIndex] : 0;
    for (std::size_t i = 0; i < SubwooferButtons.size(); ++i)
        if (SubwooferButtons[i])
            SubwooferButtons[i]->interactable = static_cast<int>(i) < subwoofers;
    for (std::size_t i = 0; i < EkParcaButtons.size(); ++i)
        if (EkParcaButtons[i]) EkParcaButtons[i]->interactable = static_cast<int>(i) < kits;
}

// The family is validated before familyWord and the tables use it. An empty result is what lets
// BuyItem index the price, lock and button lists and use tMoney with no checks of its own.
std::string T_Shop::purchaseFault(int car) {
    if (!validType(itemType))
        return "unknown item family " + std::to_string(static_cast<int>(itemType));
    std::string family(keys::familyWord(itemType));
    if (!within(prices(itemType), itemID) || !within(locks(itemType), itemID))
        return family + " item " + std::to_string(itemID) +
               " is outside its price table or lock overlays";
    if (itemType == ItemType::Subwoofer || itemType == ItemType::EkParca) {
        bool sub = itemType == ItemType::Subwoofer;
        if (!within(sub ? SubwooferButtons : EkParcaButtons, itemID))
            return family + " item " + std::to_string(itemID) + " has no button";
        if (!within(sub ? carSubwooferCount : carEkParcaCount, car))
            return "car " + std::to_string(car) + " is outside " +
                   (sub ? "carSubwooferCount" : "carEkParcaCount");
    }
    int cars = scene().system<VehiclePackage>().templateCount();
    if (car < 0 || car >= cars) return "selected car " + std::to_string(car) + " is not a car";
    if (!tMoney) return "no T_Money in the scene";
    return {};
}

// Stops at the shorter of the lock and price lists. The badges exclude each other: with items 0
// and 2 owned and 2 fitted, tile 2 shows Fitted and tile 0 shows Owned.
void T_Shop::markItems(ItemType type, int carIndex) {
    Store& s = store();
    // A car with no stored selection counts as having item 0 fitted.
    int fitted = s.getInt(keys::carSelection(carIndex, type), 0);
    const auto& tiles = locks(type);
    for (std::size_t i = 0; i < tiles.size() && i < prices(type).size(); ++i) {
        Object* tile = tiles[i] ? tiles[i]->parent() : nullptr;
        if (!tile) continue;
        int item = static_cast<int>(i);
        bool owned = s.getInt(keys::carItem(carIndex, type, item), 0) == keys::ownedMarker;
        // A fitted key may name an item never bought (edited saves); it is only marked
        // fitted when it is owned, as the appliers would show it.
        bool isFitted = owned && item == fitted;
        if (Object* badge = tile->find("Fitted")) badge->setActive(isFitted);
        if (Object* badge = tile->find("Owned")) badge->setActive(owned && !isFitted);
    }
}

void T_Shop::BuyItem() {
    if (itemType == ItemType::BodyColor) ReflectionsliderPanel(true);

    Store& s = store();
    // The search is repeated in case onCreate found no T_Money, before purchaseFault treats a
    // missing one as a fault.
    if (!tMoney) tMoney = scene().findFirst<T_Money>(true);
    std::string fault = purchaseFault(s.getInt(keys::selectedPlayerCarIndex, 0));
    // This branch must come first, because the price lookup after it is only valid for an item
    // that passed. Equal money is enough: 500 buys an item priced 500.
    if (!fault.empty()) {
        logging::error("T_Shop: purchase refused, " + fault);
    } else if (int price = prices(itemType)[itemID]; tMoney->totalMoney < price) {
        tMoney->PlayAudio(1);
        if (showbuycoinWindow) showbuycoinWindow->setActive(true);
    } else {
        tMoney->ChangeMoney(-price);
        s.setInt(keys::carItem(s.getInt(keys::selectedPlayerCarIndex, 0), itemType, itemID),
                 keys::ownedMarker);
        s.setInt(keys::carSelection(s.getInt(keys::selectedPlayerCarIndex, 0), itemType), itemID);
        if (Object* lock = locks(itemType)[itemID]) lock->setActive(false);
        // Has to follow both store writes, as markItems reads them back to choose the badge.
        markItems(itemType, s.getInt(keys::selectedPlayerCarIndex, 0));
        if (itemType == ItemType::Subwoofer || itemType == ItemType::EkParca) {
            auto& buttons = itemType == ItemType::Subwoofer ? SubwooferButtons : EkParcaButtons;
            if (buttons[itemID]) buttons[itemID]->interactable = true;
        }
        tMoney->PlayAudio(0);
    }
    // Reached on every outcome, so a refused purchase closes the confirmation too.
    ShowWindow(false);
}

// Searches afresh at each call, so an earlier result is not relied on. Part 4 is not in the list
// and is left alone.
void T_Shop::DoorALLOpenClose() {
    OpenClosemanager = scene().findFirst<OpenCloseObjects>();
    if (!OpenClosemanager) {
        logging::warning("OpenCloseObjects not found!");
        return;
    }
    for (int part : {0, 1, 2, 3, 5})
        OpenClosemanager->ToggleObject(part);
}

void T_Shop::describe(TypeBuilder<T_Shop>& t) {
    t.field("shopWindow", &T_Shop::shopWindow);
    t.field("shopWindowItem", &T_Shop::shopWindowItem);
    t.field("reflectionsliderPanel", &T_Shop::reflectionsliderPanel);
    t.field("showbuycoinWindow", &T_Shop::showbuycoinWindow);
    t.field("itemID", &T_Shop::itemID);
    t.field("itemType", &T_Shop::itemType);
    t.field("spoilerPrice", &T_Shop::spoilerPrice);
    t.field("spoilerLocks", &T_Shop::spoilerLocks);
    t.field("spoilerPriceTexts", &T_Shop::spoilerPriceTexts);
    t.field("WheelPrice", &T_Shop::WheelPrice);
    t.field("WheelLocks", &T_Shop::WheelLocks);
    t.field("WheelPriceTexts", &T_Shop::WheelPriceTexts);
    t.field("NeonPrice", &T_Shop::NeonPrice);
    t.field("NeonLocks", &T_Shop::NeonLocks);
    t.field("NeonPriceTexts", &T_Shop::NeonPriceTexts);
    t.field("BodycolorPrice", &T_Shop::BodycolorPrice);
    t.field("BodycolorLocks", &T_Shop::BodycolorLocks);
    t.field("BodycolorPriceTexts", &T_Shop::BodycolorPriceTexts);
    t.field("WheelcolorPrice", &T_Shop::WheelcolorPrice);
    t.field("WheelcolorLocks", &T_Shop::WheelcolorLocks);
    t.field("WheelcolorPriceTexts", &T_Shop::WheelcolorPriceTexts);
    t.field("WindowscolorPrice", &T_Shop::WindowscolorPrice);
    t.field("WindowscolorLocks", &T_Shop::WindowscolorLocks);
    t.field("WindowscolorPriceTexts", &T_Shop::WindowscolorPriceTexts);
    t.field("LightcolorPrice", &T_Shop::LightcolorPrice);
    t.field("LightcolorLocks", &T_Shop::LightcolorLocks);
    t.field("LightcolorPriceTexts", &T_Shop::LightcolorPriceTexts);
    t.field("PatternTexturePrice", &T_Shop::PatternTexturePrice);
    t.field("PatternTextureLocks", &T_Shop::PatternTextureLocks);
    t.field("PatternTexturePriceTexts", &T_Shop::PatternTexturePriceTexts);
    t.field("EgzozPrice", &T_Shop::EgzozPrice);
    t.field("EgzozLocks", &T_Shop::EgzozLocks);
    t.field("EgzozPriceTexts", &T_Shop::EgzozPriceTexts);
    t.field("SubwooferPrice", &T_Shop::SubwooferPrice);
    t.field("SubwooferLocks", &T_Shop::SubwooferLocks);
    t.field("SubwooferPriceTexts", &T_Shop::SubwooferPriceTexts);
    t.field("carSubwooferCount", &T_Shop::carSubwooferCount);
    t.field("SubwooferButtons", &T_Shop::SubwooferButtons);
    t.field("EkParcaPrice", &T_Shop::EkParcaPrice);
    t.field("EkParcaLocks", &T_Shop::EkParcaLocks);
    t.field("EkParcaPriceTexts", &T_Shop::EkParcaPriceTexts);
    t.field("carEkParcaCount", &T_Shop::carEkParcaCount);
    t.field("EkParcaButtons", &T_Shop::EkParcaButtons);
    t.method("ShowWindow", &T_Shop::ShowWindow);
    t.method("ReflectionsliderPanel", &T_Shop::ReflectionsliderPanel);
    t.method("SetButtonsForCar", &T_Shop::SetButtonsForCar);
    t.method("BuyItem", &T_Shop::BuyItem);
    t.method("DoorALLOpenClose", &T_Shop::DoorALLOpenClose);
}

} // namespace kerbside
