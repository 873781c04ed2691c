#include "driving/EnterExitCarManager.h"

#include "platform/data/prefab_data.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/vehicle.h"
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

// Whether the walker's capsule, standing at `feet`, would be inside something solid other
// than itself and the car (a wall the car is parked against). Its lowest part is left out,
// so the ground, a kerb or a step it can climb do not count.
bool roomToStand(Scene& scene, const Object& walker, glm::vec3 feet, const RigidBody* car) {
    const auto* capsule = walker.get<CapsuleCollider>();
    if (!capsule) return true;
    const RigidBody* own = walker.get<RigidBody>();
    const float r = capsule->radius, top = capsule->center.y + capsule->height * 0.5f;
    const float low = std::min(0.4f + r, top - r);
    for (float y : {low, (low + top - r) * 0.5f, top - r})
        for (Collider* c : scene.system<PhysicsWorld>().overlapSphere(feet + glm::vec3(0, y, 0), r))
            if (const RigidBody* body = c->attachedRigidBody();
                !body || (body != own && body != car))
                return false;
    return true;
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
    t.field("drivingButtons", &EnterExitCarManager::drivingButtons);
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
    for (Object* b : drivingButtons)
        if (b) b->setActive(true);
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
    // Upright at the exit point, facing the way it faces.
    const float yaw = exit->transform().yaw();
    glm::quat turn = glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
    glm::vec3 at = exit->transform().position();
    Object& walker = scene().instantiate(*Player, at, turn);
    // A car parked with its door against a wall: the driver climbs out on the other side,
    // and stays in when both sides are blocked, rather than standing inside the wall.
    auto* package = scene().findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    const RigidBody* carBody = car ? car->object().get<RigidBody>() : nullptr;
    if (!roomToStand(scene(), walker, at, carBody)) {
        bool moved = false;
        if (car) {
            const Transform& ct = car->object().transform();
            glm::vec3 side = ct.inverseTransformPoint(at);
            side.x = -side.x;
            glm::vec3 other = ct.transformPoint(side);
            other.y = at.y;
            if (roomToStand(scene(), walker, other, carBody)) {
                walker.transform().setPosition(other);
                moved = true;
            }
        }
        if (!moved) {
            scene().destroy(walker);
            logging::warning(me + ": no room to stand beside the car at " + exit->path() +
                             " or on its other side; the player stays in the car");
            return;
        }
    }
    PlayerCharacter = &walker;
    isInsideCar = false;
    if (Object* camera = package ? package->activePlayerCamera() : nullptr)
        camera->setActive(false);
    show(DriverCharacter, false, "DriverCharacter", me);
    show(Playerdashboard, false, "Playerdashboard", me);
    show(playercontroller, false, "playercontroller", me);
    for (Object* b : drivingButtons)
        if (b) b->setActive(false);
}

} // namespace kerbside
