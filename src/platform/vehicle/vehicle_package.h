#pragma once
// The vehicle package's scene-wide side: the ordered list of car templates (the same order
// as the car catalogue), creating a car from a template with its three switches, and the
// scene's active player vehicle.

#include "platform/scene/ref.h"
#include "platform/scene/scene_system.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_settings.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kerbside {

class Scene;
class Object;
struct PrefabData;

// The file that lists the templates, relative to the data folder.
inline constexpr const char* carTemplateListFile = "vehicles/templates.json";

// A template's authored car values, read from its file without building the car: what a
// reset to the factory stance goes back to.
struct TemplateCar {
    std::string name; // the car object's name
    float maxEngineTorque = 0.0f;
    float maxSpeed = 0.0f;
    float maxBrakeTorque = 0.0f;
    AxleStance front;
    AxleStance rear;
};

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
    // Why the car at a catalogue index could not be built (naming the file), or empty when
    // it was built or never tried.
    std::string buildError(int index) const;

    // The template car at a catalogue index, or null (logged) when the index, the file or
    // its Vehicle component is bad. Read once per index.
    const TemplateCar* templateCar(int index);

    Vehicle* activePlayerVehicle() const;
    // Registers the player vehicle (null for none). A car that newly becomes the player gets
    // its stored stance when the scene's VehicleSettings ask for it.
    void setActivePlayerVehicle(Vehicle* vehicle);
    // The player's camera: the object of the scene's ChaseCamera, found also while it is
    // switched off (the walking driver's camera takes over then); null when there is none.
    Object* activePlayerCamera() const;
    // Whether this scene loads stored customisation at registration (its VehicleSettings).
    bool loadsStoredCustomization() const;
    // The dashboard's speed unit (its VehicleSettings; km/h when it has none).
    SpeedUnit speedUnit() const;

private:
    // What went wrong building each car that failed, by catalogue index.
    mutable std::map<int, std::string> buildErrors_;
    Scene& scene_;
    std::vector<std::string> templates_;
    Ref<Object> active_;
    std::map<int, std::optional<TemplateCar>> templateCars_;
};

} // namespace kerbside
