#pragma once
// Draws the platform's notices over the interface: stacked panels at the top of the screen,
// each with its title, its detail and, when it may be closed, an "OK" button.

#include <glm/glm.hpp>

namespace kerbside {

class Notices;

// Between ImGui::NewFrame and ImGui::Render, after the interface, the first `top` pixels
// down from the top (what a banner there takes). Returns whether the pointer is over a notice.
bool drawNotices(Notices& notices, glm::vec2 screen, float top = 0.0f);

} // namespace kerbside
