/*
 * Copies the active player vehicle's state into plain public fields once per frame, so a display
 * never has to touch the vehicle. Without such a vehicle only hasVehicle changes and the other
 * fields keep their last values, so a reader checks hasVehicle first.
 */
#include "platform/vehicle/dashboard_inputs.h"

#include "platform/data/registry.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <cmath>

namespace kerbside {

void DashboardInputs::describe(TypeBuilder<DashboardInputs>& t) {
    t.field("RPM", &DashboardInputs::RPM);
    t.field("KMH", &DashboardInputs::KMH);
    t.field("direction", &DashboardInputs::direction);
    t.field("Gear", &DashboardInputs::Gear);
    t.field("changingGear", &DashboardInputs::changingGear);
    t.field("NGear", &DashboardInputs::NGear);
    t.field("ABS", &DashboardInputs::ABS);
    t.field("ESP", &DashboardInputs::ESP);
    t.field("Park", &DashboardInputs::Park);
    t.field("Headlights", &DashboardInputs::Headlights);
    t.field("indicatorsOn", &DashboardInputs::indicatorsOn);
}

void DashboardInputs::onFrame() {
    read();
}

void DashboardInputs::read() {
    auto* package = scene().findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    hasVehicle = car != nullptr;
    if (!car) return;
    RPM = car->engineRpm();
    KMH = std::abs(car->speedKmh());
    direction = car->direction();
    // Gear 0 is neutral. Forward gears move down by one, so gear 3 reads 2, while neutral, reverse
    // and first all read 0 and are told apart by NGear and direction.
    int gear = car->gear();
    NGear = gear == 0;
    Gear = static_cast<float>(gear > 0 ? gear - 1 : 0);
    changingGear = car->changingGear();
    ABS = car->absActive;
    ESP = car->espActive;
    Park = car->handbrakeOn();
    Headlights = car->headlightsOn;
    indicatorsOn = static_cast<int>(car->indicator);
}

} // namespace kerbside
