#include "platform/vehicle/vehicle.h"

#include "platform/log/log.h"
#include "platform/scene/object.h"

#include <sstream>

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
    t.method("LogValues", &Vehicle::LogValues);
}

void Vehicle::LogValues() {
    std::ostringstream line;
    auto axle = [&line](const char* which, const AxleStance& a) {
        line << " " << which << " camber " << a.camber << " offset " << a.offset
             << " suspensionDistance " << a.suspensionDistance << " spring " << a.spring
             << " damper " << a.damper;
    };
    line << object().name() << ": maxEngineTorque " << maxEngineTorque << " maxSpeed " << maxSpeed
         << " maxBrakeTorque " << maxBrakeTorque << ";";
    axle("front", front);
    line << ";";
    axle("rear", rear);
    logging::info(line.str());
}

} // namespace kerbside
