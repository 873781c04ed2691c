/*
 * Builds a car's lamps once at start and repaints them only when the vehicle's lamp states change.
 * onStart() finds the Vehicle, and build() hangs lens boxes, a beam, a brake glow and a click
 * source below the car's object. onLateFrame() then compares the current states with the last
 * applied ones, plays the click and passes them to apply(), which turns them into colours and
 * light intensities.
 */
#include "platform/vehicle/car_lamps.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/vehicle.h"
#include "platform/world/world.h"

namespace kerbside {

namespace {

constexpr const char* lampMaterial = "materials/vehicle/lamp.json";

const glm::vec3 white(1.0f, 0.96f, 0.86f);
const glm::vec3 red(1.0f, 0.05f, 0.03f);
const glm::vec3 amber(1.0f, 0.55f, 0.0f);
const glm::vec3 reverseWhite(0.95f, 0.95f, 1.0f);

// These functions each pick one lamp's level from the states. addLamp() stores a pointer to one
// with each lamp, so a single loop in apply() serves them all.
float headLevel(const LampStates& s) {
    return s.headlights ? 1.0f : 0.0f;
}
// Already a level and not a flag, so the tail lamps can glow partly and leave room to brighten.
float tailLevel(const LampStates& s) {
    return s.tail;
}
float reverseLevel(const LampStates& s) {
    return s.reverse ? 1.0f : 0.0f;
}
float leftLevel(const LampStates& s) {
    return s.left ? 1.0f : 0.0f;
}
float rightLevel(const LampStates& s) {
    return s.right ? 1.0f : 0.0f;
}

} // namespace

void CarLamps::describe(TypeBuilder<CarLamps>& t) {
    t.field("clickClip", &CarLamps::clickClip);
    t.field("clickVolume", &CarLamps::clickVolume);
    // Range, angle and lamp height are read once, in build(), so changing them later moves
    // nothing; the intensity is read each time apply() runs.
    t.field("headlightRange", &CarLamps::headlightRange);
    t.field("headlightAngle", &CarLamps::headlightAngle);
    t.field("headlightIntensity", &CarLamps::headlightIntensity);
    t.field("lampHeight", &CarLamps::lampHeight);
}

void CarLamps::onStart() {
    vehicle_ = object().get<Vehicle>();
    if (!vehicle_) {
        logging::warning(object().path() + ": CarLamps has no Vehicle on its object; no lamps");
        // vehicle_ stays null, which makes onLateFrame() return at once.
        return;
    }
    build();
}

void CarLamps::addLamp(Object& parent, const char* name, glm::vec3 at, glm::vec3 size,
                       glm::vec3 color, float (*level)(const LampStates&)) {
    Object& o = scene().createObject(name, &parent);
    o.transform().setLocalPosition(at);
    auto& r = o.add<MeshRenderer>();
    r.primitive = "box";
    r.size = size;
    r.castShadows = false;
    std::string error;
    if (Material* base = world().assets().get<Material>(lampMaterial, &error))
        r.materialSlots = {base};
    lamps_.push_back({&r, color, level});
}

void CarLamps::build() {
    // The body box gives every template its lamp places; a car without one gets a sedan's.
    glm::vec3 centre(0.0f, 0.75f, 0.0f), size(1.8f, 0.9f, 4.4f);
    if (const auto* box = object().get<BoxCollider>()) {
        centre = box->center;
        size = box->size;
    }
    Object& root = scene().createObject("Lamps", &object());
    // Measured up from the bottom of the box: the sedan's box with 0.38 gives 0.75 - 0.45 + 0.342
    // = 0.642.
    const float y = centre.y - size.y * 0.5f + size.y * lampHeight;
    // Lamp centres sit 0.01 outside the body's faces, so the lenses are not buried in them; the
    // front is towards +z.
    const float front = centre.z + size.z * 0.5f + 0.01f;
    const float rear = centre.z - size.z * 0.5f - 0.01f;
    const float side = size.x * 0.5f;
    const glm::vec3 lens(0.36f, 0.13f, 0.05f), small(0.12f, 0.1f, 0.05f);
    // -1 is the left side, at negative x. With the sedan's half width of 0.9 the headlights lie at
    // 0.6 from the middle, the reverse lamps at 0.32 and the indicators at 0.84.
    for (float s : {-1.0f, 1.0f}) {
        bool left = s < 0.0f;
        auto indicator = left ? leftLevel : rightLevel;
        addLamp(root, left ? "HeadlightL" : "HeadlightR", {s * (side - 0.3f), y, front}, lens,
                white, headLevel);
        addLamp(root, left ? "TailL" : "TailR", {s * (side - 0.3f), y, rear}, lens, red, tailLevel);
        addLamp(root, left ? "ReverseL" : "ReverseR", {s * (side - 0.58f), y, rear}, small,
                reverseWhite, reverseLevel);
        addLamp(root, left ? "IndicatorFL" : "IndicatorFR", {s * (side - 0.06f), y, front}, small,
                amber, indicator);
        addLamp(root, left ? "IndicatorRL" : "IndicatorRR", {s * (side - 0.06f), y, rear}, small,
                amber, indicator);
    }
    // The beam on the road ahead, tipped a little down, and a red glow behind while braking.
    Object& beam = scene().createObject("HeadlightBeam", &root);
    beam.transform().setLocalPosition({0.0f, y, front + 0.1f});
    beam.transform().setLocalRotation(eulerDegrees({7.0f, 0.0f, 0.0f}));
    auto& spot = beam.add<Light>();
    spot.type = LightType::Spot;
    spot.color = glm::vec4(white, 1.0f);
    spot.range = headlightRange;
    spot.spotAngle = headlightAngle;
    beam_ = &spot;
    Object& glow = scene().createObject("BrakeGlow", &root);
    glow.transform().setLocalPosition({0.0f, y, rear - 0.4f});
    auto& point = glow.add<Light>();
    point.type = LightType::Point;
    point.color = glm::vec4(red, 1.0f);
    point.range = 5.0f;
    brakeGlow_ = &point;
    auto& click = root.add<AudioSource>();
    click.playOnAwake = false;
    click.spatialBlend = 0.0f;
    clicker_ = &click;
    // Paints the default states and gives both lights their first intensity, which is not set
    // above. It also sets applied_, so onLateFrame() has something to compare with.
    apply(LampStates{});
}

void CarLamps::apply(const LampStates& s) {
    for (Lamp& lamp : lamps_) {
        // The renderer or its material may be missing; that lamp is skipped and the others still
        // update.
        MeshRenderer* r = lamp.renderer.get();
        Material* m = r ? r->material(0) : nullptr;
        if (!m) continue;
        float level = lamp.level(s);
        // An unlit lens keeps a faint tint of its colour, so the lamps read as lamps by day.
        m->setColor(glm::vec4(glm::mix(lamp.color * 0.25f, lamp.color, level), 1.0f));
        // Emission runs from none at level 0 to 2.5 times the colour at level 1. At 0.5 it is 1.25
        // times, over a base colour at 0.625 of full.
        m->setColor(Material::emissionName, glm::vec4(lamp.color * (level * 2.5f), 1.0f));
    }
    if (Light* l = beam_.get()) l->intensity = s.headlights ? headlightIntensity : 0.0f;
    // A full tail level means braking and jumps to 1.2; below it the glow follows the level, so
    // 0.5 gives 0.3.
    if (Light* l = brakeGlow_.get()) l->intensity = s.tail >= 1.0f ? 1.2f : s.tail * 0.6f;
    shown_ = s;
    applied_ = true;
}

void CarLamps::onLateFrame() {
    Vehicle* v = vehicle_.get();
    if (!v) return;
    LampStates now = v->lampStates();
    // Equal states leave materials and lights untouched, so a new headlightIntensity shows only at
    // the next change of state.
    if (applied_ && now == shown_) return;
    // A relay clicks on each change of the blink, on and off alike.
    bool blinkChanged = now.left != shown_.left || now.right != shown_.right;
    // Switching the indicators off can darken a lit lamp as well; the Off check keeps that change
    // silent.
    if (applied_ && blinkChanged && v->indicator != Indicator::Off) {
        // Counted even with no clip or source, so clicks() follows the blink and not the sound.
        ++clicks_;
        if (AudioSource* c = clicker_.get(); c && clickClip) c->playOneShot(clickClip, clickVolume);
    }
    // Must come last: it overwrites shown_, which the blink comparison above still needs.
    apply(now);
}

} // namespace kerbside
