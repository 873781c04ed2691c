#pragma once
// The garage's stance panel: six sliders set the shown car's wheel offset, camber and
// suspension distance front and rear at once; paying 2500 stores the car's stance, back goes
// to the stored stance, reset to the template's. Works on the active player vehicle.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Object;
class Slider;
class T_Money;
class Vehicle;

class WheelCustomizer : public Component {
public:
    Ref<Slider> frontOffset;
    Ref<Slider> rearOffset;
    Ref<Slider> frontCamber;
    Ref<Slider> rearCamber;
    Ref<Slider> frontSuspensionDistances;
    Ref<Slider> rearSuspensionDistances;
    Ref<Object> BuyPrice; // shown while the car has unpaid stance changes
    Ref<T_Money> tMoney;

    static constexpr int stancePrice = 2500;

    // Bound to the sliders' change; each takes the slider's value.
    void SetFrontOffsetsBySlider(float value);
    void SetRearOffsetsBySlider(float value);
    void SetFrontCambersBySlider(float value);
    void SetRearCambersBySlider(float value);
    void SetFrontSuspensionDistancesBySlider(float value);
    void SetRearSuspensionDistancesBySlider(float value);

    void WheelCustomizeBUYButton();
    void WheelCustBackButton() { LoadStats(); }
    void ResetStats();
    void SetCustomizationMode(bool state);
    void SaveStats();
    void LoadStats();
    void CheckUIs();

    void onStart() override;
    void onEnable() override;

    static void describe(TypeBuilder<WheelCustomizer>& t);

private:
    Vehicle* vehicle() const;
    // Sets one stance value on the vehicle and shows the price.
    void setBySlider(int which, float value);
    void showPrice(bool shown);
};

} // namespace kerbside
