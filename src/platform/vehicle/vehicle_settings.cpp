#include "platform/vehicle/vehicle_settings.h"

namespace kerbside {

void VehicleSettings::describe(TypeBuilder<VehicleSettings>& t) {
    t.field("loadStoredCustomization", &VehicleSettings::loadStoredCustomization);
}

} // namespace kerbside
