#include "platform/vehicle/vehicle_package.h"

#include "platform/data/assets.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/vehicle/vehicle.h"

namespace kerbside {

VehiclePackage::VehiclePackage(Scene& scene) : scene_(scene) {
    try {
        const auto& doc = scene.world().assets().json(carTemplateListFile);
        const auto& list = doc.at("templates");
        for (const auto& entry : list)
            templates_.push_back(entry.get<std::string>());
    } catch (const std::exception& e) {
        logging::error(std::string(carTemplateListFile) +
                       ": cannot read the car templates: " + e.what());
        templates_.clear();
    }
}

const PrefabData* VehiclePackage::templateAt(int index) const {
    if (index < 0 || index >= templateCount()) {
        logging::error("no car template at index " + std::to_string(index) + " (" +
                       std::to_string(templateCount()) + " templates)");
        return nullptr;
    }
    std::string error;
    const PrefabData* prefab = scene_.world().assets().get<PrefabData>(templates_[index], &error);
    if (!prefab) logging::error("car template " + std::to_string(index) + ": " + error);
    return prefab;
}

Object* VehiclePackage::createCar(int index, glm::vec3 position, glm::quat rotation,
                                  CarSwitches switches) {
    const PrefabData* prefab = templateAt(index);
    if (!prefab) return nullptr;
    Object* car = nullptr;
    try {
        car = &scene_.instantiate(*prefab, position, rotation);
    } catch (const std::exception& e) {
        logging::error(std::string("cannot create car ") + std::to_string(index) + ": " + e.what());
        return nullptr;
    }
    if (auto* v = car->get<Vehicle>()) {
        v->playerVehicle = switches.playerVehicle;
        v->canControl = switches.canControl;
        v->engineRunning = switches.engineRunning;
        if (switches.playerVehicle) setActivePlayerVehicle(v);
    } else {
        logging::error("car template " + prefab->file + " has no Vehicle component");
    }
    return car;
}

Vehicle* VehiclePackage::activePlayerVehicle() const {
    if (!active_ || active_->destroyed()) return nullptr;
    return active_->get<Vehicle>();
}

void VehiclePackage::setActivePlayerVehicle(Vehicle* vehicle) {
    active_ = vehicle ? &vehicle->object() : nullptr;
}

} // namespace kerbside
