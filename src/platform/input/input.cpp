/*
 * Keeps the input state that lasts from frame to frame and the part that lasts a single frame.
 * Beginning a frame advances the clock and turns pending motion and scripted contacts into axes
 * and touches; ending it drops presses, taps and axis movement, so readers must run between the
 * two.
 */
#include "platform/input/input.h"

#include <iterator>

namespace kerbside {

std::vector<Touch> advanceTouchContacts(std::map<int, TouchContact>& contacts, float dt) {
    std::vector<Touch> touches;
    for (auto it = contacts.begin(); it != contacts.end();) {
        TouchContact& c = it->second;
        Touch t;
        t.id = it->first;
        t.position = c.position;
        // A contact at x 10 moved to x 14 reports a delta of 4 and Moved; without further movement
        // the next call reports Stationary.
        t.delta = c.began ? glm::vec2(0.0f) : c.position - c.last;
        t.duration = c.duration;
        t.phase = c.began                        ? TouchPhase::Began
                  : c.ended                      ? TouchPhase::Ended
                  : (t.delta != glm::vec2(0.0f)) ? TouchPhase::Moved
                                                 : TouchPhase::Stationary;
        touches.push_back(t);
        c.last = c.position;
        c.began = false;
        // Added after the report, so a touch's duration excludes the current frame.
        c.duration += dt;
        it = c.ended ? contacts.erase(it) : std::next(it);
    }
    return touches;
}

float Input::axis(std::string_view name) const {
    // A held axis overrides the ordinary value and survives the end of the frame, until it is held
    // at zero.
    if (auto held = heldAxes_.find(name); held != heldAxes_.end()) return held->second;
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::setKey(const std::string& name, bool held) {
    // Only the change from up to down counts as a press, so repeated calls for a held key add
    // nothing. Releasing leaves the press recorded until the frame ends.
    if (held && !held_.count(name)) {
        down_.insert(name);
        pressedOrder_.push_back(name);
    }
    if (held)
        held_.insert(name);
    else
        held_.erase(name);
}

void Input::endFrame() {
    down_.clear();
    pressedActions_.clear();
    walking_.look = glm::vec2(0.0f); // a turn, like the pointer axes, lasts one frame
    pressedOrder_.clear();
    padPressed_.clear();
    for (const std::string& name : tapped_)
        held_.erase(name);
    tapped_.clear();
    // Pointer axes report movement, so they fall back to rest between events.
    for (auto& [name, value] : axes_)
        value = 0.0f;
}

void Input::holdAxis(const std::string& name, float v) {
    if (v == 0.0f)
        heldAxes_.erase(name);
    else
        heldAxes_[name] = v;
}

void Input::tapKey(const std::string& name) {
    setKey(name, true);
    tapped_.insert(name);
}

void Input::scriptContact(int index, ContactEvent event, glm::vec2 position) {
    auto it = contacts_.find(index);
    switch (event) {
    case ContactEvent::Down:
        // A second Down on the same index restarts that contact; Move and Up for an unknown index
        // are ignored.
        contacts_[index] = TouchContact{position, position};
        break;
    case ContactEvent::Move:
        if (it != contacts_.end()) it->second.position = position;
        break;
    case ContactEvent::Up:
        if (it != contacts_.end()) {
            it->second.position = position;
            // Only marked here; advanceTouchContacts erases the contact after reporting it.
            it->second.ended = true;
        }
        break;
    }
}

void Input::noteFingerTouch() {
    fingerSeen_ = true;
    lastFinger_ = clock_;
}

bool Input::touchScreenInUse() const {
    if (touchOnly_) return true;
    if (!fingerSeen_) return false;
    // Only hide while something else drives: a player resting a thumb keeps the controls.
    return clock_ - lastFinger_ < touchIdleSeconds || lastKeys_ < lastFinger_;
}

void Input::beginFrame(float dt) {
    clock_ += dt;
    if (pendingMotion_ != glm::vec2(0.0f)) {
        // The same scale the desktop gives mouse movement.
        axes_["Mouse X"] += pendingMotion_.x * 0.1f;
        axes_["Mouse Y"] += pendingMotion_.y * 0.1f;
        // Cleared so the motion is applied once: 20 units add 2.0 to the axis in this frame only.
        pendingMotion_ = glm::vec2(0.0f);
    }
    if (contacts_.empty()) {
        // The last scripted finger lifted in the frame before: it is gone now.
        if (scriptedTouches_) setTouches({});
        // From here on, frames without contacts leave the touch list alone.
        scriptedTouches_ = false;
        return;
    }
    scriptedTouches_ = true;
    std::vector<Touch> touches = advanceTouchContacts(contacts_, dt);
    setTouches(std::move(touches));
}

} // namespace kerbside
