/*
 * Applies stored upgrade levels to the player's vehicle at start: valueFor turns each saved level
 * into a table value, and onStart passes it to the matching setter. An empty table leaves that one
 * limit as it was, while the others are still set.
 */
#include "tuning/UpgradeLoader.h"

#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <algorithm>

namespace kerbside {

namespace {
constexpr int highestLevel = 4;
}

void UpgradeLoader::describe(TypeBuilder<UpgradeLoader>& t) {
    t.field("enginePower", &UpgradeLoader::enginePower);
    t.field("maxSpeed", &UpgradeLoader::maxSpeed);
    t.field("brakeUpgrade", &UpgradeLoader::brakeUpgrade);
}

bool UpgradeLoader::valueFor(const std::vector<float>& table, const char* field,
                             const std::string& key, float& out) const {
    if (table.empty()) {
        logging::error(object().path() + ": UpgradeLoader." + field + " is empty; " + key +
                       " is not applied");
        return false;
    }
    const int stored = store().getInt(key, 0);
    // Both limits hold: with five entries a stored 7 becomes 4, with three it becomes 2. The empty
    // check above keeps top from being -1, which would give clamp reversed bounds.
    const int top = std::min(highestLevel, static_cast<int>(table.size()) - 1);
    const int level = std::clamp(stored, 0, top);
    if (level != stored)
        logging::warning(object().path() + ": " + key + " holds " + std::to_string(stored) +
                         "; using level " + std::to_string(level));
    out = table[static_cast<std::size_t>(level)];
    return true;
}

void UpgradeLoader::onStart() {
    // Matches any scene with MainMenu somewhere in its name.
    if (scene().name().find("MainMenu") != std::string::npos) return;
    Vehicle* vehicle = scene().system<VehiclePackage>().activePlayerVehicle();
    if (!vehicle) {
        logging::warning(object().path() + ": UpgradeLoader finds no player vehicle");
        return;
    }
    const int car = store().getInt(keys::selectedPlayerCarIndex, 0);
    // Shared by the three calls below, and read only when valueFor returned true and so wrote it.
    float v = 0.0f;
    if (valueFor(maxSpeed, "maxSpeed", keys::speedLevel(car), v)) vehicle->setMaxSpeed(v);
    if (valueFor(enginePower, "enginePower", keys::engineLevel(car), v))
        vehicle->setMaxEngineTorque(v);
    if (valueFor(brakeUpgrade, "brakeUpgrade", keys::brakeLevel(car), v))
        vehicle->setMaxBrakeTorque(v);
}

} // namespace kerbside
