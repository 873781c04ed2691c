/*
 * Builds touch controls as ordinary scene objects: a pad stretched over its parent, panels at an
 * anchor, and labels that fill them. A layout keeps its labels in TouchLabels to translate them
 * again, and asks touchControlRect() where a control lies now.
 */
#include "platform/ui/touch_control.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/notices.h"
#include "platform/ui/text.h"

namespace kerbside {

Object& makeTouchControl(Object& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size, glm::vec4 color, float corner) {
    Object& o = parent.scene().createObject(name, &parent);
    auto& rt = o.add<RectTransform>();
    // Equal anchors leave no span, so the size alone sets how large the control is.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.offset = offset;
    rt.size = size;
    auto& img = o.add<Image>();
    img.color = color;
    img.cornerRadius = corner;
    return o;
}

Text& addTouchLabel(Object& control, const std::string& label) {
    Object& l = control.scene().createObject("Label", &control);
    auto& lrt = l.add<RectTransform>();
    lrt.anchorMin = glm::vec2(0.0f);
    lrt.anchorMax = glm::vec2(1.0f);
    // Size is added to the anchors' span, so the default 100 by 30 would make the label overhang
    // its control.
    lrt.size = glm::vec2(0.0f);
    auto& text = l.add<Text>();
    text.text = label;
    text.fontSize = 30.0f;
    text.bold = true;
    return text;
}

void TouchLabels::relabel(const Notices& notices) {
    // Translates from the kept English, not from the text on show, so it can run again after a
    // language change; labels that are gone are skipped.
    for (auto& [ref, english] : labels)
        if (Text* t = ref.get()) t->text = notices.say(english);
}

Object& makeTouchPad(Object& parent) {
    Object& pad = parent.scene().createObject("Pad", &parent);
    auto& rt = pad.add<RectTransform>();
    rt.anchorMin = glm::vec2(0.0f);
    rt.anchorMax = glm::vec2(1.0f);
    rt.size = glm::vec2(0.0f);
    return pad;
}

Rect touchControlRect(const Object* control, glm::vec2 screen) {
    // A control counts as hidden when a parent is switched off too.
    if (!control || !control->activeInHierarchy()) return Rect{};
    auto* rt = control->get<RectTransform>();
    return rt ? rt->screenRect(screen) : Rect{};
}

} // namespace kerbside
