#pragma once
// An interface label that hangs over an object in the world: each frame it is placed where
// the main camera sees the point `height` metres above the target. Behind the camera it is
// moved off the screen rather than switched off, so its text stays what the scene shows (and
// what a dump of the interface lists) wherever the camera looks. The label's object sits
// directly on a canvas, anchored at the bottom-left corner.
//
// Its text shrinks with the target's distance (full size up to `fullSizeWithin` metres, never
// below `smallest` of it), and where two labels of the same canvas would overlap, the one
// over the farther target is moved up clear of the nearer one, so they never run together.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

namespace kerbside {

class Object;

class WorldLabel : public Component {
public:
    Ref<Object> target;
    float height = 2.2f;          // metres above the target's origin
    float fullSizeWithin = 12.0f; // metres
    float smallest = 0.45f;       // share of the authored size, far away

    // Whether the label was on the screen at the last frame.
    bool onScreen() const { return onScreen_; }
    // The share of the authored text size at `distance` metres from the camera.
    float sizeAt(float distance) const;

    void onLateFrame() override;

    static void describe(TypeBuilder<WorldLabel>& t);

private:
    // Where the label goes this frame, before any other label is minded: screen pixels of
    // its centre, its size in pixels and its target's distance; false when off the screen.
    bool project(glm::vec2& centre, glm::vec2& size, float& distance, float& up) const;

    bool onScreen_ = false;
    float authoredFont_ = -1.0f;
    glm::vec2 authoredSize_{-1.0f};
};

} // namespace kerbside
