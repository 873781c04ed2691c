#include "platform/vehicle/vehicle.h"

namespace kerbside {

void AxleStance::describe(TypeBuilder<AxleStance>& t) {
    t.field("camber", &AxleStance::camber);
    t.field("offset", &AxleStance::offset);
    t.field("suspensionDistance", &AxleStance::suspensionDistance);
    t.field("spring", &AxleStance::spring);
    t.field("damper", &AxleStance::damper);
}

void Vehicle::describe(TypeBuilder<Vehicle>& t) {
    t.field("playerVehicle", &Vehicle::playerVehicle);
    t.field("canControl", &Vehicle::canControl);
    t.field("engineRunning", &Vehicle::engineRunning);
    t.field("maxEngineTorque", &Vehicle::maxEngineTorque);
    t.field("maxSpeed", &Vehicle::maxSpeed);
    t.field("maxBrakeTorque", &Vehicle::maxBrakeTorque);
    t.field("mass", &Vehicle::mass);
    t.field("front", &Vehicle::front);
    t.field("rear", &Vehicle::rear);
    t.field("fuelTank", &Vehicle::fuelTank);
    t.field("fuelCapacity", &Vehicle::fuelCapacity);
    t.field("fuelConsumption", &Vehicle::fuelConsumption);
}

} // namespace kerbside
