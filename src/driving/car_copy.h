#pragma once
// A look-alike of a car that only draws: every mesh the car shows now (body, tuning parts,
// wheels, lamps, driver) copied with materials of its own, and nothing else, so it has no
// body, collider, sound or driving of its own and touches no trigger. A recorded pose puts it
// and its wheels where the car was; its lamps light from the recorded lamp bits. The ghost
// (see-through, washed pale blue) and the replay (solid) are both one of these.

#include "driving/run_recording.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>
#include <vector>

namespace kerbside {

class MeshRenderer;
class Object;
class Scene;
class Vehicle;

class CarCopy {
public:
    // Copies what `car` shows into a new root object `name`; `opacity` below 1 makes every
    // surface see-through (and casts no shadow).
    static CarCopy make(Scene& scene, const Object& car, const std::string& name, float opacity);

    // The car's pose as a recording keeps it.
    static CarPose poseOf(const Vehicle& car);

    Object* root() const { return root_.get(); }
    void show(const CarPose& pose);
    void setVisible(bool visible);
    void destroy();

private:
    struct WheelCopy {
        Ref<Object> object;
        glm::quat camber{1.0f, 0.0f, 0.0f, 0.0f};   // the car's camber on this wheel
        glm::quat authored{1.0f, 0.0f, 0.0f, 0.0f}; // the wheel's own turn as authored
        bool steers = false;
    };
    struct Lamp {
        Ref<MeshRenderer> renderer;
        glm::vec3 color{1.0f};
        std::uint8_t bits = 0; // lit while any of these lamp bits is set
        bool tail = false;     // glows dimly with the headlights
    };
    Ref<Object> root_;
    std::array<WheelCopy, CarPose::maxWheels> wheels_{};
    std::vector<Lamp> lamps_;
    float opacity_ = 1.0f;
    std::uint8_t shownLamps_ = 0xFF;
};

} // namespace kerbside
