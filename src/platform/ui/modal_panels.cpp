/*
 * Finds the modal panel on top and decides which controls it blocks. Canvases are walked in draw
 * order and each tree parent first, with every match overwriting the one before, so the last one
 * left is the one drawn on top.
 */
#include "platform/ui/modal_panels.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

#include <algorithm>

namespace kerbside {

namespace {

// Depth first in draw order; nested canvases are drawn in their own turn.
void lastModalBelow(Object& o, Object*& found) {
    // A hidden object ends the walk here, so nothing below it is considered.
    if (o.destroyed() || !o.activeInHierarchy()) return;
    if (auto* img = o.get<Image>(); img && img->enabled() && img->modal) found = &o;
    for (Object* child : o.children())
        if (!child->get<Canvas>()) lastModalBelow(*child, found);
}

} // namespace

std::vector<Canvas*> canvasesInDrawOrder(const Scene& scene) {
    std::vector<Canvas*> canvases = scene.findAll<Canvas>();
    canvases.erase(
        std::remove_if(canvases.begin(), canvases.end(), [](Canvas* c) { return !c->enabled(); }),
        canvases.end());
    // The stable sort keeps canvases of equal sortOrder in the order findAll gave them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

Object* topModalPanel(const Scene& scene) {
    Object* found = nullptr;
    for (Canvas* canvas : canvasesInDrawOrder(scene))
        lastModalBelow(canvas->object(), found);
    return found;
}

// Climbs from the object to the root; the panel counts as inside itself.
bool insidePanel(const Object& o, const Object& panel) {
    for (const Object* p = &o; p; p = p->parent())
        if (p == &panel) return true;
    return false;
}

Object* modalBlocking(const Scene& scene, const Object& control) {
    Object* modal = topModalPanel(scene);
    return modal && !insidePanel(control, *modal) ? modal : nullptr;
}

} // namespace kerbside
