/*
 * Reads the saved car choice from the store and turns an index into a car in the scene. The two
 * functions do not call each other, so a caller passes the index from one to the other. Creation
 * checks for an empty template list, then a bad index, then a failed build, and each log line
 * starts with the spawner's path and type.
 */
#include "core/spawn_player_car.h"

#include "core/car_build_notice.h"

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/world/world.h"

namespace kerbside {

int storedCarIndex(const Component& spawner) {
    return spawner.store().getInt("SelectedPlayerCarIndex", 0);
}

Object* spawnPlayerCar(const Component& spawner, int index, glm::vec3 position,
                       glm::quat rotation) {
    auto& package = spawner.scene().system<VehiclePackage>();
    const std::string where = spawner.object().path() + " (" + spawner.typeName() + ")";
    // Tested before the range check, whose fallback to car 0 needs at least one template.
    if (package.templateCount() == 0) {
        logging::error(where + ": there are no car templates; no car is created");
        return nullptr;
    }
    // With 5 templates, 0 to 4 pass, while -1 and 5 both become 0. Only the local copy changes;
    // nothing here writes it back to the store.
    if (index < 0 || index >= package.templateCount()) {
        logging::warning(where + ": stored car index " + std::to_string(index) +
                         " is not in the template list (" +
                         std::to_string(package.templateCount()) + " cars); creating car 0");
        index = 0;
    }
    Object* car = package.createCar(index, position, rotation, {true, true, true});
    if (!car) {
        // A drive without its car is an empty world with a dashboard at 0: back to the
        // garage, which tells why.
        logging::error(where + ": car " + std::to_string(index) +
                       " could not be created; back to the garage");
        // The index told is the one tried, after any fallback to 0.
        tellCarNotBuilt(spawner, index);
        spawner.world().loadScene(garageScene);
    }
    return car;
}

} // namespace kerbside
