#pragma once
// What the player is doing this frame: touches (the mouse is touch 0), named axes, keys,
// whether the pointer is over the interface, and the driving inputs. The backend fills it
// before each frame; scenario scripts set it by hand.

#include "platform/input/bindings.h"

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

// The walking driver's inputs from keys, the pad and scripts; touch controls add their own.
struct WalkingInput {
    glm::vec2 move{0.0f}; // x right, y forward, each -1..1
    glm::vec2 look{0.0f}; // degrees to turn this frame: x to the right, y upwards
    bool run = false;
};

// A finger (or the mouse) as a backend or script follows it between frames.
struct TouchContact {
    glm::vec2 position{0.0f};
    glm::vec2 last{0.0f};
    float duration = 0.0f;
    bool began = true;
    bool ended = false;
};

// This frame's touches from the contacts followed so far, by id: phases and deltas since the
// last frame; contacts that ended are reported once more and then dropped.
std::vector<Touch> advanceTouchContacts(std::map<int, TouchContact>& contacts, float dt);

class Input {
public:
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // A held axis (a script's "axis" line) wins over what the device reports.
    float axis(std::string_view name) const;
    bool key(std::string_view name) const { return held_.count(std::string(name)) > 0; }
    bool keyDown(std::string_view name) const { return down_.count(std::string(name)) > 0; }
    // The keys pressed this frame, in the order they went down.
    const std::vector<std::string>& keysPressed() const { return pressedOrder_; }
    // The gamepad inputs pressed this frame, named as the bindings name them: a button ("a",
    // "back"), a trigger ("righttrigger"), a stick half ("-leftx").
    const std::vector<std::string>& padPressed() const { return padPressed_; }
    // While a controls panel waits for "press a key", presses go to it alone: the backend
    // neither drives nor acts on them.
    bool capturing() const { return capturing_; }
    bool pointerOverInterface() const { return overInterface_; }
    glm::vec2 pointer() const { return pointer_; }
    // Whether a mouse pointer was ever placed (a window always has one; headless only once
    // a script moves it).
    bool pointerKnown() const { return pointerKnown_; }
    // The screen the touches lie on, in pixels.
    glm::vec2 screenSize() const { return screenSize_; }
    // Whether the on-screen controls are wanted in "Auto": always on a device whose only
    // pointer is a touch screen; elsewhere from a finger on the screen in this run until keys
    // or a pad have driven and no finger has come for touchIdleSeconds.
    bool touchScreenInUse() const;
    bool touchScreenOnly() const { return touchOnly_; }
    static constexpr float touchIdleSeconds = 10.0f;
    // The device's tilt as an accelerometer reads it, in g: x is left (-1) to right (+1).
    // The desktop has none and stands the mouse's place across the window in for x.
    glm::vec3 acceleration() const { return acceleration_; }

    DrivingInput& driving() { return driving_; }
    const DrivingInput& driving() const { return driving_; }
    WalkingInput& walking() { return walking_; }
    const WalkingInput& walking() const { return walking_; }
    // Whether an action's key or button went down this frame (Enter/exit, Jump).
    bool actionPressed(Action a) const { return pressedActions_.count(a) > 0; }
    void pressAction(Action a) { pressedActions_.insert(a); }

    // --- for backends and scripts ---
    void setTouches(std::vector<Touch> t) { touches_ = std::move(t); }
    void setAxis(const std::string& name, float v) { axes_[name] = v; }
    void setKey(const std::string& name, bool held);
    void pressPad(const std::string& name) { padPressed_.push_back(name); }
    void setCapturing(bool on) { capturing_ = on; }
    void setPointerOverInterface(bool over) { overInterface_ = over; }
    void setPointer(glm::vec2 p) {
        pointer_ = p;
        pointerKnown_ = true;
    }
    void setScreenSize(glm::vec2 s) { screenSize_ = s; }
    void setAcceleration(glm::vec3 a) { acceleration_ = a; }
    void setTouchScreenOnly(bool on) { touchOnly_ = on; }
    // A finger (not the mouse) came down on the screen this frame.
    void noteFingerTouch();
    // Keys or a pad drove or walked this frame.
    void noteKeysOrPad() { lastKeys_ = clock_; }
    // Called at the end of each frame: key presses and axis deltas last one frame.
    void endFrame();

    // --- scripted input: held axes, tapped keys, mouse movement and touches ---
    // Holds `name` at `v` until held again; holding 0 gives the axis back to the device.
    void holdAxis(const std::string& name, float v);
    // Pressed now, let go at the end of the next frame.
    void tapKey(const std::string& name);
    // Mouse movement in pixels, reported on "Mouse X"/"Mouse Y" in the next frame.
    void addMouseMotion(glm::vec2 pixels) { pendingMotion_ += pixels; }
    // A button pressed: the movement before it is no part of the drag it starts.
    void dropMouseMotion() { pendingMotion_ = glm::vec2(0.0f); }
    enum class ContactEvent { Down, Move, Up };
    // A scripted finger: it begins, moves and ends with the frames that follow.
    void scriptContact(int index, ContactEvent event, glm::vec2 position);
    bool hasScriptedContact(int index) const {
        auto it = contacts_.find(index);
        return it != contacts_.end() && !it->second.ended;
    }
    // Called at the start of each frame with its real length: scripted contacts become this
    // frame's touches (their time counts from their down), pending motion becomes axes.
    void beginFrame(float dt);

private:
    std::vector<Touch> touches_;
    std::map<std::string, float, std::less<>> axes_;
    std::set<std::string> held_;
    std::set<std::string> down_;
    std::vector<std::string> pressedOrder_;
    std::vector<std::string> padPressed_;
    bool capturing_ = false;
    bool overInterface_ = false;
    glm::vec2 pointer_{0.0f};
    bool pointerKnown_ = false;
    std::map<std::string, float, std::less<>> heldAxes_;
    std::set<std::string> tapped_;
    glm::vec2 pendingMotion_{0.0f};
    std::map<int, TouchContact> contacts_;
    bool scriptedTouches_ = false;
    glm::vec2 screenSize_{1280.0f, 720.0f};
    glm::vec3 acceleration_{0.0f, 0.0f, -1.0f}; // lying flat
    DrivingInput driving_;
    WalkingInput walking_;
    bool touchOnly_ = false;
    bool fingerSeen_ = false;
    double clock_ = 0.0; // real seconds of frames so far
    double lastFinger_ = 0.0;
    double lastKeys_ = -1.0;
    std::set<Action> pressedActions_;
};

} // namespace kerbside
