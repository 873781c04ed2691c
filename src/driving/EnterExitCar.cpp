#include "driving/EnterExitCar.h"

#include "platform/data/registry.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/vehicle_package.h"

namespace kerbside {

namespace {

void show(Object* o, bool on) {
    if (o) o->setActive(on);
}

} // namespace

void EnterExitCar::describe(TypeBuilder<EnterExitCar>& t) {
    t.field("CanvasEnterButton", &EnterExitCar::CanvasEnterButton);
    t.field("CanvasExitButton", &EnterExitCar::CanvasExitButton);
}

void EnterExitCar::onStart() {
    if (!CanvasEnterButton) CanvasEnterButton = scene().findWithTag("EnterButton");
    // A button found by its tag is hidden too: nobody stands at the car yet, and an enter
    // button shown while driving would only be in the way.
    show(CanvasEnterButton, false);
}

void EnterExitCar::onFrame() {
    if (!CanvasEnterButton) CanvasEnterButton = scene().findWithTag("EnterButton");
    if (!CanvasExitButton) {
        CanvasExitButton = scene().findWithTag("ExitButton");
        return;
    }
    auto* package = scene().findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    if (!car) return;
    const float speed = car->signedSpeedKmh();
    show(CanvasExitButton, speed >= -exitSpeedLimit && speed <= exitSpeedLimit);
}

void EnterExitCar::onTriggerEnter(Collider& other) {
    if (other.object().compareTag("Character")) show(CanvasEnterButton, true);
}

void EnterExitCar::onTriggerExit(Collider& other) {
    if (other.object().compareTag("Character")) show(CanvasEnterButton, false);
}

} // namespace kerbside
