#pragma once
// Where an interface element sits: anchors inside its parent's rectangle (0..1, bottom left
// origin), a pivot, an offset and a size in reference pixels. The canvas scales reference
// pixels to the screen so one layout serves phone and desktop aspect ratios.

#include "platform/data/registry.h"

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

// The root of an interface: its reference resolution and draw order.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    int sortOrder = 0;

    // Reference pixels to screen pixels: matches the height, so wide screens get more room.
    float scaleFor(glm::vec2 screen) const;

    static void describe(TypeBuilder<Canvas>& t);
};

} // namespace kerbside
