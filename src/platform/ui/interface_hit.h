#pragma once
// Whether a screen point lies on the interface: on a visible image that blocks taps (buttons
// and panels carry one). Pixels with the origin at the bottom left, like touches. The same
// answer headless and in the window, so a camera can ignore drags that land on a button.

#include <glm/glm.hpp>

namespace kerbside {

class Scene;

bool interfaceAt(const Scene& scene, glm::vec2 point, glm::vec2 screen);

} // namespace kerbside
