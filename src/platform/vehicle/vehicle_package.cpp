/*
 * Builds cars from an ordered list of template files and keeps track of which one the player
 * drives. A catalogue index leads to a prefab through templateAt, which both createCar and
 * templateCar go through, and failures are kept per index for buildError. Registering a new player
 * car can also load its stored stance, if the scene's VehicleSettings say so. Authored values are
 * read from the prefab's JSON once and cached, without placing anything in the scene.
 */
#include "platform/vehicle/vehicle_package.h"

#include "platform/data/prefab_data.h"
#include "platform/vehicle/chase_camera.h"

#include <nlohmann/json.hpp>

#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/vehicle/stance_store.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/world/world.h"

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
        // Entries read before the failure are dropped too. If the third entry is not a string, the
        // first two are already in the list, and a half list would pass for a complete catalogue.
        templates_.clear();
    }
}

// An index outside the list is only logged, while a template that fails to load is also remembered
// in buildErrors_, which is mutable so this const lookup can write it.
const PrefabData* VehiclePackage::templateAt(int index) const {
    if (index < 0 || index >= templateCount()) {
        logging::error("no car template at index " + std::to_string(index) + " (" +
                       std::to_string(templateCount()) + " templates)");
        return nullptr;
    }
    std::string error;
    const PrefabData* prefab = scene_.world().assets().get<PrefabData>(templates_[index], &error);
    if (!prefab) {
        logging::error("car template " + std::to_string(index) + ": " + error);
        // The path is put in front only when the message does not already contain it, so
        // buildError names the file exactly once.
        buildErrors_[index] = error.find(templates_[index]) == std::string::npos
                                  ? templates_[index] + ": " + error
                                  : error;
    }
    return prefab;
}

std::string VehiclePackage::buildError(int index) const {
    auto it = buildErrors_.find(index);
    return it == buildErrors_.end() ? std::string() : it->second;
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
        buildErrors_[index] = e.what();
        return nullptr;
    }
    // A successful build wipes an earlier failure, so buildError describes the latest attempt.
    buildErrors_.erase(index);
    if (auto* v = car->get<Vehicle>()) {
        // The switches are set before registration, so the stance loading that registration may
        // trigger sees a car with its final switches.
        v->playerVehicle = switches.playerVehicle;
        v->canControl = switches.canControl;
        v->engineRunning = switches.engineRunning;
        if (switches.playerVehicle) {
            setActivePlayerVehicle(v);
            // The level obstacles and the parking win find the player's car by this tag.
            car->setTag("Player");
        }
    } else {
        logging::error("car template " + prefab->file + " has no Vehicle component");
    }
    // A template without a Vehicle still yields its object; just the switches and the registration
    // are skipped.
    return car;
}

// The object is stored and its Vehicle looked up on each call, so the result is null both when
// nothing is registered and when the object has no Vehicle.
Vehicle* VehiclePackage::activePlayerVehicle() const {
    Object* active = active_;
    return active ? active->get<Vehicle>() : nullptr;
}

void VehiclePackage::setActivePlayerVehicle(Vehicle* vehicle) {
    Object* next = vehicle ? &vehicle->object() : nullptr;
    // Compared before active_ is overwritten, otherwise every call would look like a repeat.
    // Registering null in between makes the same car a newcomer again, and its stored stance is
    // loaded afresh.
    const bool newcomer = next != active_.get();
    active_ = next;
    // Only a car that newly registers: showing the same car again keeps what it has now.
    if (vehicle && newcomer && loadsStoredCustomization())
        loadStance(*vehicle, scene_.world().store());
}

// The settings are searched for on each call, so a change to them counts from the next
// registration. A scene without VehicleSettings loads nothing.
bool VehiclePackage::loadsStoredCustomization() const {
    const auto* settings = scene_.findFirst<VehicleSettings>(true);
    return settings && settings->loadStoredCustomization;
}

SpeedUnit VehiclePackage::speedUnit() const {
    const auto* settings = scene_.findFirst<VehicleSettings>(true);
    return settings ? settings->speedUnit : SpeedUnit::KilometersPerHour;
}

const TemplateCar* VehiclePackage::templateCar(int index) {
    if (auto it = templateCars_.find(index); it != templateCars_.end())
        return it->second ? &*it->second : nullptr;
    // The slot is created empty before any work, so a failure is cached as well: the second call
    // for a bad index returns null at the top without reading or logging again. Map entries stay
    // put when others are added, so pointers handed out earlier remain valid.
    std::optional<TemplateCar>& slot = templateCars_[index];
    const PrefabData* prefab = templateAt(index);
    if (!prefab) return nullptr;
    const auto& root = prefab->root;
    const nlohmann::json* node = nullptr;
    std::string pointer;
    // Only the root's own components are searched, and the first Vehicle among them is used.
    if (auto comps = root.find("components"); comps != root.end() && comps->is_array()) {
        for (std::size_t i = 0; i < comps->size(); ++i) {
            const auto& c = (*comps)[i];
            if (c.is_object() && c.value("type", std::string()) == "Vehicle") {
                node = &c;
                // Says where the component sits in the root: the third entry gives
                // "/components/2".
                pointer = "/components/" + std::to_string(i);
                break;
            }
        }
    }
    if (!node) {
        logging::error("car template " + prefab->file + " has no Vehicle component");
        return nullptr;
    }
    World& world = scene_.world();
    const TypeInfo* info = world.registry().find("Vehicle");
    if (!info) {
        logging::error("the Vehicle component type is not registered");
        return nullptr;
    }
    // A temporary that only receives the fields. It is never enabled here, so it has no
    // CarPhysics, and the values are copied out because it ends with this function.
    Vehicle authored;
    LoadContext ctx{prefab->file, nullptr, nullptr, &world.assets(), &world.registry()};
    try {
        info->readFields(&authored, *node, ctx, pointer);
    } catch (const std::exception& e) {
        logging::error(std::string("car template ") + prefab->file + ": " + e.what());
        return nullptr;
    }
    TemplateCar car;
    car.name = root.value("name", std::string());
    car.maxEngineTorque = authored.maxEngineTorque;
    car.maxSpeed = authored.maxSpeed;
    car.maxBrakeTorque = authored.maxBrakeTorque;
    car.front = authored.front;
    car.rear = authored.rear;
    // Filled as the very last step, so each early return above leaves the slot empty and marks the
    // index as failed.
    slot = std::move(car);
    return &*slot;
}

// Looked up afresh each time, so a camera added or replaced later is found without registering it.
Object* VehiclePackage::activePlayerCamera() const {
    ChaseCamera* camera = scene_.findFirst<ChaseCamera>(true);
    return camera ? &camera->object() : nullptr;
}

} // namespace kerbside
