#pragma once
// The tuning shop of the garage: per item family the prices, lock overlays and price labels
// (all scene data), the one pending purchase the family panels fill in, the confirmation
// window, the purchase itself, the free default items of every car, and the subwoofer and
// body-kit buttons that follow what the selected car supports.

#include "core/save_keys.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace kerbside {

class Button;
class Object;
class OpenCloseObjects;
class T_Money;
class Text;

using ItemType = keys::ItemType;

class T_Shop : public Component {
public:
    // Factory body colour of car index 0 to 15, written once per installation.
    static constexpr int DefaultBodyColorByCar[16] = {0, 2, 1, 5, 7, 1, 2, 5,
                                                      7, 4, 6, 1, 2, 4, 6, 0};

    Ref<Object> shopWindow;
    // The confirmation's line naming the item and its price ("Five spoke, 1,200 $").
    Ref<Text> shopWindowItem;
    Ref<Object> reflectionsliderPanel;
    Ref<Object> showbuycoinWindow;

    int itemID = 0;
    ItemType itemType = ItemType::Spoiler;

    std::vector<int> spoilerPrice;
    std::vector<Ref<Object>> spoilerLocks;
    std::vector<Ref<Text>> spoilerPriceTexts;
    std::vector<int> WheelPrice;
    std::vector<Ref<Object>> WheelLocks;
    std::vector<Ref<Text>> WheelPriceTexts;
    std::vector<int> NeonPrice;
    std::vector<Ref<Object>> NeonLocks;
    std::vector<Ref<Text>> NeonPriceTexts;
    std::vector<int> BodycolorPrice;
    std::vector<Ref<Object>> BodycolorLocks;
    std::vector<Ref<Text>> BodycolorPriceTexts;
    std::vector<int> WheelcolorPrice;
    std::vector<Ref<Object>> WheelcolorLocks;
    std::vector<Ref<Text>> WheelcolorPriceTexts;
    std::vector<int> WindowscolorPrice;
    std::vector<Ref<Object>> WindowscolorLocks;
    std::vector<Ref<Text>> WindowscolorPriceTexts;
    std::vector<int> LightcolorPrice;
    std::vector<Ref<Object>> LightcolorLocks;
    std::vector<Ref<Text>> LightcolorPriceTexts;
    std::vector<int> PatternTexturePrice;
    std::vector<Ref<Object>> PatternTextureLocks;
    std::vector<Ref<Text>> PatternTexturePriceTexts;
    std::vector<int> EgzozPrice;
    std::vector<Ref<Object>> EgzozLocks;
    std::vector<Ref<Text>> EgzozPriceTexts;
    std::vector<int> SubwooferPrice;
    std::vector<Ref<Object>> SubwooferLocks;
    std::vector<Ref<Text>> SubwooferPriceTexts;
    std::vector<int> carSubwooferCount;
    std::vector<Ref<Button>> SubwooferButtons;
    std::vector<int> EkParcaPrice;
    std::vector<Ref<Object>> EkParcaLocks;
    std::vector<Ref<Text>> EkParcaPriceTexts;
    std::vector<int> carEkParcaCount;
    std::vector<Ref<Button>> EkParcaButtons;

    Ref<T_Money> tMoney;
    Ref<OpenCloseObjects> OpenClosemanager;

    // A family's tables, by item type.
    std::vector<int>& prices(ItemType type);
    // What the confirmation says is on sale: the tile's name and the price as money text.
    std::string itemOnSale();
    std::vector<Ref<Object>>& locks(ItemType type);
    std::vector<Ref<Text>>& priceTexts(ItemType type);

    // Each tile of the family says whether the car owns it or has it fitted (the badges
    // beside its lock overlay); a tile without badges is left as it is.
    void markItems(ItemType type, int carIndex);

    void ShowWindow(bool state);
    void ReflectionsliderPanel(bool state);
    // Subwoofer and body-kit button i is usable exactly when the car supports option i.
    void SetButtonsForCar(int carIndex);
    // Buys the pending item for the selected car, when the money covers it.
    void BuyItem();
    // Opens or closes every door, the hood and the boot of the shown car at once.
    void DoorALLOpenClose();

    void onCreate() override;
    void onFrame() override;

    static void describe(TypeBuilder<T_Shop>& t);

private:
    // Why the pending purchase cannot be recorded, or empty when it can.
    std::string purchaseFault(int car);
    int badButtonCar_ = -1; // the car last reported without an option count
};

} // namespace kerbside
