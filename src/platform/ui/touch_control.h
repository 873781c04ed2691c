#pragma once
// The on-screen controls the touch layouts (driving, walking) make in code: a rounded panel
// at an anchor, with an optional label, and where it lies on screen while it shows.

#include "platform/input/input.h"
#include "platform/scene/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kerbside {

class Object;
class Notices;

// A control under `parent`, its size and offset in reference pixels from `anchor`.
Object& makeTouchControl(Object& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size, glm::vec4 color, float corner);
// A full-screen holder for a layout's controls, shown and hidden as one.
Object& makeTouchPad(Object& parent);
// A bold label filling the control; its English text stays in `english` for relabel().
Text& addTouchLabel(Object& control, const std::string& label);
// The labels a layout made, shown in the player's language (the notices' translation).
struct TouchLabels {
    std::vector<std::pair<Ref<Text>, std::string>> labels;
    void add(Text& t, const std::string& english) { labels.emplace_back(&t, english); }
    void relabel(const Notices& notices);
};
// The control's rectangle on a screen of `screen` pixels; empty while it is hidden or gone.
Rect touchControlRect(const Object* control, glm::vec2 screen);

// A finger still on the glass.
inline bool touching(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

// `value` moved towards `target` by at most `step`.
inline float approach(float value, float target, float step) {
    return value < target ? std::min(target, value + step) : std::max(target, value - step);
}

} // namespace kerbside
