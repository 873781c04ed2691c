#pragma once
// The garage's upgrade menu: three lines (engine, top speed, brakes), each bought one level
// at a time from 0 to 4 with the wallet, stored per car under "Engine"/"Speed"/"Brake" + car
// index. The car's UpgradeLoader turns the levels into performance in the driving scenes.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/sequence.h"

#include <string>
#include <vector>

namespace kerbside {

class Object;
class Text;
class T_Money;
class ParticleSystem;

class UpgradeSystem : public Component {
public:
    int tEngine = 0;
    int tSpeed = 0;
    int tBrake = 0;
    int maxUpgradeLevel = 4;
    Ref<Text> EngineTXT;
    Ref<Text> SpeedTXT;
    Ref<Text> BrakeTXT;
    // Entry k is the price of going from level k to k + 1 (four entries).
    std::vector<int> enginePrice;
    std::vector<int> speedPrice;
    std::vector<int> brakePrice;
    Ref<Text> enginePriceText;
    Ref<Text> speedPriceText;
    Ref<Text> brakePriceText;
    Ref<ParticleSystem> particleEffect;
    Ref<T_Money> tMoney;

    static constexpr const char* completedText = "Completed";

    void LoadUpgrade();
    void EngineUpgrade();
    void SpeedUpgrade();
    void BrakeUpgrade();
    // Shows or hides the menu object at `target` (a path below this object, else from the
    // scene root), for owned cars only.
    void ToggleUpgradeMenu(std::string target);
    void OpenUpgrade();

    void onStart() override;

    static void describe(TypeBuilder<UpgradeSystem>& t);

private:
    struct Line {
        const char* name; // for messages
        int& level;
        const Ref<Text>& levelText;
        const std::vector<int>& prices;
        const Ref<Text>& priceText;
        std::string (*key)(int car);
    };
    Line engine();
    Line speed();
    Line brake();

    void buy(const Line& line);
    // The stored level of a line, kept inside 0..maxUpgradeLevel.
    int storedLevel(const Line& line, int car) const;
    void showLevel(const Line& line) const;
    void showPrice(const Line& line) const;
    // The price of the line's next level, or -1 when the table has none (logged).
    int nextPrice(const Line& line) const;
    bool carOwned(int car) const;
    int selectedCar() const;
    Sequence purchaseEffect();
};

} // namespace kerbside
