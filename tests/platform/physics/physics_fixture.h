#pragma once
// Small helpers for physics and car tests: a ground, bodies, the test car, and a component
// that writes down every contact it hears.

#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "support/test_world.h"

#include <string>
#include <vector>

namespace kerbside::test {

// Writes "enter Name", "stay Name", "exit Name", "hit Name" with the other collider's
// object name; stays are counted instead of listed.
class ContactLog : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision> hits;
    int stays = 0;
    void onTriggerEnter(Collider& c) override { events.push_back("enter " + c.object().name()); }
    void onTriggerStay(Collider&) override { ++stays; }
    void onTriggerExit(Collider& c) override { events.push_back("exit " + c.object().name()); }
    void onCollisionEnter(const Collision& c) override {
        events.push_back("hit " + c.otherCollider->object().name());
        hits.push_back(c);
    }
};

inline Object& ground(Scene& scene, float size = 400.0f) {
    Object& g = scene.createObject("Ground");
    g.transform().setPosition({0, -0.5f, 0});
    g.add<BoxCollider>().size = {size, 1.0f, size};
    return g;
}

inline Object& box(Scene& scene, const std::string& name, glm::vec3 at, bool dynamic,
                   bool trigger = false, glm::vec3 size = glm::vec3(1.0f)) {
    Object& o = scene.createObject(name);
    o.transform().setPosition(at);
    if (dynamic) o.add<RigidBody>().mass = 1.0f;
    auto& c = o.add<BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
}

// The test car of tests/fixtures, built from its file like a car template.
Object& spawnTestCar(Scene& scene, glm::vec3 at = glm::vec3(0.0f),
                     glm::quat rotation = glm::quat(1, 0, 0, 0));

} // namespace kerbside::test
