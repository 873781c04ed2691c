/*
 * Builds a drawing-only twin of a car and moves it by recorded poses. make() walks the car's
 * object tree once, copying active objects and enabled renderers, and keeps a map from each source
 * object to its copy; the wheels and lamps are then looked up through that map. poseOf() reads a
 * live car into a pose and show() applies a pose to the copy. Both sides number the wheels with
 * orderedWheels(), so index i means the same wheel in the recording and in the copy.
 */
#include "driving/car_copy.h"

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/lamp_states.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/wheel.h"

#include <algorithm>
#include <map>

namespace kerbside {
namespace {

// The car's wheels in the order a recording keeps them: front left, front right, rear left,
// rear right.
std::vector<Wheel*> orderedWheels(const Object& car) {
    std::vector<Wheel*> wheels = car.getAllInChildren<Wheel>();
    // The pair compares axle first and side second, so the result rests on the order of the values
    // in the Axle and Side enums.
    std::stable_sort(wheels.begin(), wheels.end(), [](const Wheel* a, const Wheel* b) {
        return std::pair(a->axle, a->side) < std::pair(b->axle, b->side);
    });
    // Keeps every wheel index inside the fixed arrays of CarPose and CarCopy.
    if (wheels.size() > CarPose::maxWheels) wheels.resize(CarPose::maxWheels);
    return wheels;
}

glm::quat camberOf(const Wheel& w) {
    // The sign flips with the side so the two wheels of an axle lean as mirror images: a camber of
    // 2 turns a left wheel by +2 degrees about z and a right one by -2.
    const float camber = glm::radians(w.camber) * (w.side == Side::Left ? 1.0f : -1.0f);
    return glm::angleAxis(camber, glm::vec3(0, 0, 1));
}

constexpr glm::vec3 ghostTint{0.62f, 0.84f, 1.0f};

// A see-through copy draws the colour and picture the car's paint shows, in one plain
// material, since the paint's own colour layers would keep it solid.
void makeSeeThrough(Material& own, const Material& shown, float opacity) {
    glm::vec4 color =
        shown.hasColor("_DiffuseColor") ? shown.getColor("_DiffuseColor") : shown.color();
    Texture* picture =
        shown.hasTexture("_DiffuseMap") ? shown.getTexture("_DiffuseMap") : shown.mainTexture();
    // Replaces the whole material, so whatever the copy should keep of the paint has to be set
    // again after this line.
    own = Material(shown.shader);
    // Washed towards a pale blue and faintly lit, so it reads as a ghost on any paint.
    const glm::vec3 tint = glm::mix(glm::vec3(color), ghostTint, 0.55f);
    // Alpha is capped at 1 before the opacity is applied: a paint alpha of 0.8 at opacity 0.5
    // gives 0.4.
    own.setColor(glm::vec4(tint, std::min(color.a, 1.0f) * opacity));
    own.setColor(Material::emissionName, glm::vec4(ghostTint * 0.25f, 1.0f));
    if (picture) own.setMainTexture(picture);
    own.setMainTextureOffset(shown.mainTextureOffset());
    own.setMainTextureScale(shown.mainTextureScale());
}

// Gives the copy the same shape settings and then fills each slot with a material of its own, so
// tinting the copy or lighting its lamps leaves the car's materials alone.
void copyRenderer(const MeshRenderer& from, Object& to, float opacity) {
    auto& r = to.add<MeshRenderer>();
    r.primitive = from.primitive;
    r.size = from.size;
    r.segments = from.segments;
    r.meshFile = from.meshFile;
    r.materialSlots = from.materialSlots;
    r.castShadows = opacity >= 1.0f && from.castShadows;
    r.receiveShadows = from.receiveShadows;
    for (std::size_t slot = 0; slot < from.slotCount(); ++slot) {
        const Material* shown = from.renderedMaterial(slot);
        // A slot that renders no material on the car is skipped and stays as the slot list above
        // set it up.
        Material* own = shown ? r.material(slot) : nullptr;
        if (!own) continue;
        if (opacity >= 1.0f)
            *own = *shown;
        else
            makeSeeThrough(*own, *shown, opacity);
    }
}

// Copies the renderer of `from` onto `to`, then recurses into the children. Each pair is entered
// in `made`, which make() needs to find the copied wheels and lamps.
void copyTree(Scene& scene, const Object& from, Object& to, float opacity,
              std::map<const Object*, Object*>& made) {
    made[&from] = &to;
    // With a disabled renderer the object is still created, since its children hang on its
    // transform.
    if (const auto* r = from.get<MeshRenderer>(); r && r->enabled()) copyRenderer(*r, to, opacity);
    for (const Object* child : from.children()) {
        // Skips the whole branch, so a wheel or lamp below a hidden object has no entry in `made`.
        if (child->destroyed() || !child->activeSelf()) continue;
        Object& copy = scene.createObject(child->name(), &to);
        copy.transform().setLocalPosition(child->transform().localPosition());
        copy.transform().setLocalRotation(child->transform().localRotation());
        copy.transform().setLocalScale(child->transform().localScale());
        copyTree(scene, *child, copy, opacity, made);
    }
}

// The lamps CarLamps puts on every car, by name: their lit colour and what lights them.
struct LampKind {
    const char* prefix;
    glm::vec3 color;
    std::uint8_t bits;
    bool tail;
};
// Searched from the top with the first matching prefix winning, so a longer name that begins with
// another entry's prefix would have to stand before it.
constexpr LampKind lampKinds[] = {
    {"Headlight", {1.0f, 0.96f, 0.86f}, run_lamps::headlights, false},
    {"Tail", {1.0f, 0.08f, 0.05f}, run_lamps::braking, true},
    {"Reverse", {0.95f, 0.95f, 1.0f}, run_lamps::reverse, false},
    {"IndicatorFL", {1.0f, 0.55f, 0.05f}, run_lamps::left, false},
    {"IndicatorRL", {1.0f, 0.55f, 0.05f}, run_lamps::left, false},
    {"IndicatorFR", {1.0f, 0.55f, 0.05f}, run_lamps::right, false},
    {"IndicatorRR", {1.0f, 0.55f, 0.05f}, run_lamps::right, false},
};

} // namespace

CarCopy CarCopy::make(Scene& scene, const Object& car, const std::string& name, float opacity) {
    CarCopy copy;
    // The floor of 0.05 keeps a copy asked for at zero opacity faintly visible.
    copy.opacity_ = std::clamp(opacity, 0.05f, 1.0f);
    Object& root = scene.createObject(name);
    root.transform().setPose(car.transform().position(), car.transform().rotation());
    root.transform().setLocalScale(car.transform().localScale());
    copy.root_ = &root;
    std::map<const Object*, Object*> made;
    copyTree(scene, car, root, copy.opacity_, made);

    const std::vector<Wheel*> wheels = orderedWheels(car);
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        auto it = made.find(&wheels[i]->object());
        // A wheel that was not copied leaves its slot empty and show() passes over it; the later
        // wheels keep their own index.
        if (it == made.end()) continue;
        copy.wheels_[i] = {it->second, camberOf(*wheels[i]), wheels[i]->authoredRotation(),
                           wheels[i]->axle == Axle::Front};
    }
    for (auto& [from, to] : made) {
        MeshRenderer* r = to->get<MeshRenderer>();
        // Lamps are recognised by the source object's parent being named "Lamps", so renaming that
        // object would leave the copy's lamps unlit.
        if (!r || !from->parent() || from->parent()->name() != "Lamps") continue;
        for (const LampKind& kind : lampKinds)
            if (from->name().starts_with(kind.prefix)) {
                copy.lamps_.push_back({r, kind.color, kind.bits, kind.tail});
                break;
            }
    }
    return copy;
}

