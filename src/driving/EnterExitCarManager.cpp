#include "driving/EnterExitCarManager.h"

#include "platform/data/prefab_data.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/vehicle_package.h"

#include <cmath>

namespace kerbside {

namespace {

// Shows or hides one of the driving objects; a missing one is skipped and named.
void show(Object* o, bool on, const char* field, const std::string& owner) {
    if (o)
        o->setActive(on);
    else
        logging::warning(owner + ": EnterExitCarManager has no " + field + "; not " +
                         (on ? "shown" : "hidden"));
}

} // namespace

void EnterExitCarManager::describe(TypeBuilder<EnterExitCarManager>& t) {
    t.field("Player", &EnterExitCarManager::Player);
    t.field("exitPosition", &EnterExitCarManager::exitPosition);
    t.field("isInsideCar", &EnterExitCarManager::isInsideCar);
    t.field("Playerdashboard", &EnterExitCarManager::Playerdashboard);
    t.field("playercontroller", &EnterExitCarManager::playercontroller);
    t.field("PlayerCharacter", &EnterExitCarManager::PlayerCharacter);
    t.field("DriverCharacter", &EnterExitCarManager::DriverCharacter);
    t.method("EnterClickButton", &EnterExitCarManager::EnterClickButton);
    t.method("ExitClickButton", &EnterExitCarManager::ExitClickButton);
}

bool EnterExitCarManager::claimPress(std::uint64_t frame) {
    if (pressFrame_ == frame) return false;
    pressFrame_ = frame;
    return true;
}

void EnterExitCarManager::lookUpReferences() {
    if (!exitPosition) exitPosition = scene().findWithTag("ExitTransform");
    if (!PlayerCharacter) PlayerCharacter = scene().findWithTag("Character");
    if (!DriverCharacter) DriverCharacter = scene().findWithTag("playerDriving");
}

void EnterExitCarManager::onFrame() {
    lookUpReferences();
}

void EnterExitCarManager::EnterClickButton() {
    const std::string& me = object().path();
    isInsideCar = true;
    auto* package = scene().findSystem<VehiclePackage>();
    if (Object* camera = package ? package->activePlayerCamera() : nullptr) camera->setActive(true);
    show(DriverCharacter, true, "DriverCharacter", me);
    show(Playerdashboard, true, "Playerdashboard", me);
    show(playercontroller, true, "playercontroller", me);
    if (Object* walker = PlayerCharacter.get()) scene().destroy(*walker);
    PlayerCharacter = nullptr;
}

void EnterExitCarManager::ExitClickButton() {
    const std::string& me = object().path();
    // Everything the walk needs is checked first: leaving with no place to stand or no one
    // to walk would strand the player without controls, camera or character.
    lookUpReferences();
    if (PlayerCharacter) {
        logging::info(me + ": the driver is already walking; exit ignored");
        return;
    }
    Object* exit = exitPosition.get();
    if (!exit || !Player) {
        logging::warning(me + ": cannot leave the car: " +
                         (!exit ? "no exit point (tag \"ExitTransform\")" : "no Player template") +
                         "; the player stays in the car");
        return;
    }
    isInsideCar = false;
    auto* package = scene().findSystem<VehiclePackage>();
    if (Object* camera = package ? package->activePlayerCamera() : nullptr)
        camera->setActive(false);
    show(DriverCharacter, false, "DriverCharacter", me);
    show(Playerdashboard, false, "Playerdashboard", me);
    show(playercontroller, false, "playercontroller", me);
    // Upright at the exit point, facing the way it faces.
    const float yaw = exit->transform().yaw();
    glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    PlayerCharacter = &scene().instantiate(*Player, exit->transform().position(), turn);
}

} // namespace kerbside
