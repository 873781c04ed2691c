/*
 * Stores a pose relative to the parent and works out world values on demand by walking the owner's
 * parent chain, with no cached matrix. World setters convert into the parent's frame and end in
 * the local setters, which raise the version even when the value is unchanged. Positions pass
 * through full matrices, scale included, while rotations multiply quaternions alone.
 */
#include "platform/scene/transform.h"

#include "platform/scene/object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace kerbside {

glm::quat eulerDegrees(glm::vec3 d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // On a vector this applies roll first, then pitch, then yaw. localEulerAngles undoes exactly
    // this product, so the two must change together.
    return qy * qx * qz;
}

void Transform::setLocalPosition(glm::vec3 p) {
    position_ = p;
    ++version_;
}

void Transform::setLocalRotation(glm::quat r) {
    rotation_ = glm::normalize(r);
    ++version_;
}

void Transform::setLocalScale(glm::vec3 s) {
    scale_ = s;
    ++version_;
}

glm::vec3 Transform::localEulerAngles() const {
    // Inverse of eulerDegrees (Y, then X, then Z).
    glm::mat3 m = glm::mat3_cast(rotation_);
    // glm indexes columns first, so m[2][1] is the forward axis's y, which equals -sin(pitch). The
    // clamp stops rounding just past 1 from producing NaN.
    float x = std::asin(glm::clamp(-m[2][1], -1.0f, 1.0f));
    float y, z;
    if (std::abs(m[2][1]) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near straight up or down, yaw and roll turn about the same axis, so yaw takes the whole
        // turn and roll is 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    // Wraps into 0..360, so a pitch of -10 reads back as 350.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0.0f) deg[i] += 360.0f;
    return deg;
}

void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    setLocalRotation(eulerDegrees(degrees));
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position_);
    m *= glm::mat4_cast(rotation_);
    return glm::scale(m, scale_);
}

glm::mat4 Transform::worldMatrix() const {
    glm::mat4 m = localMatrix();
    for (Object* p = owner_.parent(); p; p = p->parent())
        m = p->transform().localMatrix() * m;
    return m;
}

glm::vec3 Transform::position() const {
    Object* parent = owner_.parent();
    if (!parent) return position_;
    return glm::vec3(parent->transform().worldMatrix() * glm::vec4(position_, 1.0f));
}

glm::quat Transform::rotation() const {
    glm::quat q = rotation_;
    for (Object* p = owner_.parent(); p; p = p->parent())
        q = p->transform().rotation_ * q;
    return q;
}

void Transform::setPosition(glm::vec3 world) {
    Object* parent = owner_.parent();
    if (!parent) return setLocalPosition(world);
    // Inverts the parent's world matrix, so no ancestor may have a zero scale on an axis.
    setLocalPosition(parent->transform().inverseTransformPoint(world));
}

void Transform::setRotation(glm::quat world) {
    Object* parent = owner_.parent();
    if (!parent) return setLocalRotation(world);
    setLocalRotation(glm::inverse(parent->transform().rotation()) * world);
}

void Transform::setPose(glm::vec3 worldPosition, glm::quat worldRotation) {
    setPosition(worldPosition);
    setRotation(worldRotation);
}

float Transform::yaw() const {
    glm::vec3 f = forward();
    // Zero faces +Z and 90 faces +X; facing -X gives -90, returned as 270.
    float deg = glm::degrees(std::atan2(f.x, f.z));
    return deg < 0.0f ? deg + 360.0f : deg;
}

float Transform::pitch() const {
    glm::vec3 f = forward();
    return glm::degrees(std::asin(std::clamp(-f.y / std::max(glm::length(f), 1e-6f), -1.0f, 1.0f)));
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(worldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(worldMatrix()) * glm::vec4(world, 1.0f));
}

} // namespace kerbside
