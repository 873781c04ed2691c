/*
 * Turns one contact with the player's car into a lost level, all within onCollisionEnter. The
 * panels and sound it needs come from the level manager through links_, a copy held here, so they
 * stay at hand when the manager is destroyed as the last step.
 */
#include "driving/CollisionItem.h"

#include "driving/LevelManager.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

namespace kerbside {

void CollisionItem::describe(TypeBuilder<CollisionItem>& t) {
    t.field("triggerManager", &CollisionItem::triggerManager);
    t.field("CanCollid", &CollisionItem::CanCollid);
}

void CollisionItem::onStart() {
    triggerManager = findLevelManager(*this);
    if (triggerManager) links_ = LevelLinks::of(*triggerManager);
}

// Runs beside the rest of the hit: after a contact at 10 s, further ones are ignored until about
// 13 s.
Sequence CollisionItem::HealtyCol() {
    co_await wait(3.0);
    CanCollid = false;
}

void CollisionItem::onCollisionEnter(const Collision& collision) {
    if (!collision.other || !collision.other->compareTag("Player") || CanCollid) return;
    // Read again at the hit, so the links are current; with no manager, the last copy is used.
    if (triggerManager) links_ = LevelLinks::of(*triggerManager);

    if (links_.alarmSound) links_.alarmSound->play();
    CanCollid = true;
    startSequence(HealtyCol());

    tellLossReason(links_.loseMenu, lossByCone);
    setShown(links_.loseMenu, true);
    setShown(links_.controller, false);
    setShown(links_.dashboardPanel, false);
    setShown(links_.optionsPanel, false);
    setShown(links_.timeDownMenu, false);

    // Zero velocities end the present motion, and the two flags keep the car from being driven on.
    // The flags are set even when the car has no rigid body.
    if (Vehicle* car = scene().system<VehiclePackage>().activePlayerVehicle()) {
        if (RigidBody* body = car->object().get<RigidBody>()) {
            body->setVelocity(glm::vec3(0.0f));
            body->setAngularVelocity(glm::vec3(0.0f));
        }
        car->engineRunning = false;
        car->canControl = false;
    }

    if (triggerManager) scene().destroy(*triggerManager);
}

} // namespace kerbside
