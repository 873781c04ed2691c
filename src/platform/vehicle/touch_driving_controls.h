#pragma once
// The vehicle package's on-screen driving controls, in the layout the player chose
// (Platform::touchLayout): 0 throttle, brake, left, right and handbrake buttons; 1 tilt to
// steer with throttle, brake and handbrake buttons; 2 a steering wheel to drag round with
// the pedals; 3 a joystick (sideways steers, up is throttle, down is brake) and a handbrake.
// Every layout has a RECOVER button, which presses the Recover action once per tap.
// The controls are ordinary interface objects made under this one's "Pad" child when it
// starts, so any backend draws them; the touches on them write the player's driving input.
// While nothing is touched the input is left to the keyboard and the pad. The pad is drawn
// only while on-screen controls are wanted (on_screen_controls.h); undrawn, it takes no
// touches and the tilt does not steer.
//
// The throttle is either the plain button (full throttle while held) or the gradual pedal
// (dragged up from its foot, 0 to full); the stored choice (throttle_choice.h) is applied
// each time the panel is enabled, and its two labels on the options panel show which one.

#include "platform/data/type_builder_fwd.h"
#include "platform/input/input.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/touch_control.h"

#include <glm/glm.hpp>

#include <map>
#include <string>

namespace kerbside {

class Image;
class Object;
class Text;

enum class TouchLayout { Buttons = 0, Tilt = 1, SteeringWheel = 2, Joystick = 3 };

class TouchDrivingControls : public Component {
public:
    int layout = -1;              // -1 takes the platform's layout
    float tiltForFullLock = 0.5f; // tilt (in g) that steers to full lock
    float wheelLock = 180.0f;     // degrees the wheel turns from centre to full lock
    float returnSpeed = 4.0f;     // a let-go wheel or stick centres at this rate per second

    // The throttle choice. The two controls default to the ones the panel makes; the labels
    // belong to the options panel and may be left unset.
    Ref<Object> gasButton;
    Ref<Object> gradualGasButton;
    Ref<Text> dipgazText;
    Ref<Text> kademeligazText;

    // Shows one throttle control and marks its label green (the other white).
    void showThrottleChoice(bool gradual);
    // The stored choice, shown.
    void applyStoredThrottleChoice();

    TouchLayout activeLayout() const { return layout_; }
    // What the controls ask for this frame.
    const DrivingInput& output() const { return out_; }
    // Whether any control is touched (or tilt steers) this frame.
    bool inUse() const { return inUse_; }
    // Whether the controls are drawn and take touches.
    bool drawn() const { return drawn_; }

    void onStart() override;
    void onEnable() override;
    void onFrame() override;
    void onDisable() override;

    static void describe(TypeBuilder<TouchDrivingControls>& t);

private:
    Object& makeControl(const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                        glm::vec4 color, const std::string& label, float corner,
                        Object* parent = nullptr);
    Rect rectOf(const char* name) const;
    bool held(const char* name) const;
    float gradualThrottle(const Input& input);
    void lightUp(const char* name, bool on);
    void release();
    void showPad(bool on);

    TouchLayout layout_ = TouchLayout::Buttons;
    std::map<std::string, Ref<Object>> controls_;
    std::map<std::string, glm::vec4> colors_;
    Ref<Canvas> canvas_;
    Ref<Object> pad_;
    TouchLabels labels_;
    bool drawn_ = false;
    DrivingInput out_;
    bool inUse_ = false;
    bool wroteLastFrame_ = false;
    // The touch dragging the wheel or stick (-1 none), and where it was.
    int grab_ = -1;
    int pedalGrab_ = -1; // the touch on the gradual pedal
    float grabAngle_ = 0.0f;
    float wheelAngle_ = 0.0f; // degrees, + to the right
    glm::vec2 stick_{0.0f};   // -1..1 each way
};

} // namespace kerbside
