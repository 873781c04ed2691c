#pragma once
// What the physics hands to components: a solid contact, a ray hit, a box in the world.

#include <glm/glm.hpp>

namespace kerbside {

class Collider;
class Object;
class RigidBody;

// A solid contact as seen from one side: `collider` is that side's own collider.
struct Collision {
    Collider* collider = nullptr;
    Collider* otherCollider = nullptr;
    // The other side's rigid body object, or its collider's object when it has no body.
    Object* other = nullptr;
    glm::vec3 point{0.0f};
    // Points from the other side towards this one.
    glm::vec3 normal{0.0f};
    float relativeSpeed = 0.0f; // m/s at the contact point
};

struct RaycastHit {
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
};

// An axis-aligned box in world space.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    bool contains(glm::vec3 p) const {
        return glm::all(glm::greaterThanEqual(p, min)) && glm::all(glm::lessThanEqual(p, max));
    }
};

} // namespace kerbside
