#pragma once
// The scene's physics on Bullet: every enabled RigidBody and Collider, one fixed step per
// physics step, the pose sync with the objects, the contacts and the queries.
//
// One step:
//   bodies and static colliders whose object was moved by code are teleported there
//   -> one Bullet step of exactly dt -> dynamic bodies write their pose to their object
//   -> contacts: onTriggerEnter/Stay/Exit and onCollisionEnter
// Contacts go to every component of both colliders' objects and of the objects of their
// rigid bodies, so a car's root components hear its child colliders. A trigger that is
// deactivated or destroyed while something is inside sends onTriggerExit at that moment.
//
// Where it lives:
//   physics_world.cpp     registration of colliders, bodies and actions; the step
//   physics_sync.cpp      building bodies and static colliders, pose sync both ways
//   contact_dispatch.cpp  contacts after a step and the calls they make
//   physics_queries.cpp   raycast, linecast, overlapSphere

#include "platform/physics/collision.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_system.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class btRigidBody;
class btDiscreteDynamicsWorld;
class btActionInterface;

namespace kerbside {

class Scene;
class Object;
class Collider;
class RigidBody;
struct BodySlot;
struct ColliderSlot;
struct BulletParts;

inline constexpr std::uint32_t allLayers = 0xffffffffu;

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    glm::vec3 gravity() const { return gravity_; }
    void setGravity(glm::vec3 g);

    // The nearest solid collider along a ray (triggers too with queryTriggers).
    bool raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, RaycastHit& hit,
                 std::uint32_t layerMask = allLayers, bool queryTriggers = false);
    bool linecast(glm::vec3 from, glm::vec3 to, RaycastHit& hit,
                  std::uint32_t layerMask = allLayers, bool queryTriggers = false);
    // The first solid collider a sphere meets on its way from `from` to `to`; colliders of
    // `ignore` (a body, e.g. the car a camera follows) are passed through. hit.distance is how
    // far the sphere's centre got.
    bool sphereCast(glm::vec3 from, glm::vec3 to, float radius, RaycastHit& hit,
                    const RigidBody* ignore = nullptr, std::uint32_t layerMask = allLayers);
    // Sweeps an upright capsule (`height` from bottom to top, caps included) whose centre
    // moves from `from` to `to`: the first solid collider it would touch, not counting those
    // of `ignore`. hit.distance is how far the centre can go before touching.
    bool capsuleCast(glm::vec3 from, glm::vec3 to, float radius, float height, RaycastHit& hit,
                     const RigidBody* ignore = nullptr, std::uint32_t layerMask = allLayers);
    // Every collider touching a sphere.
    std::vector<Collider*> overlapSphere(glm::vec3 center, float radius,
                                         std::uint32_t layerMask = allLayers,
                                         bool queryTriggers = false);

    void physicsStep(float dt) override;

    // --- for colliders, bodies and the vehicle package --------------------------------------
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(RigidBody& rb);
    void removeBody(RigidBody& rb);
    // Brings Bullet up to date with the objects (new or changed colliders, moved objects).
    void sync();
    btRigidBody* bulletBody(const RigidBody& rb);
    // An action (a raycast vehicle) that drives a body; it leaves the world when the body
    // does, so it never steps a body that is gone.
    void addAction(RigidBody& rb, btActionInterface* action);
    void removeAction(btActionInterface* action);
    btDiscreteDynamicsWorld& dynamicsWorld();
    Bounds boundsOf(const Collider& c);
    Scene& scene() const { return scene_; }

private:
    // Ordered by registration, so contacts are reported in the same order every run.
    struct PairKey {
        std::uint64_t serialA, serialB;
        Ref<Collider> a;
        Ref<Collider> b;
        bool operator<(const PairKey& o) const {
            return serialA != o.serialA ? serialA < o.serialA : serialB < o.serialB;
        }
    };
    struct Contact {
        bool trigger = false;
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f}; // from b towards a
        float relativeSpeed = 0.0f;
    };

    // physics_sync.cpp
    void rebuildStructure();
    void buildBody(BodySlot& body);
    void buildStandalone(ColliderSlot& slot);
    void dropStandalone(ColliderSlot& slot);
    void unplace(ColliderSlot& slot);
    void syncPoses();
    void writeBack();
    // contact_dispatch.cpp
    void collectContacts(std::map<PairKey, Contact>& now);
    void dispatch(const std::map<PairKey, Contact>& now);
    void exitPairsOf(Collider& gone);
    bool isLive(const Collider* c) const;

    Scene& scene_;
    std::unique_ptr<BulletParts> bt_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<ColliderSlot>> colliders_;
    std::vector<std::unique_ptr<BodySlot>> bodies_;
    bool structureDirty_ = false;
    std::map<PairKey, Contact> pairs_;
    int nextGroupId_ = 1;
};

} // namespace kerbside
