#pragma once
// Modal panels: an Image marked `modal` (a confirmation, a result, the nickname prompt)
// holds the player while it is shown. Every control outside the topmost shown modal panel
// is blocked, on screen and in scripts alike, so each new panel gets the rule from data.

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

class Canvas;
class Object;
class Scene;

// The live canvases in draw order: by sort order, ties in creation order.
std::vector<Canvas*> canvasesInDrawOrder(const Scene& scene);
// The modal panel drawn last among those shown, or null when none is up.
Object* topModalPanel(const Scene& scene);
// The shown modal panel that blocks `control`, or null when the player may use it.
Object* modalBlocking(const Scene& scene, const Object& control);
// Whether `o` is `panel` or lies inside it.
bool insidePanel(const Object& o, const Object& panel);

} // namespace kerbside
