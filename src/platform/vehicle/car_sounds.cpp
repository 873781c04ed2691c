/*
 * Turns wheel slip and collision impulses into tyre and body sounds. Starting up finds the Vehicle
 * and creates a child object with a looping, silent AudioSource; each frame then sets that
 * source's volume and pitch from the slip, and collisions play one-shots through the same source.
 */
#include "platform/vehicle/car_sounds.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/wheel.h"

#include <algorithm>

namespace kerbside {

void CarSounds::describe(TypeBuilder<CarSounds>& t) {
    t.field("squealClip", &CarSounds::squealClip);
    t.field("thumpClip", &CarSounds::thumpClip);
    t.field("squealFrom", &CarSounds::squealFrom);
    t.field("squealVolume", &CarSounds::squealVolume);
    t.field("thumpImpulse", &CarSounds::thumpImpulse);
    t.field("quietestThump", &CarSounds::quietestThump);
}

void CarSounds::onStart() {
    vehicle_ = object().get<Vehicle>();
    if (!vehicle_)
        logging::warning(object().path() + ": CarSounds has no Vehicle on its object; no tyres");
    Object& holder = scene().createObject("TyreSounds", &object());
    auto& source = holder.add<AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    // The clip is handed over here and not in onFrame, so a squealClip set later does not reach
    // the source.
    source.clip = squealClip;
    source.volume = 0.0f;
    tyres_ = &source;
}

void CarSounds::onFrame() {
    Vehicle* v = vehicle_.get();
    AudioSource* source = tyres_.get();
    if (!v || !source) return;
    // The most sliding tyre sets the squeal; a car barely moving makes none.
    float slip = 0.0f;
    for (Wheel* w : object().getAllInChildren<Wheel>())
        slip = std::max(slip, w->slip());
    // The floor keeps the division finite when squealFrom is 1 or more. With the defaults, slip
    // 0.625 gives share 0.5, volume 0.35 and pitch 1.025.
    float span = std::max(1.0f - squealFrom, 0.01f);
    float share = std::clamp((slip - squealFrom) / span, 0.0f, 1.0f);
    if (v->speedKmh() < 5.0f) share = 0.0f;
    squealLevel_ = share * std::clamp(squealVolume, 0.0f, 1.0f);
    source->volume = squealLevel_;
    source->pitch = 0.9f + 0.25f * share;
    // The isPlaying test keeps the loop from being started again every frame.
    if (squealLevel_ > 0.01f && !source->isPlaying() && squealClip) source->play();
    if (squealLevel_ <= 0.01f && source->isPlaying()) source->stop();
}

void CarSounds::onCollisionEnter(const Collision& collision) {
    // The impulse of a hit on something that does not move is about the car's mass times
    // the speed it lost; a lighter body that gives way takes less.
    const RigidBody* own = object().get<RigidBody>();
    float mass = own ? own->mass : 1000.0f;
    // Two movable bodies count with their reduced mass: 1000 kg against 250 kg gives 200 kg, so 10
    // m/s makes 2000 N·s and a thump of about 0.13.
    if (collision.other)
        if (const RigidBody* theirs = collision.other->get<RigidBody>();
            theirs && !theirs->isKinematic && theirs->mass > 0.0f)
            mass = mass * theirs->mass / (mass + theirs->mass);
    float impulse = mass * std::max(collision.relativeSpeed, 0.0f);
    // A thumpImpulse of zero or less turns thumps off and never reaches the division; lastThump_
    // then keeps its earlier value.
    if (impulse < quietestThump || thumpImpulse <= 0.0f) return;
    lastThump_ = std::clamp(impulse / thumpImpulse, 0.1f, 1.0f);
    if (AudioSource* source = tyres_.get(); source && thumpClip)
        source->playOneShot(thumpClip, lastThump_);
}

} // namespace kerbside
