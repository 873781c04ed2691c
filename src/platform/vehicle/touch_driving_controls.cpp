/*
 * Builds the on-screen driving controls at start, then turns touches on them into a DrivingInput
 * each frame. onStart makes the pedals and the steering of the chosen layout and files them by
 * name in controls_, where the later hit tests and highlights look them up. The wheel or stick and
 * the gradual pedal each follow one finger by its touch id, kept between frames in grab_ and
 * pedalGrab_. Hiding the pad or disabling the component goes through release, which drops those
 * grabs and centres the steering.
 */
#include "platform/vehicle/touch_driving_controls.h"

#include "platform/data/registry.h"
#include "platform/input/on_screen_controls.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_control.h"
#include "platform/vehicle/throttle_choice.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {

constexpr float kPi = 3.14159265f;
const glm::vec4 kPedal{0.13f, 0.16f, 0.20f, 0.72f};
const glm::vec4 kThrottle{0.18f, 0.49f, 0.20f, 0.80f};
const glm::vec4 kBrake{0.72f, 0.20f, 0.17f, 0.80f};
const glm::vec4 kChosen{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kNotChosen{1.0f, 1.0f, 1.0f, 1.0f};
// Shared by both throttle pedals and the level inside the gradual one, so a throttle of 0.5 draws
// the level 125 high.
constexpr float kPedalHeight = 250.0f;

} // namespace

void TouchDrivingControls::describe(TypeBuilder<TouchDrivingControls>& t) {
    t.field("layout", &TouchDrivingControls::layout);
    t.field("tiltForFullLock", &TouchDrivingControls::tiltForFullLock);
    t.field("wheelLock", &TouchDrivingControls::wheelLock);
    t.field("returnSpeed", &TouchDrivingControls::returnSpeed);
    t.field("gasButton", &TouchDrivingControls::gasButton);
    t.field("gradualGasButton", &TouchDrivingControls::gradualGasButton);
    t.field("dipgazText", &TouchDrivingControls::dipgazText);
    t.field("kademeligazText", &TouchDrivingControls::kademeligazText);
}

// Uses the pad when no parent is given, so pad_ must exist first. The name is the key for both the
// object and its resting colour, so reusing one would replace the earlier entry.
Object& TouchDrivingControls::makeControl(const std::string& name, glm::vec2 anchor,
                                          glm::vec2 offset, glm::vec2 size, glm::vec4 color,
                                          const std::string& label, float corner, Object* parent) {
    Object& o =
        makeTouchControl(parent ? *parent : *pad_, name, anchor, offset, size, color, corner);
    if (!label.empty()) labels_.add(addTouchLabel(o, label), label);
    controls_[name] = &o;
    colors_[name] = color;
    return o;
}

