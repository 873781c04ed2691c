#pragma once
// An object's place in the world: position, rotation and scale relative to its parent.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kerbside {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}

    // Relative to the parent (or the world, for a root object).
    glm::vec3 localPosition() const { return position_; }
    glm::quat localRotation() const { return rotation_; }
    glm::vec3 localScale() const { return scale_; }
    void setLocalPosition(glm::vec3 p);
    void setLocalRotation(glm::quat r);
    void setLocalScale(glm::vec3 s);
    // Euler angles in degrees (pitch X, yaw Y, roll Z), applied Y then X then Z.
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    void setPosition(glm::vec3 worldPosition);
    void setRotation(glm::quat worldRotation);
    void setPose(glm::vec3 worldPosition, glm::quat worldRotation);
    // Heading around the world up axis, in degrees.
    float yaw() const;
    // Degrees the forward axis points below the horizon (negative: above it).
    float pitch() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 worldMatrix() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;

    // Bumped on every change of this transform; physics uses it to notice teleports.
    unsigned version() const { return version_; }

private:
    Object& owner_;
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale_{1.0f};
    unsigned version_ = 0;
};

// Rotation from Euler angles in degrees, in the same order as Transform uses.
glm::quat eulerDegrees(glm::vec3 degrees);

} // namespace kerbside
