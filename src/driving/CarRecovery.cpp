#include "driving/CarRecovery.h"

#include "core/save_keys.h"
#include "driving/LevelManager.h"
#include "driving/OpenWorldManager.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/platform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/store/store.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kerbside {

namespace {

// How high above the road the car is set down, so its wheels drop the last bit.
constexpr float setDownHeight = 0.6f;

glm::quat facing(glm::vec3 heading) {
    return glm::angleAxis(std::atan2(heading.x, heading.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

Object* playerCar(const Scene& scene) {
    auto* package = scene.findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    return car ? &car->object() : nullptr;
}

// Inside a gate's trigger box, a little deeper than it is, so a fast car is not missed
// between two frames, and a little wider: a car sliding along a barrier has its centre
// beside the box while its body is in it.
bool insideGate(const Object& gate, glm::vec3 at) {
    const BoxCollider* box = gate.get<BoxCollider>();
    if (!box) return false;
    glm::vec3 local = glm::vec3(glm::inverse(gate.transform().worldMatrix()) * glm::vec4(at, 1.0f));
    glm::vec3 d = glm::abs(local - box->center);
    glm::vec3 half = box->size * 0.5f;
    return d.x <= half.x + 2.0f && d.y <= half.y + 2.0f && d.z <= half.z + 3.0f;
}

} // namespace

void CarRecovery::describe(TypeBuilder<CarRecovery>& t) {
    t.field("roads", &CarRecovery::roads);
    t.field("gates", &CarRecovery::gates);
    t.field("start", &CarRecovery::start);
    t.field("parkingLevels", &CarRecovery::parkingLevels);
    t.field("floorHeight", &CarRecovery::floorHeight);
    t.field("upsetSeconds", &CarRecovery::upsetSeconds);
    t.method("Recover", &CarRecovery::Recover);
}

void CarRecovery::collectPieces() {
    pieces_.clear();
    // Only the road in play: off-road, each level's track is switched on by itself.
    auto add = [&](const Object& o) {
        if (!o.activeInHierarchy()) return;
        const MeshRenderer* mesh = o.get<MeshRenderer>();
        if (!mesh || mesh->primitive != "box") return;
        const glm::mat4 m = o.transform().worldMatrix();
        const glm::vec3 c = glm::vec3(m * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
        const glm::vec3 top = glm::vec3(m * glm::vec4(0.0f, 0.5f, 0.0f, 0.0f));
        glm::vec3 ex = glm::vec3(m * glm::vec4(0.5f, 0.0f, 0.0f, 0.0f));
        glm::vec3 ez = glm::vec3(m * glm::vec4(0.0f, 0.0f, 0.5f, 0.0f));
        // A road runs along its box's z unless its x is plainly the longer side.
        if (glm::length(ex) > 2.0f * glm::length(ez)) std::swap(ex, ez);
        // A long road's centre line stops half a width short of its ends (junctions).
        const float len = glm::length(ez), width = glm::length(ex);
        const glm::vec3 along = len > 2.0f * width ? ez * (1.0f - 0.5f * width / len) : ez;
        pieces_.push_back({c + top - along, c + top + along});
    };
    for (Object* root : roads) {
        if (!root) continue;
        add(*root);
        for (Object* child : root->children())
            add(*child);
    }
    if (roads.size() && pieces_.empty())
        logging::warning(object().path() + " (CarRecovery): no box road pieces under roads");
}

bool CarRecovery::nearestRoad(glm::vec3 at, glm::vec3 heading, glm::vec3& position,
                              glm::quat& rotation) {
    // Read when needed: the road in play may have been switched on since the scene started.
    collectPieces();
    float best = std::numeric_limits<float>::max();
    const Piece* found = nullptr;
    glm::vec3 point(0.0f);
    for (const Piece& p : pieces_) {
        glm::vec2 a(p.a.x, p.a.z), ab(p.b.x - p.a.x, p.b.z - p.a.z), q(at.x, at.z);
        float len2 = glm::dot(ab, ab);
        float t = len2 > 0.0f ? std::clamp(glm::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        glm::vec3 on = p.a + t * (p.b - p.a);
        float d = glm::distance(glm::vec2(on.x, on.z), q);
        if (d < best) {
            best = d;
            found = &p;
            point = on;
        }
    }
    if (!found) return false;
    glm::vec3 dir = found->b - found->a;
    dir.y = 0.0f;
    if (glm::length(dir) < 1e-3f) dir = heading;
    dir.y = 0.0f;
    if (glm::length(dir) < 1e-3f) dir = glm::vec3(0.0f, 0.0f, 1.0f);
    if (glm::dot(dir, heading) < 0.0f) dir = -dir;
    position = point + glm::vec3(0.0f, setDownHeight, 0.0f);
    rotation = facing(dir);
    return true;
}

void CarRecovery::trackGates(glm::vec3 carPosition) {
    if (!gates) return;
    const auto& chain = gates->children();
    if (gatesPassed_ < int(chain.size()) && insideGate(*chain[gatesPassed_], carPosition))
        ++gatesPassed_;
}

void CarRecovery::placeCar(Object& car, glm::vec3 position, glm::quat rotation) {
    car.transform().setPose(position, rotation);
    if (auto* body = car.get<RigidBody>()) {
        body->setVelocity(glm::vec3(0.0f));
        body->setAngularVelocity(glm::vec3(0.0f));
        body->wakeUp();
    }
    if (auto* camera = scene().findFirst<ChaseCamera>()) camera->snapBehind();
    upsetFor_ = 0.0f;
    ++recoveries_;
}

void CarRecovery::Recover() {
    Object* car = playerCar(scene());
    if (!car || !car->activeInHierarchy()) return;
    // A frozen car (a finished race, a won or lost level) stays where it is.
    if (auto* body = car->get<RigidBody>(); body && body->isKinematic) return;

    if (parkingLevels && store().getInt(keys::isPark, 1) == 0) {
        // The level from its start, as its RETRY does; nothing once it is won or lost.
        Object* tagged = scene().findWithTag("Manager");
        if (!tagged || !tagged->get<LevelManager>()) return;
        if (auto* manager = scene().findFirst<OpenWorldManager>()) {
            ++recoveries_;
            manager->Retry();
        }
        return;
    }

    const Transform& pose = car->transform();
    glm::vec3 heading = pose.forward();
    heading.y = 0.0f;
    if (gates) {
        const auto& chain = gates->children();
        const Object* back = gatesPassed_ > 0 && gatesPassed_ <= int(chain.size())
                                 ? chain[gatesPassed_ - 1]
                                 : start.get();
        if (back) {
            const Transform& g = back->transform();
            glm::vec3 ahead = g.forward();
            ahead.y = 0.0f;
            if (glm::length(ahead) < 1e-3f) ahead = glm::vec3(0.0f, 0.0f, 1.0f);
            ahead = glm::normalize(ahead);
            // Past the gate's trigger, not in it, so the gate is not passed twice.
            glm::vec3 at = g.position() + (gatesPassed_ > 0 ? ahead * 4.0f : glm::vec3(0.0f));
            at.y = std::max(at.y, 0.0f) + setDownHeight;
            placeCar(*car, at, facing(ahead));
            return;
        }
    }
    glm::vec3 position;
    glm::quat rotation;
    if (nearestRoad(pose.position(), heading, position, rotation))
        placeCar(*car, position, rotation);
    else
        logging::warning(object().path() + " (CarRecovery): nowhere to put the car back");
}

void CarRecovery::onLateFrame() {
    Object* car = playerCar(scene());
    if (!car || !car->activeInHierarchy()) return;
    trackGates(car->transform().position());
    if (world().platform().input.actionPressed(Action::Recover)) {
        Recover();
        return;
    }
    const Transform& pose = car->transform();
    if (pose.position().y < floorHeight) {
        Recover();
        return;
    }
    // On its roof or side: the car's up leans more than 60 degrees from the world's.
    if (pose.up().y < 0.5f)
        upsetFor_ += world().time().deltaTime;
    else
        upsetFor_ = 0.0f;
    if (upsetFor_ >= upsetSeconds) Recover();
}

} // namespace kerbside