void TouchDrivingControls::onStart() {
    // A layout of 0 or more on the component wins over the platform's; a negative one defers to
    // it. The range is checked before the cast to TouchLayout.
    int chosen = layout >= 0 ? layout : world().platform().touchLayout;
    if (chosen < 0 || chosen > 3) {
        logging::warning(object().path() + ": touch layout " + std::to_string(chosen) +
                         " is not one of 0..3; the buttons are shown");
        chosen = 0;
    }
    layout_ = static_cast<TouchLayout>(chosen);
    // Takes the nearest Canvas, starting with this object itself and going up.
    for (Object* o = &object(); o && !canvas_; o = o->parent())
        canvas_ = o->get<Canvas>();
    if (!canvas_)
        logging::warning(object().path() + ": TouchDrivingControls is not under a Canvas");
    pad_ = &makeTouchPad(object());

    const glm::vec2 left(0.0f, 0.0f), right(1.0f, 0.0f);
    // Pedals at the bottom right, left of the dashboard in the corner; the handbrake above
    // them.
    Object& gas =
        makeControl("Throttle", right, {-570, 215}, {180, kPedalHeight}, kThrottle, "GAS", 22);
    // The gradual pedal in the same place: its green level rises with the throttle.
    Object& pedal =
        makeControl("GradualThrottle", right, {-570, 215}, {180, kPedalHeight}, kPedal, "", 22);
    Object& level =
        makeControl("GradualLevel", {0.5f, 0.0f}, {0, 0}, {180, 0}, kThrottle, "", 22, &pedal);
    // Pivoted at its bottom centre with no height yet, so raising size.y in onFrame fills the
    // pedal from its foot upwards.
    level.get<RectTransform>()->pivot = glm::vec2(0.5f, 0.0f);
    labels_.add(addTouchLabel(pedal, "GAS"), "GAS");
    // A button already assigned is kept; the one made here only fills an empty reference.
    if (!gasButton.assigned()) gasButton = &gas;
    if (!gradualGasButton.assigned()) gradualGasButton = &pedal;
    makeControl("Brake", right, {-770, 185}, {180, 190}, kBrake, "BRAKE", 22);
    makeControl("Handbrake", right, {-670, 410}, {380, 90}, kPedal, "HANDBRAKE", 18);
    // Puts the car back on the road: above the steering, out of the thumbs' way.
    makeControl("Recover", left, {240, 520}, {300, 84}, kPedal, "RECOVER", 18);
    switch (layout_) {
    case TouchLayout::Buttons:
        makeControl("Left", left, {130, 160}, {190, 190}, kPedal, "<", 22);
        makeControl("Right", left, {350, 160}, {190, 190}, kPedal, ">", 22);
        break;
    case TouchLayout::Tilt:
        break;
    case TouchLayout::SteeringWheel: {
        Object& wheel = makeControl("Wheel", left, {240, 240}, {380, 380}, kPedal, "", 190);
        makeControl("Hub", {0.5f, 0.5f}, {0, 0}, {120, 120}, glm::vec4(0.55f, 0.6f, 0.66f, 0.8f),
                    "", 60, &wheel);
        makeControl("Mark", {0.5f, 0.5f}, {0, 150}, {56, 56}, kThrottle, "", 28, &wheel);
        break;
    }
    case TouchLayout::Joystick: {
        Object& base = makeControl("Stick", left, {240, 240}, {360, 360}, kPedal, "", 180);
        makeControl("Knob", {0.5f, 0.5f}, {0, 0}, {150, 150}, glm::vec4(0.9f, 0.9f, 0.95f, 0.85f),
                    "", 75, &base);
        // The stick does the pedals' work.
        controls_["Throttle"]->setActive(false);
        controls_["GradualThrottle"]->setActive(false);
        controls_["Brake"]->setActive(false);
        break;
    }
    }
    // Needs the button references and layout_ set above, as both decide which throttle control
    // shows.
    applyStoredThrottleChoice();
    showPad(onScreenControlsDrawn(world().platform().input, store()));
}

// Called every frame, but releases only on the change from drawn to hidden, so the car is not left
// with the last held input.
void TouchDrivingControls::showPad(bool on) {
    if (!on && drawn_) release();
    drawn_ = on;
    if (Object* p = pad_.get()) p->setActive(on);
}

void TouchDrivingControls::onEnable() {
    // Before the first start the controls are not made yet; onStart applies it then.
    if (!controls_.empty()) applyStoredThrottleChoice();
}

// A missing key reads as 0, the plain button.
void TouchDrivingControls::applyStoredThrottleChoice() {
    showThrottleChoice(store().getInt(gradualThrottleKey, 0) != 0);
}

void TouchDrivingControls::showThrottleChoice(bool gradual) {
    if (Text* t = dipgazText.get()) t->color = gradual ? kNotChosen : kChosen;
    if (Text* t = kademeligazText.get()) t->color = gradual ? kChosen : kNotChosen;
    // The joystick does the pedals' work: neither throttle control shows with it.
    bool pedals = layout_ != TouchLayout::Joystick;
    if (Object* o = gasButton.get()) o->setActive(pedals && !gradual);
    if (Object* o = gradualGasButton.get()) o->setActive(pedals && gradual);
}

// Follows one finger from its landing on the pedal until it lifts, even when it slides off the
// side. With the pedal's foot at y 90 and a height of 250, a finger at y 215 gives 125 / 250 =
// 0.5.
float TouchDrivingControls::gradualThrottle(const Input& input) {
    Rect r = rectOf("GradualThrottle");
    const Touch* grab = nullptr;
    for (const Touch& t : input.touches()) {
        if (t.id == pedalGrab_ && touching(t)) grab = &t;
        // Once a finger has the pedal, pedalGrab_ is no longer negative and later touches cannot
        // take it over.
        if (pedalGrab_ < 0 && t.phase == TouchPhase::Began && r.contains(t.position)) {
            pedalGrab_ = t.id;
            grab = &t;
        }
    }
    // A pedal without height also drops the grab, which keeps the division below from dividing by
    // zero.
    if (!grab || r.size().y <= 0.0f) {
        pedalGrab_ = -1;
        return 0.0f;
    }
    // Screen y grows upwards: the pedal's foot is no throttle, its top is full throttle, and
    // a finger dragged past either end holds that end.
    return std::clamp((grab->position.y - r.min.y) / r.size().y, 0.0f, 1.0f);
}

