/*
 * Keeps the plate text in the store, the input field and the car's labels in step. onStart first
 * gives a default to each car without a stored plate, then fills the field for the selected car
 * and starts listening. From then on each edit goes through OnPlateTextChanged, and onDestroy ends
 * the listening.
 */
#include "tuning/T_Plate_Text_Change.h"

#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/input_field.h"
#include "platform/vehicle/vehicle_package.h"
#include "tuning/PlateLaoder.h"

namespace kerbside {

void T_Plate_Text_Change::onStart() {
    int cars = scene().system<VehiclePackage>().templateCount();
    for (int i = 0; i < cars; ++i) {
        std::string key = keys::plate(i);
        // The test is for the key and not for its text, so a plate the player has emptied is kept
        // and not replaced by the default.
        if (store().hasKey(key)) continue;
        store().setString(key, defaultPlate);
        if (inputField) inputField->setTextWithoutNotify(defaultPlate);
        plateloader = scene().findFirst<PlateLaoder>();
        if (plateloader) plateloader->UpdatePlateText(defaultPlate);
    }
    // Comes after the loop, so a selected car that has just been given the default opens with it.
    if (inputField) {
        // The field opens on the plate of the car being tuned.
        int car = store().getInt(keys::selectedPlayerCarIndex, 0);
        // Filled without notifying and before the listener is added, so opening the panel does not
        // count as an edit.
        inputField->setTextWithoutNotify(store().getString(keys::plate(car)));
        listener_ = inputField->onValueChanged.addListener(
            [this](const std::string& text) { OnPlateTextChanged(text); });
    }
}

void T_Plate_Text_Change::OnPlateTextChanged(std::string value) {
    plateloader = scene().findFirst<PlateLaoder>();
    platename = value;
    // Read on each edit and not kept from onStart, so after a change of car the text is saved
    // under the new one. With no stored selection it is car 0.
    int car = store().getInt(keys::selectedPlayerCarIndex, 0);
    store().setString(keys::plate(car), platename);
    if (plateloader) plateloader->UpdatePlateText(platename);
}

// The listener holds a pointer to this component, so it has to go before the component does; -1
// means none is registered.
void T_Plate_Text_Change::onDestroy() {
    if (inputField && listener_ >= 0) inputField->onValueChanged.removeListener(listener_);
    listener_ = -1;
}

void T_Plate_Text_Change::describe(TypeBuilder<T_Plate_Text_Change>& t) {
    t.field("inputField", &T_Plate_Text_Change::inputField);
    t.field("platename", &T_Plate_Text_Change::platename);
    t.method("OnPlateTextChanged", &T_Plate_Text_Change::OnPlateTextChanged);
}

} // namespace kerbside
