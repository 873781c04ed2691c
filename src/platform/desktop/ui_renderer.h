#pragma once
// Draws every visible canvas with Dear ImGui at its elements' screen rectangles and turns
// taps, drags and typing into the components' own operations (click, setValue, setText).

#include "platform/scene/id_table.h"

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

private:
    void drawObject(Object& o, float scale);
    bool hit(const Rect& r) const;
    // The element drawn last under the pointer: only it takes the pointer, as on screen.
    void findTop(Object& o);

    Id top_;

    GlTextureCache& textures_;
    glm::vec2 screen_{0.0f};
    glm::vec2 pointer_{0.0f};
    bool over_ = false;
};

} // namespace kerbside
