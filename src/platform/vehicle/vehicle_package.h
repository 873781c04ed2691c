#pragma once
// The vehicle package's scene-wide side: the ordered list of car templates (the same order
// as the car catalogue), creating a car from a template with its three switches, and the
// scene's active player vehicle.

#include "platform/scene/scene_system.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace kerbside {

class Scene;
class Object;
class Vehicle;
struct PrefabData;

// The file that lists the templates, relative to the data folder.
inline constexpr const char* carTemplateListFile = "vehicles/templates.json";

struct CarSwitches {
    bool playerVehicle = false;
    bool canControl = false;
    bool engineRunning = false;
};

class VehiclePackage : public SceneSystem {
public:
    explicit VehiclePackage(Scene& scene);

    // Template prefab paths in catalogue order. A bad list file is logged once and reads as
    // empty.
    const std::vector<std::string>& templates() const { return templates_; }
    int templateCount() const { return static_cast<int>(templates_.size()); }
    // The template at a catalogue index, or null (with a log line) outside the list.
    const PrefabData* templateAt(int index) const;

    // Creates the car of a template at a world pose; null when the index or the template is
    // bad (logged). With playerVehicle on, it becomes the active player vehicle.
    Object* createCar(int index, glm::vec3 position, glm::quat rotation, CarSwitches switches);

    Vehicle* activePlayerVehicle() const;
    void setActivePlayerVehicle(Vehicle* vehicle);

private:
    Scene& scene_;
    std::vector<std::string> templates_;
    Object* active_ = nullptr;
};

} // namespace kerbside
