#pragma once
// What the player is doing this frame: touches (the mouse is touch 0), named axes, keys,
// whether the pointer is over the interface, and the driving inputs. The backend fills it
// before each frame; scenario scripts set it by hand.

#include <glm/glm.hpp>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kerbside {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int id = 0;
    glm::vec2 position{0.0f}; // pixels, origin bottom left
    glm::vec2 delta{0.0f};    // movement since the last frame
    float duration = 0.0f;    // seconds since it began
    TouchPhase phase = TouchPhase::Began;
};

// The driving inputs, each -1..1 (steer) or 0..1; set by keyboard, gamepad, touch layouts
// and scripts, read by the car controller.
struct DrivingInput {
    float throttle = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    float handbrake = 0.0f;
    // Steer comes from keys or on-screen buttons (only -1, 0 or 1): the car eases the wheel
    // out and back itself. Otherwise it is a stick or wheel, followed as it is.
    bool steerDigital = false;
};

class Input {
public:
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    float axis(std::string_view name) const;
    bool key(std::string_view name) const { return held_.count(std::string(name)) > 0; }
    bool keyDown(std::string_view name) const { return down_.count(std::string(name)) > 0; }
    bool pointerOverInterface() const { return overInterface_; }
    glm::vec2 pointer() const { return pointer_; }
    // The screen the touches lie on, in pixels.
    glm::vec2 screenSize() const { return screenSize_; }
    // The device's tilt as an accelerometer reads it, in g: x is left (-1) to right (+1).
    // The desktop has none and stands the mouse's place across the window in for x.
    glm::vec3 acceleration() const { return acceleration_; }

    DrivingInput& driving() { return driving_; }
    const DrivingInput& driving() const { return driving_; }

    // --- for backends and scripts ---
    void setTouches(std::vector<Touch> t) { touches_ = std::move(t); }
    void setAxis(const std::string& name, float v) { axes_[name] = v; }
    void setKey(const std::string& name, bool held);
    void setPointerOverInterface(bool over) { overInterface_ = over; }
    void setPointer(glm::vec2 p) { pointer_ = p; }
    void setScreenSize(glm::vec2 s) { screenSize_ = s; }
    void setAcceleration(glm::vec3 a) { acceleration_ = a; }
    // Called at the end of each frame: key presses and axis deltas last one frame.
    void endFrame();

private:
    std::vector<Touch> touches_;
    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string> held_;
    std::set<std::string> down_;
    bool overInterface_ = false;
    glm::vec2 pointer_{0.0f};
    glm::vec2 screenSize_{1280.0f, 720.0f};
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f}; // lying flat
    DrivingInput driving_;
};

} // namespace kerbside
