#pragma once
// An interface label that hangs over an object in the world: each frame it is placed where
// the main camera sees the point `height` metres above the target. Behind the camera it is
// moved off the screen rather than switched off, so its text stays what the scene shows (and
// what a dump of the interface lists) wherever the camera looks. The label's object sits
// directly on a canvas, anchored at the bottom-left corner.

#include "platform/data/registry.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Object;

class WorldLabel : public Component {
public:
    Ref<Object> target;
    float height = 2.2f; // metres above the target's origin

    // Whether the label was on the screen at the last frame.
    bool onScreen() const { return onScreen_; }

    void onLateFrame() override;

    static void describe(TypeBuilder<WorldLabel>& t);

private:
    bool onScreen_ = false;
};

} // namespace kerbside
