#pragma once
// The root of an interface: its reference resolution and draw order. The canvas scales
// reference pixels to the screen so one layout serves phone and desktop aspect ratios.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

namespace kerbside {

class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    int sortOrder = 0;

    // Reference pixels to screen pixels: matches the height, so wide screens get more room.
    float scaleFor(glm::vec2 screen) const;

    static void describe(TypeBuilder<Canvas>& t);
};

} // namespace kerbside
