/*
 * Builds touch controls from ordinary scene objects, so they are laid out like any other interface
 * element. A control is an object with a rectangle and an image, and its label is a child that
 * follows its size.
 */
#include "platform/ui/touch_control.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace kerbside {

Object& makeTouchControl(Object& parent, const std::string& name, glm::vec2 anchor,
                         glm::vec2 offset, glm::vec2 size, glm::vec4 color, float corner) {
    Object& o = parent.scene().createObject(name, &parent);
    auto& rt = o.add<RectTransform>();
    // Equal anchors span nothing, so size alone sets the extent.
    rt.anchorMin = rt.anchorMax = anchor;
    rt.offset = offset;
    rt.size = size;
    auto& img = o.add<Image>();
    img.color = color;
    img.cornerRadius = corner;
    return o;
}

void addTouchLabel(Object& control, const std::string& label) {
    Object& l = control.scene().createObject("Label", &control);
    auto& lrt = l.add<RectTransform>();
    // Anchors at opposite corners with zero size make the label exactly as large as the control.
    lrt.anchorMin = glm::vec2(0.0f);
    lrt.anchorMax = glm::vec2(1.0f);
    lrt.size = glm::vec2(0.0f);
    auto& text = l.add<Text>();
    text.text = label;
    text.fontSize = 30.0f;
    text.bold = true;
}

Rect touchControlRect(const Object* control, glm::vec2 screen) {
    // A hidden control yields the default rectangle of zero size.
    if (!control || !control->activeInHierarchy()) return Rect{};
    auto* rt = control->get<RectTransform>();
    return rt ? rt->screenRect(screen) : Rect{};
}

} // namespace kerbside
