/*
 * Tells whether a screen point lands on an image that blocks taps, testing the scene's images
 * until the first hit. Draw order plays no part, because the answer is only yes or no.
 */
#include "platform/ui/interface_hit.h"

#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world/world.h"

namespace kerbside {

bool interfaceAt(const Scene& scene, glm::vec2 point, glm::vec2 screen) {
    if (scene.world().platform().interfaceHidden) return false; // photo mode: nothing to hit
    for (Image* image : scene.findAll<Image>()) {
        // A fully transparent image lets the point through even when raycastTarget is set.
        if (!image->enabled() || !image->raycastTarget || image->color.a <= 0.0f) continue;
        const RectTransform* rect = image->object().get<RectTransform>();
        if (!rect || !image->object().getInParent<Canvas>()) continue;
        if (rect->screenRect(screen).contains(point)) return true;
    }
    return false;
}

} // namespace kerbside
