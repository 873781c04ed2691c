/*
 * Places a label over its target by projecting the target through the main camera, then settling
 * overlaps with the other labels under the same parent. project() is the shared step: it works out
 * a label's wanted place and size without changing anything, so one label can call it on its
 * siblings. onLateFrame() stores the authored sizes first, then projects, scales the text, lays
 * out the labels by distance and writes its own rect. Positions and sizes are in canvas units,
 * which are screen pixels divided by the canvas scale.
 */
#include "driving/WorldLabel.h"

#include "platform/data/registry.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kerbside {

void WorldLabel::describe(TypeBuilder<WorldLabel>& t) {
    t.field("target", &WorldLabel::target);
    t.field("height", &WorldLabel::height);
    t.field("fullSizeWithin", &WorldLabel::fullSizeWithin);
    t.field("smallest", &WorldLabel::smallest);
}

float WorldLabel::sizeAt(float distance) const {
    // The 0.1 floors keep a zero or negative setting or distance out of the division. With the
    // default 12 and 0.45, a target at 24 metres gives 0.5, and one at 40 metres gives 0.3, which
    // is raised to 0.45.
    const float within = std::max(fullSizeWithin, 0.1f);
    return std::clamp(within / std::max(distance, 0.1f), std::clamp(smallest, 0.05f, 1.0f), 1.0f);
}

bool WorldLabel::project(glm::vec2& centre, glm::vec2& size, float& distance, float& up) const {
    Object* car = target;
    Camera* camera = Camera::main(scene());
    const Canvas* canvas = object().getInParent<Canvas>();
    const auto* rect = object().get<RectTransform>();
    const glm::vec2 screen = world().platform().input.screenSize();
    if (!car || !camera || !canvas || !rect || screen.x <= 0.0f || screen.y <= 0.0f) return false;
    const glm::vec3 base = car->transform().position();
    const glm::vec3 p = camera->worldToScreen(base + glm::vec3(0.0f, height, 0.0f), screen);
    const glm::vec3 foot = camera->worldToScreen(base, screen);
    const float scale = canvas->scaleFor(screen);
    // Written as negated comparisons so that a NaN depth or scale is refused too.
    if (!(p.z > camera->nearClipPlane) || !std::isfinite(p.x) || !std::isfinite(p.y) ||
        !(scale > 0.0f))
        return false;
    distance = glm::distance(camera->transform().position(), base);
    centre = glm::vec2(p.x, p.y) / scale;
    // The rect holds the scaled size after a label's first late frame, so scaling that again would
    // shrink it every frame. Until then authoredSize_ is negative and the untouched rect is still
    // the authored size.
    size = (authoredSize_.x >= 0.0f ? authoredSize_ : rect->size) * sizeAt(distance);
    // Which way is up on the screen: from the car towards the point over it.
    up = std::isfinite(foot.y) && foot.y > p.y ? -1.0f : 1.0f;
    return true;
}

void WorldLabel::onLateFrame() {
    auto* rect = object().get<RectTransform>();
    onScreen_ = false;
    if (!rect) return;
    // Must come before the first write to rect->size below.
    if (authoredSize_.x < 0.0f) authoredSize_ = rect->size;
    glm::vec2 centre, size;
    float distance = 0.0f, up = 1.0f;
    if (!project(centre, size, distance, up)) {
        // Behind the camera (or nothing to follow): well off the screen.
        rect->offset = glm::vec2(-100000.0f);
        return;
    }
    if (auto* text = object().get<Text>()) {
        if (authoredFont_ < 0.0f) authoredFont_ = text->fontSize;
        text->fontSize = authoredFont_ * sizeAt(distance);
    }

    // Every label of the canvas, nearest first; each is lifted clear of the nearer ones
    // already placed. Only this label's own place is kept.
    struct Placed {
        const WorldLabel* label;
        glm::vec2 centre, size;
        float distance;
    };
    std::vector<Placed> all;
    if (Object* parent = object().parent())
        for (Object* sibling : parent->children())
            if (const auto* other = sibling->get<WorldLabel>();
                other && sibling->activeInHierarchy()) {
                // Siblings are projected afresh instead of read from their rects, which may
                // already have been lifted this frame.
                Placed p{other, {}, {}, 0.0f};
                float otherUp = 1.0f;
                if (other == this)
                    p = {this, centre, size, distance};
                else if (!other->project(p.centre, p.size, p.distance, otherUp))
                    continue;
                all.push_back(p);
            }
    // Stable, so labels at equal distance keep their child order and do not swap places from frame
    // to frame.
    std::stable_sort(all.begin(), all.end(),
                     [](const Placed& a, const Placed& b) { return a.distance < b.distance; });
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            const glm::vec2 gap = glm::abs(all[i].centre - all[j].centre);
            // Two centres closer than half the summed sizes on both axes overlap. Heights of 40
            // and 30 give a reach of 35, so the farther label's centre ends 37 units from the
            // nearer one's.
            const glm::vec2 reach = 0.5f * (all[i].size + all[j].size);
            if (gap.x < reach.x && gap.y < reach.y)
                all[i].centre.y = all[j].centre.y + up * (reach.y + 2.0f);
        }
        if (all[i].label == this) centre = all[i].centre;
    }
    rect->offset = centre;
    rect->size = size;
    const glm::vec2 screen = world().platform().input.screenSize();
    const Canvas* canvas = object().getInParent<Canvas>();
    const float scale = canvas ? canvas->scaleFor(screen) : 1.0f;
    // Back from canvas units to pixels, to compare with the screen size.
    const glm::vec2 px = centre * scale;
    onScreen_ = px.x >= 0.0f && px.y >= 0.0f && px.x <= screen.x && px.y <= screen.y;
}

} // namespace kerbside
