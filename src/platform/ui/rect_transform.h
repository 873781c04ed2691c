#pragma once
// Where an interface element sits: anchors inside its parent's rectangle (0..1, bottom left
// origin), a pivot, an offset and a size in reference pixels, scaled by the enclosing canvas.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

namespace kerbside {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y;
    }
};

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 offset{0.0f};        // from the anchor point, reference pixels
    glm::vec2 size{100.0f, 30.0f}; // added to the anchors' span, reference pixels

    // The rectangle in screen pixels for a screen of the given size.
    Rect screenRect(glm::vec2 screen) const;

    static void describe(TypeBuilder<RectTransform>& t);
};

} // namespace kerbside
