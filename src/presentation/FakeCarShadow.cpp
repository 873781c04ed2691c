/*
 * Each frame finds the car, casts a ray straight down from it and puts the shadow object at the
 * hit, raised by offset. The turn is set separately, so when the ray misses the shadow keeps its
 * last position but still follows the car's heading.
 */
#include "presentation/FakeCarShadow.h"

#include "platform/data/registry.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"

#include <cmath>

namespace kerbside {

namespace {

// Wraps an angle into one turn; fmod keeps the sign, so -30 needs the added 360 to become 330,
// while 725 gives 5.
float degrees360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

} // namespace

void FakeCarShadow::describe(TypeBuilder<FakeCarShadow>& t) {
    t.field("car", &FakeCarShadow::car);
    t.field("shadow", &FakeCarShadow::shadow);
    t.field("maxDistance", &FakeCarShadow::maxDistance);
    t.field("roadLayer", &FakeCarShadow::roadLayer);
    t.field("offset", &FakeCarShadow::offset);
}

void FakeCarShadow::onFrame() {
    // The driven car is made when the scene starts: without a set car, the player's.
    if (!car.get())
        if (Object* player = scene().findWithTag("Player")) car = player;
    // Read only after the tag lookup, which may just have filled car.
    Object* c = car.get();
    Object* s = shadow.get();
    if (!c || !s) {
        missing_.report(*this, c ? "shadow object" : "car", "no shadow is placed");
        return;
    }
    const Transform& ct = c->transform();
    const glm::vec3 at = ct.position();
    RaycastHit hit;
    auto* physics = scene().findSystem<PhysicsWorld>();
    if (physics && maxDistance > 0.0f &&
        physics->raycast(at, glm::vec3(0.0f, -1.0f, 0.0f), maxDistance, hit, roadLayer))
        s->transform().setPosition(glm::vec3(at.x, hit.point.y + offset, at.z));
    // Flat on the road, turned with the car's heading.
    const glm::vec3 e = ct.localEulerAngles();
    // The added 90 degrees of pitch lays the shadow flat.
    s->transform().setRotation(
        eulerDegrees(glm::vec3(degrees360(e.x) + 90.0f, degrees360(ct.yaw()), 0.0f)));
}

} // namespace kerbside
