/*
 * Tints one material slot of a renderer. At start it settles the renderer, records the glass
 * colour and then applies the car's fitted tint; a fitted index outside Colors is logged and the
 * recorded colour is put back. Painting goes through windowsMaterial(), which fetches the material
 * on first need and keeps it.
 */
#include "tuning/WindowsColorLoader.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "tuning/part_switching.h"

namespace kerbside {

// Once found, the material is kept, so changing windowsRenderer or windowsIndex later has no
// effect while it is set. The sign test comes before the cast because -1 would turn into a huge
// unsigned slot number. The result may be null.
Material* WindowsColorLoader::windowsMaterial() {
    if (!material && windowsRenderer && windowsIndex >= 0)
        material = windowsRenderer->material(static_cast<std::size_t>(windowsIndex));
    return material;
}

void WindowsColorLoader::SetWindowsColor(int id) {
    if (id < 0 || id >= static_cast<int>(Colors.size())) return;
    if (Material* m = windowsMaterial()) m->setColor(Colors[id]);
}

void WindowsColorLoader::backbuttonWindowsColors() {
    int id = tuning::fittedItem(*this, carID, keys::ItemType::WindowsColor);
    if (id >= 0 && id < static_cast<int>(Colors.size())) {
        SetWindowsColor(id);
        return;
    }
    tuning::logUnfitting(*this, carID, keys::ItemType::WindowsColor, id);
    if (Material* m = windowsMaterial()) m->setColor(authoredColor_);
}

void WindowsColorLoader::onStart() {
    if (!windowsRenderer) windowsRenderer = object().get<MeshRenderer>();
    // The colour must be read before the fitted tint is applied below, or the tint would be taken
    // for the authored glass.
    if (Material* m = windowsMaterial())
        authoredColor_ = m->color();
    else
        logging::warning(object().path() + ": WindowsColorLoader has no window material in slot " +
                         std::to_string(windowsIndex));
    backbuttonWindowsColors();
}

void WindowsColorLoader::describe(TypeBuilder<WindowsColorLoader>& t) {
    t.field("carID", &WindowsColorLoader::carID);
    t.field("Colors", &WindowsColorLoader::Colors);
    t.field("windowsRenderer", &WindowsColorLoader::windowsRenderer);
    t.field("windowsIndex", &WindowsColorLoader::windowsIndex);
    t.method("SetWindowsColor", &WindowsColorLoader::SetWindowsColor);
    t.method("backbuttonWindowsColors", &WindowsColorLoader::backbuttonWindowsColors);
}

} // namespace kerbside
