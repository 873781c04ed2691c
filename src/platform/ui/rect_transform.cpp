/*
 * Turns an element's anchors, pivot, offset and size into screen pixels by first resolving the
 * rectangles above it, up to the nearest canvas or the whole screen.
 */
#include "platform/ui/rect_transform.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"

namespace kerbside {

Rect RectTransform::screenRect(glm::vec2 screen) const {
    Rect parent{glm::vec2(0.0f), screen};
    float scale = 1.0f;
    for (Object* p = object().parent(); p; p = p->parent()) {
        if (auto* rt = p->get<RectTransform>()) {
            parent = rt->screenRect(screen);
            break;
        }
        if (auto* canvas = p->get<Canvas>()) {
            (void)canvas;
            break;
        }
    }
    // Starts at this object, not its parent, so an element on the canvas's own object is scaled
    // too; with no canvas above, the scale stays 1.
    for (Object* p = &object(); p; p = p->parent())
        if (auto* canvas = p->get<Canvas>()) {
            scale = canvas->scaleFor(screen);
            break;
        }
    glm::vec2 span = parent.size();
    glm::vec2 aMin = parent.min + span * anchorMin;
    glm::vec2 aMax = parent.min + span * anchorMax;
    // With both anchors at 0.5 the span is zero: on a screen 800 wide, size 100, scale 2 and pivot
    // 0.5 give 300 to 500.
    glm::vec2 full = (aMax - aMin) + size * scale;
    glm::vec2 anchorPoint = aMin + (aMax - aMin) * pivot;
    glm::vec2 origin = anchorPoint + offset * scale - full * pivot;
    return Rect{origin, origin + full};
}

void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin);
    t.field("anchorMax", &RectTransform::anchorMax);
    t.field("pivot", &RectTransform::pivot);
    t.field("offset", &RectTransform::offset);
    t.field("size", &RectTransform::size);
}

} // namespace kerbside
