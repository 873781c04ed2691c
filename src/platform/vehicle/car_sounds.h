#pragma once
// The sounds a car's tyres and body make: a squeal that rises with the wheels' slip, and a
// thump on each hit, louder the harder the hit (the contact's impulse). Both play through
// the platform mixer from an AudioSource this component adds to its car.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class AudioClip;
class AudioSource;
class Vehicle;
struct Collision;

class CarSounds : public Component {
public:
    AudioClip* squealClip = nullptr; // a loop
    AudioClip* thumpClip = nullptr;
    float squealFrom = 0.25f;      // slip (0..1) where the squeal starts
    float squealVolume = 0.7f;     // at full slip
    float thumpImpulse = 15000.0f; // N·s of a hit at full volume
    float quietestThump = 1500.0f; // N·s; softer touches make no sound

    // The volume the squeal plays at now, and the last hit's volume (for tests and tools).
    float squealLevel() const { return squealLevel_; }
    float lastThump() const { return lastThump_; }

    void onStart() override;
    void onFrame() override;
    void onCollisionEnter(const Collision& collision) override;

    static void describe(TypeBuilder<CarSounds>& t);

private:
    Ref<Vehicle> vehicle_;
    Ref<AudioSource> tyres_;
    float squealLevel_ = 0.0f;
    float lastThump_ = 0.0f;
};

} // namespace kerbside
