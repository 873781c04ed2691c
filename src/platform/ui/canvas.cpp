/*
 * Fits the reference area inside the screen by taking the smaller of the two axis ratios.
 */
#include "platform/ui/canvas.h"

#include "platform/data/registry.h"

#include <algorithm>

namespace kerbside {

float Canvas::scaleFor(glm::vec2 screen) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    float sx = screen.x / referenceResolution.x;
    float sy = screen.y / referenceResolution.y;
    // A 1920x1080 reference on a 960x1080 screen gives 0.5 and 1, so 0.5.
    return std::min(sx, sy);
}

void Canvas::describe(TypeBuilder<Canvas>& t) {
    t.field("referenceResolution", &Canvas::referenceResolution);
    t.field("sortOrder", &Canvas::sortOrder);
}

} // namespace kerbside
