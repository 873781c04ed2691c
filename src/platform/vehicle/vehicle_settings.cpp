/*
 * Registers the stored-customisation switch and the speed unit under the names a scene's component
 * data uses.
 */
#include "platform/vehicle/vehicle_settings.h"

#include "platform/data/registry.h"

namespace kerbside {

void VehicleSettings::describe(TypeBuilder<VehicleSettings>& t) {
    t.field("loadStoredCustomization", &VehicleSettings::loadStoredCustomization);
    t.field("speedUnit", &VehicleSettings::speedUnit);
}

} // namespace kerbside
