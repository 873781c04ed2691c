#pragma once
// Draws every visible canvas with Dear ImGui at its elements' screen rectangles. Taps, drags
// and keys go through UiPointer (the same rule of who is on top that the picture shows);
// ImGui only edits the text fields.

#include "platform/scene/id_table.h"
#include "platform/ui/ui_pointer.h"

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

class Scene;
class Object;
class Canvas;
class GlTextureCache;
struct Rect;

class UiRenderer {
public:
    explicit UiRenderer(GlTextureCache& textures) : textures_(textures) {}

    // Builds this frame's interface between ImGui::NewFrame and ImGui::Render. `pointer`
    // is in screen pixels, origin bottom left. Returns whether the pointer is over an
    // element that takes taps (so the camera leaves it alone).
    bool build(Scene& scene, glm::vec2 screen, glm::vec2 pointer);

    const UiPointer& pointer() const { return pointer_; }

private:
    void drawObject(Object& o, float scale);
    void drawOpenList();
    bool hit(const Rect& r) const;

    UiPointer pointer_;
    Id editing_; // the text field ImGui is editing
    // The topmost modal panel is drawn after everything else, over its dimmer, so no HUD
    // element later in the tree stands above the dimmer.
    Object* modal_ = nullptr;
    float modalScale_ = 1.0f;
    bool drawingModal_ = false;

    GlTextureCache& textures_;
    glm::vec2 screen_{0.0f};
    glm::vec2 at_{0.0f};
};

} // namespace kerbside
