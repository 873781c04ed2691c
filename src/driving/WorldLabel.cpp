/*
 * Late in each frame, projects a point above the target through the main camera and writes it to
 * the label's offset, or parks the label far away when there is nothing to project.
 */
#include "driving/WorldLabel.h"

#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/world.h"

#include <cmath>

namespace kerbside {

void WorldLabel::describe(TypeBuilder<WorldLabel>& t) {
    t.field("target", &WorldLabel::target);
    t.field("height", &WorldLabel::height);
}

void WorldLabel::onLateFrame() {
    auto* rect = object().get<RectTransform>();
    Object* car = target;
    Camera* camera = Camera::main(scene());
    Canvas* canvas = object().getInParent<Canvas>();
    const glm::vec2 screen = world().platform().input.screenSize();
    // Cleared first, so each path that does not place the label reports it as off the screen.
    onScreen_ = false;
    if (!rect) return;
    if (car && camera && canvas && screen.x > 0.0f && screen.y > 0.0f) {
        glm::vec3 p = camera->worldToScreen(
            car->transform().position() + glm::vec3(0.0f, height, 0.0f), screen);
        float scale = canvas->scaleFor(screen);
        if (p.z > camera->nearClipPlane && std::isfinite(p.x) && std::isfinite(p.y) &&
            scale > 0.0f) {
            // The projection is in pixels and the offset in canvas units: at scale 2, pixel 800
            // becomes offset 400.
            rect->offset = glm::vec2(p.x, p.y) / scale;
            // A point beyond the screen's edge keeps its real offset; only the flag turns false.
            onScreen_ = p.x >= 0.0f && p.y >= 0.0f && p.x <= screen.x && p.y <= screen.y;
            return;
        }
    }
    // Behind the camera (or nothing to follow): well off the screen.
    rect->offset = glm::vec2(-100000.0f);
}

} // namespace kerbside