CarPose CarCopy::poseOf(const Vehicle& car) {
    CarPose pose;
    const Transform& t = car.object().transform();
    pose.position = t.position();
    pose.rotation = t.rotation();
    const std::vector<Wheel*> wheels = orderedWheels(car.object());
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        WheelPose& w = pose.wheels[i];
        // Stored relative to the car, so the wheel's movement against the body is kept apart from
        // the car's own movement.
        w.position = t.inverseTransformPoint(wheels[i]->object().transform().position());
        w.steer = wheels[i]->axle == Axle::Front ? car.steerAngle() : 0.0f;
        w.spin = wheels[i]->spin();
    }
    const LampStates lamps = car.lampStates();
    pose.lamps = static_cast<std::uint8_t>(
        (lamps.headlights ? run_lamps::headlights : 0) |
        (lamps.tail >= 1.0f ? run_lamps::braking : 0) | (lamps.reverse ? run_lamps::reverse : 0) |
        (lamps.left ? run_lamps::left : 0) | (lamps.right ? run_lamps::right : 0));
    return pose;
}

void CarCopy::show(const CarPose& pose) {
    Object* root = root_.get();
    if (!root) return;
    root->transform().setPose(pose.position, pose.rotation);
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        Object* w = wheels_[i].object.get();
        if (!w) continue;
        const WheelPose& p = pose.wheels[i];
        const glm::quat steer =
            glm::angleAxis(wheels_[i].steers ? p.steer : 0.0f, glm::vec3(0, 1, 0));
        const glm::quat spin = glm::angleAxis(p.spin, glm::vec3(1, 0, 0));
        w->transform().setLocalPosition(p.position);
        // Read from right to left: the authored turn first, then the roll about the axle, then the
        // camber, then the steering. Another order would tilt the axis the wheel rolls about.
        w->transform().setLocalRotation(steer * wheels_[i].camber * spin * wheels_[i].authored);
    }
    // Materials are touched only when the bits change. The starting 0xFF cannot come from a
    // decoded recording, whose lamps are held to 0..31, so its first pose always sets them.
    if (pose.lamps == shownLamps_) return;
    shownLamps_ = pose.lamps;
    const bool headlights = pose.lamps & run_lamps::headlights;
    for (Lamp& lamp : lamps_) {
        Material* m = lamp.renderer ? lamp.renderer->material(0) : nullptr;
        if (!m) continue;
        // The lamp's own bit wins over the tail glow, so braking with the headlights on gives the
        // full level.
        const float level = (pose.lamps & lamp.bits)  ? 1.0f
                            : lamp.tail && headlights ? tailGlow
                                                      : 0.0f;
        // An unlit lamp keeps a quarter of its colour and has no emission; at level 1 it shows the
        // full colour and emits 2.5 times it.
        m->setColor(glm::vec4(glm::mix(lamp.color * 0.25f, lamp.color, level), opacity_));
        m->setColor(Material::emissionName, glm::vec4(lamp.color * (level * 2.5f), 1.0f));
    }
}

void CarCopy::setVisible(bool visible) {
    if (Object* root = root_.get(); root && root->activeSelf() != visible) root->setActive(visible);
}

void CarCopy::destroy() {
    if (Object* root = root_.get()) root->scene().destroy(*root);
    // With the reference cleared, later calls to show(), setVisible() or destroy() find no root
    // and do nothing.
    root_ = Ref<Object>();
}

} // namespace kerbside
