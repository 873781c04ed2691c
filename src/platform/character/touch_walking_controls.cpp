/*
 * Builds a movement stick, a look area and jump and run buttons on screen, and turns touches into
 * input values. onStart creates the controls, and onFrame finds them again by name to test the
 * touches against their rectangles. The stick and the look area each follow one finger by its id,
 * so both can be used at once. release drops the fingers and zeroes the values whenever the
 * controls are hidden or disabled.
 */
#include "platform/character/touch_walking_controls.h"

#include "platform/data/registry.h"
#include "platform/input/on_screen_controls.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/touch_control.h"
#include "platform/world/world.h"

#include <algorithm>

namespace kerbside {

namespace {

const glm::vec4 kPad{0.13f, 0.16f, 0.20f, 0.72f};
const glm::vec4 kLookPad{1.0f, 1.0f, 1.0f, 0.02f};

} // namespace

void TouchWalkingControls::describe(TypeBuilder<TouchWalkingControls>& t) {
    t.field("lookSpeed", &TouchWalkingControls::lookSpeed);
    t.field("returnSpeed", &TouchWalkingControls::returnSpeed);
}

// pad_ must be set before this is called without a parent, as the control then goes under it.
Object& TouchWalkingControls::makeControl(const std::string& name, glm::vec2 anchor,
                                          glm::vec2 offset, glm::vec2 size, glm::vec4 color,
                                          const std::string& label, float corner, Object* parent) {
    Object& o =
        makeTouchControl(parent ? *parent : *pad_, name, anchor, offset, size, color, corner);
    if (!label.empty()) labels_.add(addTouchLabel(o, label), label);
    controls_[name] = &o;
    return o;
}

void TouchWalkingControls::onStart() {
    pad_ = &makeTouchPad(object());
    // The look pad first, so the buttons draw over it.
    makeControl("LookPad", {0.75f, 0.55f}, {0, 0}, {900, 700}, kLookPad, "", 0);
    Object& base = makeControl("Stick", {0, 0}, {240, 240}, {360, 360}, kPad, "", 180);
    makeControl("Knob", {0.5f, 0.5f}, {0, 0}, {150, 150}, glm::vec4(0.9f, 0.9f, 0.95f, 0.85f), "",
                75, &base);
    makeControl("Jump", {1, 0}, {-180, 180}, {200, 200}, kPad, "JUMP", 100);
    makeControl("Run", {1, 0}, {-420, 150}, {200, 140}, kPad, "RUN", 22);
    drawn_ = onScreenControlsDrawn(world().platform().input, store());
    pad_->setActive(drawn_);
}

Rect TouchWalkingControls::rectOf(const char* name) const {
    auto it = controls_.find(name);
    return touchControlRect(it == controls_.end() ? nullptr : it->second.get(),
                            world().platform().input.screenSize());
}

void TouchWalkingControls::onFrame() {
    const Input& input = world().platform().input;
    const float dt = world().time().unscaledDeltaTime;
    bool drawn = onScreenControlsDrawn(input, store());
    if (drawn != drawn_) {
        // Without this, hiding the controls under a finger would leave the last values standing,
        // since the code below no longer updates them.
        if (!drawn) release();
        drawn_ = drawn;
        if (Object* p = pad_.get()) p->setActive(drawn);
    }
    if (!drawn_) return;
    if (world().platform().interfaceHidden) { // photo mode: fingers are the camera's
        release();
        return;
    }
    labels_.relabel(world().platform().notices);
    Rect stick = rectOf("Stick"), jump = rectOf("Jump"), run = rectOf("Run"),
         pad = rectOf("LookPad");
    // Rebuilt from this frame's touches, unlike stick_, which eases back after the finger lifts.
    look_ = glm::vec2(0.0f);
    jump_ = false;
    run_ = false;
    bool stickHeld = false, lookHeld = false;
    for (const Touch& t : input.touches()) {
        if (!touching(t)) continue;
        bool onButton = jump.contains(t.position) || run.contains(t.position);
        if (t.phase == TouchPhase::Began) {
            // A finger is claimed where it lands and may then slide outside the rectangle. An id
            // of -1 marks a free slot.
            if (stickTouch_ < 0 && stick.contains(t.position))
                stickTouch_ = t.id;
            else if (lookTouch_ < 0 && !onButton && pad.contains(t.position))
                lookTouch_ = t.id;
            if (jump.contains(t.position)) jump_ = true;
        }
        // Tested in later phases as well, so sliding onto the button runs, whereas a jump needs
        // the touch to begin there.
        if (run.contains(t.position)) run_ = true;
        if (t.id == stickTouch_) {
            stickHeld = true;
            // Half the width is full tilt: with a radius of 180, a finger 90 to the right gives
            // (0.5, 0).
            float radius = std::max(1.0f, stick.size().x * 0.5f);
            glm::vec2 v = (t.position - stick.center()) / radius;
            stick_ = glm::length(v) > 1.0f ? glm::normalize(v) : v;
        }
        if (t.id == lookTouch_) {
            lookHeld = true;
            look_ = t.delta * lookSpeed;
        }
    }
    if (!stickHeld) {
        stickTouch_ = -1;
        // dt is unscaled, so the stick also centres while game time stands still.
        float step = returnSpeed * dt;
        stick_ = glm::vec2(approach(stick_.x, 0.0f, step), approach(stick_.y, 0.0f, step));
    }
    if (!lookHeld) lookTouch_ = -1;
    // 105 is the base's half size less the knob's, 180 - 75, so at full tilt the knob's rim meets
    // the base's.
    if (auto it = controls_.find("Knob"); it != controls_.end() && it->second)
        it->second->get<RectTransform>()->offset = stick_ * 105.0f;
}

void TouchWalkingControls::onDisable() {
    release();
}

void TouchWalkingControls::release() {
    stickTouch_ = lookTouch_ = -1;
    stick_ = look_ = glm::vec2(0.0f);
    run_ = jump_ = false;
}

} // namespace kerbside
