/*
 * Drives the air suspension panel: two buttons flip flags, and two sliders write distances
 * straight to the active player vehicle. A change of isbool reaches the panel in onFrame, while
 * the coupling takes effect when a slider next moves.
 */
#include "tuning/AirSysyem.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/vehicle/stance_store.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

namespace kerbside {

void AirSysyem::describe(TypeBuilder<AirSysyem>& t) {
    t.field("AirPanel", &AirSysyem::AirPanel);
    t.field("isbool", &AirSysyem::isbool);
    t.field("islocked", &AirSysyem::islocked);
    t.field("islockedButton", &AirSysyem::islockedButton);
    t.method("SetFrontSuspensionDistancesBySlider",
             &AirSysyem::SetFrontSuspensionDistancesBySlider);
    t.method("SetRearSuspensionDistancesBySlider", &AirSysyem::SetRearSuspensionDistancesBySlider);
    t.method("isLockedButton", &AirSysyem::isLockedButton);
    t.method("AirpanelOpenCloseButton", &AirSysyem::AirpanelOpenCloseButton);
}

void AirSysyem::onFrame() {
    // isbool decides: if something else shows or hides the panel, the next frame puts it back. The
    // comparison spares a setActive call while the two agree.
    if (AirPanel && AirPanel->activeSelf() != isbool) AirPanel->setActive(isbool);
}

void AirSysyem::AirpanelOpenCloseButton() {
    isbool = !isbool;
}

// Locking moves neither end of the car by itself. With front at 0.2 and rear at 0.3, both stay
// until a slider moves, then both take its value. The button is red while locked.
void AirSysyem::isLockedButton() {
    islocked = !islocked;
    if (islockedButton)
        islockedButton->color = islocked ? glm::vec4(1, 0, 0, 1) : glm::vec4(1, 1, 1, 1);
}

void AirSysyem::SetFrontSuspensionDistancesBySlider(float value) {
    Vehicle* v = scene().system<VehiclePackage>().activePlayerVehicle();
    // Without an active player vehicle the value is dropped, not kept for later.
    if (!v) return;
    setStanceValue(*v, StanceValue::FrontSuspensionsDistance, value);
    if (islocked) setStanceValue(*v, StanceValue::RearSuspensionsDistance, value);
}

void AirSysyem::SetRearSuspensionDistancesBySlider(float value) {
    Vehicle* v = scene().system<VehiclePackage>().activePlayerVehicle();
    if (!v) return;
    setStanceValue(*v, StanceValue::RearSuspensionsDistance, value);
    if (islocked) setStanceValue(*v, StanceValue::FrontSuspensionsDistance, value);
}

} // namespace kerbside
