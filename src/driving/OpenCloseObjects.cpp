/*
 * Swings each part from its present angle towards the one its flag selects. ToggleObject() flips
 * the flag and nothing else; onFrame() does the movement, reading the angle back from the
 * transform each time, so a part toggled halfway turns round from where it is.
 */
#include "driving/OpenCloseObjects.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "platform/world/world.h"

#include <cmath>

namespace kerbside {

void OpenCloseObjects::ObjectInfo::describe(TypeBuilder<ObjectInfo>& t) {
    t.field("obj", &ObjectInfo::obj);
    t.field("minAngle", &ObjectInfo::minAngle);
    t.field("maxAngle", &ObjectInfo::maxAngle);
    t.field("rotationSpeed", &ObjectInfo::rotationSpeed);
    t.field("useXRotation", &ObjectInfo::useXRotation);
}

void OpenCloseObjects::onCreate() {
    isOpen.assign(objectsToControl.size(), false);
}

void OpenCloseObjects::ToggleObject(int objectIndex) {
    if (objectIndex < 0 || objectIndex >= static_cast<int>(objectsToControl.size())) return;
    if (!objectsToControl[objectIndex].obj) return;
    // Entries added to the list after onCreate() get a closed flag here, and the flags already set
    // are kept.
    if (isOpen.size() < objectsToControl.size()) isOpen.resize(objectsToControl.size(), false);
    isOpen[objectIndex] = !isOpen[objectIndex];
}

bool OpenCloseObjects::opened(int objectIndex) const {
    return objectIndex >= 0 && objectIndex < static_cast<int>(isOpen.size()) && isOpen[objectIndex];
}

float OpenCloseObjects::GetCurrentAngle(const Object& obj, bool useXRotation) {
    glm::vec3 e = obj.transform().localEulerAngles();
    return useXRotation ? e.x : e.y;
}

void OpenCloseObjects::SetRotation(Object& obj, bool useXRotation, float angle) {
    glm::vec3 e = obj.transform().localEulerAngles();
    (useXRotation ? e.x : e.y) = angle;
    obj.transform().setLocalEulerAngles(e);
}

float OpenCloseObjects::stepTowards(float current, float target, float step) {
    // Signed shortest difference: wrapped into 0..360, then -180..180.
    float difference = std::fmod(target - current, 360.0f);
    // fmod keeps the sign of its input. From 350 to 10 the difference is -340, which becomes 20,
    // so the part goes on through 360; from 90 to 0 it becomes 270 and then -90.
    if (difference < 0.0f) difference += 360.0f;
    if (difference > 180.0f) difference -= 360.0f;
    // A part closer than one step lands exactly on its target instead of swinging back and forth
    // across it. With a step of 0 the angle stays as it is.
    if (-step < difference && difference < step) return target;
    return current + (difference > 0.0f ? step : -step);
}

void OpenCloseObjects::onFrame() {
    float dt = world().time().deltaTime;
    for (std::size_t i = 0; i < objectsToControl.size(); ++i) {
        ObjectInfo& part = objectsToControl[i];
        if (!part.obj) continue;
        float target = opened(static_cast<int>(i)) ? part.maxAngle : part.minAngle;
        float current = GetCurrentAngle(*part.obj, part.useXRotation);
        // At 60 degrees per second and a 0.02 second frame the step is 1.2 degrees, so a 90 degree
        // swing takes about 1.5 seconds.
        float next = stepTowards(current, target, part.rotationSpeed * dt);
        SetRotation(*part.obj, part.useXRotation, next);
    }
}

void OpenCloseObjects::describe(TypeBuilder<OpenCloseObjects>& t) {
    t.field("objectsToControl", &OpenCloseObjects::objectsToControl);
    t.method("ToggleObject", &OpenCloseObjects::ToggleObject);
}

} // namespace kerbside
