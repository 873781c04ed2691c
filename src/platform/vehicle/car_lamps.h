#pragma once
// The lamps of a car, drawn on its body and lit from its lamp states (Vehicle::lampStates):
// headlights that glow and throw a beam on the road ahead, tail lamps that glow with the
// headlights and brighten while braking, reverse lamps, and four indicators that blink with
// a click. The lamps are made as child objects ("Lamps") placed on the faces of the car's
// body box, so every template gets them from one component entry.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/vehicle/lamp_states.h"

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

class AudioClip;
class AudioSource;
class Light;
class MeshRenderer;
class Vehicle;

class CarLamps : public Component {
public:
    AudioClip* clickClip = nullptr; // the indicators' click, once per blink on and off
    float clickVolume = 0.6f;
    float headlightRange = 40.0f; // metres the beam reaches
    float headlightAngle = 70.0f; // full cone, degrees
    float headlightIntensity = 3.0f;
    float lampHeight = 0.38f; // share of the body box's height the lamps sit at

    // What the lamps show now (the last states applied).
    const LampStates& shown() const { return shown_; }
    int clicks() const { return clicks_; }

    void onStart() override;
    void onLateFrame() override;

    static void describe(TypeBuilder<CarLamps>& t);

private:
    struct Lamp {
        Ref<MeshRenderer> renderer;
        glm::vec3 color{1.0f};
        float (*level)(const LampStates&) = nullptr;
    };
    void build();
    void addLamp(Object& parent, const char* name, glm::vec3 at, glm::vec3 size, glm::vec3 color,
                 float (*level)(const LampStates&));
    void apply(const LampStates& s);

    Ref<Vehicle> vehicle_;
    std::vector<Lamp> lamps_;
    Ref<Light> beam_;
    Ref<Light> brakeGlow_;
    Ref<AudioSource> clicker_;
    LampStates shown_;
    bool applied_ = false;
    int clicks_ = 0;
};

} // namespace kerbside
