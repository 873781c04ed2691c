/*
 * Edits the active player vehicle's stance live: a slider callback writes one value straight to
 * the vehicle and shows the price, while the store changes only on a save. Buying charges the
 * wallet and then saves, back reloads the stored stance over unpaid changes, and reset copies the
 * template car's values onto the vehicle. Loading and resetting both end by setting the sliders
 * from the vehicle, so the panel follows the car and not the other way round.
 */
#include "tuning/WheelCustomizer.h"

#include "core/T_Money.h"
#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/stance_store.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

namespace kerbside {

// tMoney is not registered here; onStart fills it by searching the scene, and the buy button
// searches again if it is still empty.
void WheelCustomizer::describe(TypeBuilder<WheelCustomizer>& t) {
    t.field("frontOffset", &WheelCustomizer::frontOffset);
    t.field("rearOffset", &WheelCustomizer::rearOffset);
    t.field("frontCamber", &WheelCustomizer::frontCamber);
    t.field("rearCamber", &WheelCustomizer::rearCamber);
    t.field("frontSuspensionDistances", &WheelCustomizer::frontSuspensionDistances);
    t.field("rearSuspensionDistances", &WheelCustomizer::rearSuspensionDistances);
    t.field("BuyPrice", &WheelCustomizer::BuyPrice);
    t.method("SetFrontOffsetsBySlider", &WheelCustomizer::SetFrontOffsetsBySlider);
    t.method("SetRearOffsetsBySlider", &WheelCustomizer::SetRearOffsetsBySlider);
    t.method("SetFrontCambersBySlider", &WheelCustomizer::SetFrontCambersBySlider);
    t.method("SetRearCambersBySlider", &WheelCustomizer::SetRearCambersBySlider);
    t.method("SetFrontSuspensionDistancesBySlider",
             &WheelCustomizer::SetFrontSuspensionDistancesBySlider);
    t.method("SetRearSuspensionDistancesBySlider",
             &WheelCustomizer::SetRearSuspensionDistancesBySlider);
    t.method("WheelCustomizeBUYButton", &WheelCustomizer::WheelCustomizeBUYButton);
    t.method("WheelCustBackButton", &WheelCustomizer::WheelCustBackButton);
    t.method("ResetStats", &WheelCustomizer::ResetStats);
    t.method("SetCustomizationMode", &WheelCustomizer::SetCustomizationMode);
    t.method("SaveStats", &WheelCustomizer::SaveStats);
    t.method("LoadStats", &WheelCustomizer::LoadStats);
    t.method("CheckUIs", &WheelCustomizer::CheckUIs);
}

// Looked up on each call and not cached, so the panel follows a change of active vehicle. The
// result can be null, and callers check it before use.
Vehicle* WheelCustomizer::vehicle() const {
    return scene().system<VehiclePackage>().activePlayerVehicle();
}

void WheelCustomizer::showPrice(bool shown) {
    if (BuyPrice) BuyPrice->setActive(shown);
}

void WheelCustomizer::onStart() {
    tMoney = scene().findFirst<T_Money>(true);
    if (!tMoney)
        logging::error(object().path() + ": WheelCustomizer finds no T_Money in the scene");
    // The snapshot the back control returns to.
    SaveStats();
    // Sliders are filled before the price is hidden, so the panel opens showing the car's stance
    // with nothing to pay. Without a vehicle this call returns early and the price is still
    // hidden.
    CheckUIs();
    showPrice(false);
}

void WheelCustomizer::onEnable() {
    // Reopened for a car that has nothing stored yet (a free car is never bought): take its
    // snapshot now, or back would have nothing to return to.
    Vehicle* v = vehicle();
    // Before the component has started there is nothing to do here, because onStart takes the
    // snapshot itself.
    if (!started() || !v) return;
    // The front camber key stands for the whole stance. When it exists the stored stance is left
    // alone, so reopening the panel cannot replace it with unpaid slider values.
    if (!store().hasKey(keys::stance(v->object().name(), StanceValue::FrontCamber)))
        saveStance(*v, store());
}

// --- sliders ---------------------------------------------------------------------------------

void WheelCustomizer::setBySlider(int which, float value) {
    // Without a vehicle the slider moves but nothing is applied, and the price stays as it was
    // because there is no change to sell.
    Vehicle* v = vehicle();
    if (!v) return;
    // The cast undoes the one in the six callers below, which each pass a StanceValue as an int; a
    // number outside that enum must not be passed.
    setStanceValue(*v, static_cast<StanceValue>(which), value);
    showPrice(true);
}

void WheelCustomizer::SetFrontOffsetsBySlider(float value) {
    setBySlider(static_cast<int>(StanceValue::FrontOffset), value);
}
void WheelCustomizer::SetRearOffsetsBySlider(float value) {
    setBySlider(static_cast<int>(StanceValue::RearOffset), value);
}
void WheelCustomizer::SetFrontCambersBySlider(float value) {
    setBySlider(static_cast<int>(StanceValue::FrontCamber), value);
}
void WheelCustomizer::SetRearCambersBySlider(float value) {
    setBySlider(static_cast<int>(StanceValue::RearCamber), value);
}
void WheelCustomizer::SetFrontSuspensionDistancesBySlider(float value) {
    setBySlider(static_cast<int>(StanceValue::FrontSuspensionsDistance), value);
}
void WheelCustomizer::SetRearSuspensionDistancesBySlider(float value) {
    setBySlider(static_cast<int>(StanceValue::RearSuspensionsDistance), value);
}

void WheelCustomizer::CheckUIs() {
    const Vehicle* v = vehicle();
    if (!v) return;
    // Without notifying: showing the car's values is not a change to pay for, and a value
    // outside a slider's range must not be clamped back onto the car.
    auto show = [](Slider* s, float value) {
        if (s) s->setValueWithoutNotify(value);
    };
    show(frontOffset, v->frontOffset());
    show(frontCamber, v->frontCamber());
    show(rearOffset, v->rearOffset());
    show(rearCamber, v->rearCamber());
    show(frontSuspensionDistances, v->frontSuspensionDistance());
    show(rearSuspensionDistances, v->rearSuspensionDistance());
}

// --- buy, back, reset -------------------------------------------------------------------------

void WheelCustomizer::WheelCustomizeBUYButton() {
    // Searches again when the wallet was not found at start, so a T_Money that appears later still
    // allows a sale.
    if (!tMoney) tMoney = scene().findFirst<T_Money>(true);
    if (!tMoney) {
        logging::error(object().path() + ": WheelCustomizer cannot sell without a T_Money");
        return;
    }
    // Never take the money for a stance that cannot be stored.
    if (!vehicle()) {
        logging::error(object().path() + ": no active player vehicle; the stance is not sold");
        return;
    }
    // Exactly the price is enough: with 2500 in the wallet the sale goes on, with 2499 it stops
    // here, and the car keeps its unsaved stance with the price still shown.
    if (tMoney->totalMoney < stancePrice) {
        tMoney->PlayAudio(1);
        return;
    }
    // Charged only after the wallet, vehicle and balance checks have passed. SaveStats looks the
    // vehicle up again and stores the values the sliders have already put on it.
    tMoney->ChangeMoney(-stancePrice);
    SaveStats();
    showPrice(false);
    tMoney->PlayAudio(0);
}

// Stores the vehicle's current stance without charging; the payment is the buy button's job, and
// onStart uses this for its free snapshot.
void WheelCustomizer::SaveStats() {
    Vehicle* v = vehicle();
    if (!v) {
        logging::error(object().path() + ": no active player vehicle; stance not saved");
        return;
    }
    saveStance(*v, store());
}

void WheelCustomizer::LoadStats() {
    Vehicle* v = vehicle();
    if (!v) {
        logging::error(object().path() + ": no active player vehicle; stance not loaded");
        return;
    }
    // The vehicle must take the stored values first, since CheckUIs reads the sliders' positions
    // from the vehicle and not from the store.
    loadStance(*v, store());
    CheckUIs();
}

void WheelCustomizer::ResetStats() {
    // With no car selected yet, index 0 is used.
    const int car = store().getInt(keys::selectedPlayerCarIndex, 0);
    auto& package = scene().system<VehiclePackage>();
    const TemplateCar* factory = package.templateCar(car);
    Vehicle* v = vehicle();
    // Both are needed: the template gives the values and the vehicle receives them. If both are
    // missing, the log line names the vehicle.
    if (!factory || !v) {
        logging::error(object().path() + ": " +
                       (v ? "no template car " + std::to_string(car)
                          : std::string("no active player vehicle")) +
                       "; stance not reset");
        return;
    }
    // Walks the enum from 0 to stanceValueCount - 1, so its values must stay consecutive. Only the
    // vehicle changes, not the store, so back still returns to the stored stance after a reset.
    for (int i = 0; i < stanceValueCount; ++i) {
        auto which = static_cast<StanceValue>(i);
        setStanceValue(*v, which, stanceValue(factory->front, factory->rear, which));
    }
    CheckUIs();
}

void WheelCustomizer::SetCustomizationMode(bool state) {
    Vehicle* v = vehicle();
    if (!v) return;
    v->setCustomizationMode(state);
    // Sliders are refreshed on entering the mode only; leaving it does not touch them.
    if (state) CheckUIs();
}

} // namespace kerbside