Rect TouchDrivingControls::rectOf(const char* name) const {
    auto it = controls_.find(name);
    return touchControlRect(it == controls_.end() ? nullptr : it->second.get(),
                            world().platform().input.screenSize());
}

// Looks at all current touches rather than a grabbed one, so a finger can slide onto a button to
// press it and off again to let go, and several buttons can be held at once.
bool TouchDrivingControls::held(const char* name) const {
    Rect r = rectOf(name);
    if (r.size().x <= 0.0f) return false;
    for (const Touch& t : world().platform().input.touches())
        if (touching(t) && r.contains(t.position)) return true;
    return false;
}

// Works from the stored resting colour, not the current one, so repeated calls do not brighten it
// further. For the brake, red 0.72 * 1.6 + 0.1 passes 1 and is capped, while green 0.20 becomes
// 0.42.
void TouchDrivingControls::lightUp(const char* name, bool on) {
    auto it = controls_.find(name);
    if (it == controls_.end() || !it->second) return;
    if (auto* img = it->second->get<Image>()) {
        glm::vec4 base = colors_[name];
        img->color =
            on ? glm::vec4(glm::min(glm::vec3(base) * 1.6f + 0.1f, glm::vec3(1.0f)), 0.95f) : base;
    }
}

void TouchDrivingControls::onFrame() {
    Input& input = world().platform().input;
    // Unscaled time lets the wheel and stick return at the same rate when game time is slowed.
    const float dt = world().time().unscaledDeltaTime;
    // Starts from neutral each frame, so a control that is let go needs no reset of its own.
    out_ = DrivingInput{};
    inUse_ = false;
    showPad(onScreenControlsDrawn(input, store()));
    // Hidden with the interface (photo mode): fingers are the camera's, not the car's.
    if (!drawn_ || world().platform().interfaceHidden) return;
    labels_.relabel(world().platform().notices);

    bool gas = held("Throttle"), brake = held("Brake"), hand = held("Handbrake");
    float gradual = gradualThrottle(input);
    // The plain button gives full throttle; otherwise the gradual value counts, which is 0 while
    // no finger has that pedal.
    out_.throttle = gas ? 1.0f : gradual;
    out_.brake = brake ? 1.0f : 0.0f;
    out_.handbrake = hand ? 1.0f : 0.0f;
    // A finger resting at the foot of the gradual pedal counts as use although its throttle is 0.
    inUse_ = gas || brake || hand || pedalGrab_ >= 0;
    if (auto it = controls_.find("GradualLevel"); it != controls_.end())
        it->second->get<RectTransform>()->size.y = gradual * kPedalHeight;
    lightUp("Throttle", gas);
    lightUp("Brake", brake);
    lightUp("Handbrake", hand);
    // A tap, not a hold: the recovery acts once per touch.
    const Rect recover = rectOf("Recover");
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began && recover.contains(t.position))
            input.pressAction(Action::Recover);
    lightUp("Recover", held("Recover"));

    // The touch that holds the wheel or stick, if it still does.
    const Touch* grab = nullptr;
    for (const Touch& t : input.touches())
        if (t.id == grab_ && touching(t)) grab = &t;
    // Freed before the layout code runs, so a new touch can take the wheel or stick in this same
    // frame.
    if (!grab) grab_ = -1;

    switch (layout_) {
    case TouchLayout::Buttons: {
        bool l = held("Left"), r = held("Right");
        // Left and right held together cancel out to 0.
        float target = (r ? 1.0f : 0.0f) - (l ? 1.0f : 0.0f);
        // Like keys: the car eases the wheel out and back itself.
        out_.steer = target;
        out_.steerDigital = true;
        inUse_ = inUse_ || l || r;
        lightUp("Left", l);
        lightUp("Right", r);
        break;
    }
    case TouchLayout::Tilt: {
        // The floor of 0.05 prevents a division by zero. With a full-lock tilt of 0.5, an
        // acceleration of 0.25 along x steers 0.5.
        float lock = std::max(0.05f, tiltForFullLock);
        out_.steer = std::clamp(input.acceleration().x / lock, -1.0f, 1.0f);
        inUse_ = true; // the tilt always steers
        break;
    }
    case TouchLayout::SteeringWheel: {
        Rect r = rectOf("Wheel");
        glm::vec2 c = r.center();
        // Only a touch that begins on the wheel takes it. Its starting angle becomes the
        // reference, so the wheel does not jump to the finger.
        if (grab_ < 0)
            for (const Touch& t : input.touches())
                if (t.phase == TouchPhase::Began && r.contains(t.position)) {
                    grab_ = t.id;
                    grabAngle_ = std::atan2(t.position.y - c.y, t.position.x - c.x);
                }
        if (grab_ >= 0) {
            for (const Touch& t : input.touches())
                if (t.id == grab_) {
                    float a = std::atan2(t.position.y - c.y, t.position.x - c.x);
                    float d = a - grabAngle_;
                    // atan2 jumps between pi and -pi at the wheel's left side. A finger going from
                    // 179 to -179 degrees gives d = -358, which is corrected to the 2 degrees it
                    // really moved.
                    if (d > kPi) d -= 2.0f * kPi;
                    if (d < -kPi) d += 2.0f * kPi;
                    // Measuring from the last position adds the turn up in small steps, so the
                    // wheel can pass half a turn where wheelLock allows it.
                    grabAngle_ = a;
                    // Screen angles grow anticlockwise; turning clockwise steers right.
                    wheelAngle_ = std::clamp(wheelAngle_ - d * 180.0f / kPi, -wheelLock, wheelLock);
                }
            inUse_ = true;
        } else {
            // The step is a share of the lock: with returnSpeed 2 and dt 0.1 it is a fifth of
            // wheelLock, whatever that is.
            wheelAngle_ = approach(wheelAngle_, 0.0f, returnSpeed * wheelLock * dt);
            // Stays in use until the wheel is back at exactly 0, so the car follows it on the way.
            inUse_ = inUse_ || wheelAngle_ != 0.0f;
        }
        out_.steer = wheelLock > 0.0f ? wheelAngle_ / wheelLock : 0.0f;
        if (auto it = controls_.find("Mark"); it != controls_.end() && it->second) {
            // At rest the mark sits at 90 degrees, the top; a wheel angle of 90 brings it to 0
            // degrees, the right side.
            float a = glm::radians(90.0f - wheelAngle_);
            it->second->get<RectTransform>()->offset = glm::vec2(std::cos(a), std::sin(a)) * 150.0f;
        }
        lightUp("Wheel", grab_ >= 0);
        break;
    }
    case TouchLayout::Joystick: {
        Rect r = rectOf("Stick");
        glm::vec2 c = r.center();
        float radius = std::max(1.0f, r.size().x * 0.5f);
        if (grab_ < 0)
            for (const Touch& t : input.touches())
                if (t.phase == TouchPhase::Began && r.contains(t.position)) grab_ = t.id;
        if (grab_ >= 0) {
            for (const Touch& t : input.touches())
                if (t.id == grab_) {
                    // Scaled so the rim is length 1. A finger beyond it keeps its direction only:
                    // (3, 4) becomes (0.6, 0.8).
                    glm::vec2 v = (t.position - c) / radius;
                    stick_ = glm::length(v) > 1.0f ? glm::normalize(v) : v;
                }
            inUse_ = true;
        } else {
            float step = returnSpeed * dt;
            stick_ = glm::vec2(approach(stick_.x, 0.0f, step), approach(stick_.y, 0.0f, step));
            inUse_ = inUse_ || stick_ != glm::vec2(0.0f);
        }
        out_.steer = stick_.x;
        // Up is throttle and down is brake, so the stick alone never gives both.
        out_.throttle = std::max(out_.throttle, std::max(0.0f, stick_.y));
        out_.brake = std::max(out_.brake, std::max(0.0f, -stick_.y));
        // 105 is the base's radius of 180 less the knob's 75, so a fully pushed knob just touches
        // the rim from inside.
        if (auto it = controls_.find("Knob"); it != controls_.end() && it->second)
            it->second->get<RectTransform>()->offset = stick_ * 105.0f;
        lightUp("Stick", grab_ >= 0);
        break;
    }
    }

    // Write while in use, and once more to let go, so the keyboard keeps the car otherwise.
    if (inUse_ || wroteLastFrame_) input.driving() = out_;
    // Set after the write, so the first idle frame still writes its neutral values once.
    wroteLastFrame_ = inUse_;
}

// Writes neutral input only if the last frame wrote some, so what another device put there is not
// wiped.
void TouchDrivingControls::release() {
    if (wroteLastFrame_) world().platform().input.driving() = DrivingInput{};
    wroteLastFrame_ = false;
    grab_ = -1;
    pedalGrab_ = -1;
    wheelAngle_ = 0.0f;
    stick_ = glm::vec2(0.0f);
}

// No frame runs while disabled, so the input has to be let go here.
void TouchDrivingControls::onDisable() {
    release();
}

} // namespace kerbside
